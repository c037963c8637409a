#include "dialogs/Hyperlinks.h"
#include "dialogs/LinkStyle.h"
#include "dialogs/LinkWords.h"
#include "fuzz/FuzzCheck.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

/// Characters that make up addresses and what surrounds them, for the inputs read a byte a character.
constexpr std::array<char16_t, 40> kAlphabet = {
    u'w', u'.',      u'h',      u't',      u'p',      u':', u'/', u'@',  u' ',  u'(',
    u')', u'"',      u'\'',     u',',      u';',      u'<', u'>', 0x91,  0x92,  0x93,
    0x94, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'a', u'b', u'\n', u'\t', u'f',
    u'm', u'W',      u'H',      u'\u00AB', u'\u017F', u'!', u'?', u'[',  u'\r', u's',
};

/// The input as text: after the two leading bytes, UTF-8, or one alphabet character per byte.
QString TextOf(const uint8_t* data, size_t size, bool alphabet) {
    if (!alphabet)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    for (size_t i = 0; i < size; ++i)
        text += QChar(kAlphabet[data[i] % kAlphabet.size()]);
    return text;
}

/// The links of one text as the word scan finds them, character by character, to compare against.
std::vector<std::pair<qsizetype, qsizetype>> ScannedLinks(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> links;
    qsizetype p = 0;
    while (p < text.size()) {
        if (IsWordDelimiter(text[p].unicode())) {
            ++p;
            continue;
        }
        qsizetype end = p;
        while (end < text.size() && !IsWordDelimiter(text[end].unicode()))
            ++end;
        if (IsLinkWord(QStringView(text).mid(p, end - p)))
            links.emplace_back(p, end);
        p = end;
    }
    return links;
}

/// The items the conversion must make of `document`: every text item cut at the scan's links.
std::vector<TTextItem> Expected(const std::vector<TTextItem>& items, TDocumentStyles& styles) {
    std::vector<TTextItem> expected;
    for (const TTextItem& item : items) {
        const auto links = ScannedLinks(item.text);
        if (!item.IsText() || links.empty()) {
            expected.push_back(item);
            continue;
        }
        const int linkStyle = ChooseLinkStyle(styles, item.styleNo, true);
        bool first = true;
        const auto piece = [&](qsizetype start, qsizetype end, bool link) {
            TTextItem next = item;
            next.continuesParagraph = first ? item.continuesParagraph : true;
            next.text = item.text.mid(start, end - start);
            next.styleNo = link ? linkStyle : item.styleNo;
            expected.push_back(next);
            first = false;
        };
        qsizetype plainStart = 0;
        for (const auto& [start, end] : links) {
            if (plainStart < start)
                piece(plainStart, start, false);
            piece(start, end, true);
            plainStart = end;
        }
        if (plainStart < item.text.size())
            piece(plainStart, item.text.size(), false);
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const bool alphabet = (data[0] & 1) != 0;
    const uint8_t shape = data[1];
    TTextDocument document;
    TDocumentStyles& styles = document.Styles();
    TTextStyle bold = styles.textStyles[0];
    bold.fontStyle = fsBold;
    styles.textStyles.push_back(bold);
    document.AddTextLines(TextOf(data + 2, size - 2, alphabet), 0, 0);
    // Neighbours always differ in style, so that no two items of the document could be joined before the
    // conversion; some continue the paragraph before them, some are no text at all.
    std::vector<TTextItem>& items = document.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].styleNo = int(i % 2);
        items[i].continuesParagraph = i > 0 && ((shape >> (i % 8)) & 1) != 0;
        if ((data[0] & 2) != 0 && i % 5 == 4)
            items[i].styleNo = -1;
    }
    const std::vector<TTextItem> original = items;
    const QString text = document.PlainText();
    const TLinkStyleChooser chooser = LinkStyleChooser(styles);

    const bool added = AddHyperlinks(document, chooser);
    const std::vector<TTextItem> linked = document.Items();
    FUZZ_CHECK(document.PlainText() == text);
    FUZZ_CHECK(linked == Expected(original, styles));
    FUZZ_CHECK(added == (linked.size() != original.size() || linked != original));
    FUZZ_CHECK(styles.textStyles.size() <= 4);

    FUZZ_CHECK(!AddHyperlinks(document, chooser));
    FUZZ_CHECK(document.Items() == linked);

    // Removing the links gives the items back, and adding them again the same links.
    FUZZ_CHECK(RemoveHyperlinks(document, chooser) == added);
    FUZZ_CHECK(document.Items() == original);
    AddHyperlinks(document, chooser);
    FUZZ_CHECK(document.Items() == linked);
    FUZZ_CHECK(styles.textStyles.size() <= 4);
    return 0;
}
