#pragma once

#include <QString>
#include <cstdint>

/// The values the start-up chain settles for the whole run. Every window reads them; the language
/// switch and the category tabs change the first two.
struct AppState {
    uint8_t language = 0; ///< 0 Russian, 1 Belarusian; any other value shows Russian texts.
    uint8_t category = 1; ///< 1 AB, 2 BC.
    bool shadowOff = false;
    bool shadowOffKey = false;
    QString installedVersion; ///< At most 16 characters; empty means no product data.
    QString publicationYears; ///< At most 10 characters, e.g. "2019-2020".
    QString releaseYear;      ///< At most 4 characters.
};

AppState& app();
