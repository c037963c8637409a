#pragma once

#include <QStringView>

/// What ends a word when addresses are looked for: space, the straight quotation marks, the round and
/// angle brackets, comma and semicolon, and the four codes 0x91 to 0x94. Nothing else: full stops,
/// colons, slashes, exclamation and question marks, tabs and the other brackets stay inside a word.
bool IsWordDelimiter(char16_t character);

/// The word, compared without regard to the case of ASCII letters, begins with one of the web prefixes
/// and is longer than it. The prefixes are tried in their fixed order and the first that matches decides.
bool IsWebAddress(QStringView word);

/// After the word's first "@" a full stop comes before any second "@".
bool IsEmailAddress(QStringView word);

/// A word that becomes a link: it holds a full stop and is a web or an e-mail address.
bool IsLinkWord(QStringView word);
