#pragma once

#include "session/AppState.h"

#include <QString>
#include <cstdint>

/// Picks the member of a bilingual pair for `language`: 1 is Belarusian, every other value Russian, so a
/// damaged store can never leave the user without a text.
template <typename T> const T& Pick(uint8_t language, const T& russian, const T& belarusian) {
    return language == Language::Belarusian ? belarusian : russian;
}

inline QString Pick(uint8_t language, const char* russianUtf8, const char* belarusianUtf8) {
    return QString::fromUtf8(language == Language::Belarusian ? belarusianUtf8 : russianUtf8);
}

/// The title of a warning in `language`.
QString WarningTitle(uint8_t language);

/// "Файл <name> не найден!" in `language`: the warning about a file the program folder lacks.
QString FileNotFoundText(uint8_t language, const QString& fileName);

/// The warning about a document too large for the viewer, whose limit is `megabytes`, in `language`.
QString FileTooLargeText(uint8_t language, const QString& fileName, int megabytes);
