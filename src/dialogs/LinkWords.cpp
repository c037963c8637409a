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

bool IsWebAddress(QStringView word) {
    if (word.isEmpty())
        return false;
    // Most words start with a letter no prefix starts with; they need not be compared with each prefix.
    const char16_t first = LowerAscii(word[0].unicode());
    if (first != u'h' && first != u'f' && first != u'g' && first != u'm' && first != u'n' && first != u't' &&
        first != u'w')
        return false;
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

namespace {

/// Whether `text` begins with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool HasScheme(const QByteArray& text) {
    const auto isAsciiLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.isEmpty() || !isAsciiLetter(text.front()))
        return false;
    for (const char c : text.sliced(1)) {
        if (c == ':')
            return true;
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

} // namespace

QByteArray LinkTarget(const QByteArray& linkText) {
    if (linkText.contains('@') && !HasScheme(linkText))
        return "mailto:" + linkText;
    return linkText;
}
