#pragma once

#include "session/AppState.h"

/// Picks the member of a bilingual pair for the language in force right now: 1 is Belarusian, every
/// other value Russian, so a damaged store can never leave the user without a text.
template <typename T> const T& Pick(const T& russian, const T& belarusian) {
    return app().language == Language::Belarusian ? belarusian : russian;
}

inline QString Pick(const char* russianUtf8, const char* belarusianUtf8) {
    return QString::fromUtf8(app().language == Language::Belarusian ? belarusianUtf8 : russianUtf8);
}

/// The title of a warning in the current language.
QString WarningTitle();

/// "Файл <name> не найден!" in the current language: the warning about a file the program folder lacks.
QString FileNotFoundText(const QString& fileName);
