/*
 * Turns the chosen UTF-8 literal into a QString; Russian is the fallback.
 */
#include "Looks.h"

QString pick(Language language, const char* russian, const char* belarusian) {
    return QString::fromUtf8(language == Language::Belarusian ? belarusian : russian);
}
