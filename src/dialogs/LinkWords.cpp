#include "dialogs/LinkWords.h"

#include <array>

namespace {

/// In lower case; ASCII letters only, so that no other letter can pass for one of them.
constexpr std::array<QStringView, 11> kWebPrefixes = {
    u"http://", u"ftp://",  u"file://", u"gopher://", u"mailto:", u"https://",
    u"news:",   u"telnet:", u"wais:",   u"www.",      u"ftp.",
};

constexpr char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

bool StartsWithIgnoringAsciiCase(QStringView word, QStringView lowerPrefix) {
    if (word.size() < lowerPrefix.size())
        return false;
    for (qsizetype i = 0; i < lowerPrefix.size(); ++i) {
        if (LowerAscii(word[i].unicode()) != lowerPrefix[i].unicode())
            return false;
    }
    return true;
}

} // namespace

bool IsWordDelimiter(char16_t c) {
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

bool IsWebAddress(QStringView word) {
    for (const QStringView prefix : kWebPrefixes) {
        if (StartsWithIgnoringAsciiCase(word, prefix))
            return word.size() > prefix.size();
    }
    return false;
}

bool IsEmailAddress(QStringView word) {
    qsizetype i = word.indexOf(u'@');
    if (i < 0)
        return false;
    for (++i; i < word.size(); ++i) {
        if (word[i] == u'.')
            return true;
        if (word[i] == u'@')
            return false;
    }
    return false;
}

bool IsLinkWord(QStringView word) {
    return word.contains(u'.') && (IsWebAddress(word) || IsEmailAddress(word));
}
