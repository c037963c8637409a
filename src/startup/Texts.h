#pragma once

#include "startup/AppState.h"

/// Picks the member of a bilingual pair for the language in force right now: 1 is Belarusian, every
/// other value Russian, so a damaged store can never leave the user without a text.
template <typename T> const T& Pick(const T& russian, const T& belarusian) {
    return app().language == 1 ? belarusian : russian;
}

inline QString Pick(const char* russianUtf8, const char* belarusianUtf8) {
    return QString::fromUtf8(app().language == 1 ? belarusianUtf8 : russianUtf8);
}
