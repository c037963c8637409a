#pragma once

#include "session/AppState.h"
#include "session/MenuState.h"
#include "session/Texts.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>

/// One run of the menu: what the start settled for it (the product data's version and years, whether the
/// shadow is off), the language and category the user switches, which it keeps in the settings store for
/// the next start, and what the menu is doing (MenuState), whose view the menu window is. main makes the one
/// session of a run; the start fills it, and every window that shows texts or pictures by language or
/// category is handed it when it is made.
class Session final {
public:
    Session() = default;
    Q_DISABLE_COPY_MOVE(Session)

    /// What the start settled, as the windows read it.
    const AppState& Values() const { return m_values; }
    /// What the start settles: for the start (and the tests standing in for it) only.
    AppState& Settle() { return m_values; }

    /// What the menu is doing: a dialog shown over it holds a busy stretch for as long as it shows.
    MenuState& State() { return m_state; }

    uint8_t Language() const { return m_values.language; }
    uint8_t Category() const { return m_values.category; }
    /// The language or category for the rest of the run, kept in the store for the next start.
    void SetLanguage(uint8_t language);
    void SetCategory(uint8_t category);
    /// Takes the language or category the store keeps now.
    void LoadLanguage();
    void LoadCategory();

    /// The member of a bilingual pair for the run's language right now.
    template <typename T> const T& Pick(const T& russian, const T& belarusian) const {
        return ::Pick(Language(), russian, belarusian);
    }
    QString Pick(const char* russianUtf8, const char* belarusianUtf8) const {
        return ::Pick(Language(), russianUtf8, belarusianUtf8);
    }

private:
    AppState m_values;
    MenuState m_state;
};
