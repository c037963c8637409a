#pragma once

#include <QString>

/// The interface language a picture is drawn for.
enum class Language { Russian, Belarusian };

/// The exam category whose tab is chosen and whose vehicle is shown.
enum class Category { AB, BC };

/// The look of a button: at rest, under the pointer, or held down.
enum class Look { Normal, Lit, Pressed };

/// Picks the Russian or the Belarusian text of a pair, both given in UTF-8.
QString pick(Language language, const char* russian, const char* belarusian);
