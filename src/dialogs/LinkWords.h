#pragma once

#include <QByteArray>
#include <QStringView>

/// What ends a word when addresses are looked for: space, the straight quotation marks, the round and
/// angle brackets, comma and semicolon, and the four codes 0x91 to 0x94. Nothing else: full stops,
/// colons, slashes, exclamation and question marks, tabs and the other brackets stay inside a word.
/// Every character of a document goes through this test, so it is defined here, where callers can
/// inline it.
constexpr bool IsWordDelimiter(char16_t c) {
    // Letters, digits and most punctuation lie between the two groups of delimiters.
    if (c > u'>' && c < 0x91)
        return false;
    switch (c) {
    case u' ':
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u',':
    case u';':
    case u'<':
    case u'>':
    // In 8-bit text of code page 1251 these four codes are the typographic quotation marks; in 16-bit
    // text they are control characters that documents do not hold, and stay delimiters only so that the
    // list reads the same for both widths.
    case 0x91:
    case 0x92:
    case 0x93:
    case 0x94:
    // The typographic quotation marks themselves, which is what those four codes become in 16-bit text:
    // they end a word too, so an address quoted with them in a UTF-8 document links without its marks,
    // as it did in 8-bit text.
    case u'\u2018':
    case u'\u2019':
    case u'\u201C':
    case u'\u201D':
        return true;
    default:
        return false;
    }
}

/// The word, compared without regard to the case of ASCII letters, begins with one of the web prefixes
/// and is longer than it. The prefixes are tried in their fixed order and the first that matches decides.
bool IsWebAddress(QStringView word);

/// After the word's first "@" a full stop comes before any second "@".
bool IsEmailAddress(QStringView word);

/// A word that becomes a link: it holds a full stop and is a web or an e-mail address.
bool IsLinkWord(QStringView word);

/// What a click on a link opens, for the link's text (8-bit): an e-mail address gains "mailto:", but only
/// when the text names no scheme of its own ("mailto:", "https:" ...), which it keeps as it is.
QByteArray LinkTarget(const QByteArray& linkText);
