#pragma once

#include <QString>
#include <cstdint>

/// The language flag's values. Every other value, from a damaged store, shows the Russian texts and
/// pictures.
namespace Language {
inline constexpr uint8_t Russian = 0;
inline constexpr uint8_t Belarusian = 1;
} // namespace Language

/// The exam category numbers; each is also the row of the category's cars in their sheet.
namespace Category {
inline constexpr uint8_t AB = 1;
inline constexpr uint8_t BC = 2;
} // namespace Category

/// The values the start-up chain settles for the whole run (the run's Session holds them). Every window
/// reads them; the language switch and the category tabs change the first two.
struct AppState {
    uint8_t language = Language::Russian;
    uint8_t category = Category::AB;
    bool shadowOff = false;
    bool shadowOffKey = false;
    QString installedVersion; ///< At most 16 characters; empty means no product data.
    QString publicationYears; ///< At most 10 characters, e.g. "2019-2020".
    QString releaseYear;      ///< At most 4 characters.
};
