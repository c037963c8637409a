#pragma once

#include "platform/SideThread.h"

#include <QFont>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <optional>

/// The menu's first paint draws its tip line, and fontconfig reads its configuration and Qt fills its font
/// database the first time text is measured: done then, that would hold the paint up by several times
/// what the rest of the paint costs. This does all of it on a thread of its own while the start goes on:
/// fontconfig's configuration from the moment it is made (the toolkit does not touch fontconfig while it
/// starts, so this overlaps the application object's construction), then, once `FillDatabase` is called,
/// the toolkit's font database and the fallbacks of the first text's font. (One thread does both, in that
/// order: two threads that both found no configuration would each build one, and fontconfig leaves part of
/// the copy it throws away behind.)
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    Q_DISABLE_COPY_MOVE(FontDatabaseWarmUp)

    /// Needs the application object. `textFont` is the font of the first text the program draws.
    void FillDatabase(const QFont& textFont);
    /// Waits until the thread is done; without FillDatabase, only the configuration is read. The database
    /// uses the application object, so the program calls this before that object ends, on every way out
    /// (a start refused or ended early included).
    void WaitForDatabase();

private:
    /// What the thread is told after the configuration: the font to fill the database for, or that the
    /// program wants no database (nullopt in `m_textFont` with `m_told`).
    void Tell(std::optional<QFont> textFont);

    std::mutex m_mutex;
    std::condition_variable m_toldChanged;
    bool m_told = false;
    std::optional<QFont> m_textFont;
    SideThread m_thread;
};
