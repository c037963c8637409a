/*
 * Turns text into items, one per line, joins neighbouring items of equal style in place, and
 * flattens the items back to text, with continuesParagraph deciding where a line starts.
 */
#include "dialogs/TextDocument.h"

void TTextDocument::AddTextLines(const QString& text, int styleNo, int paraNo) {
    const qsizetype size = text.size();
    qsizetype start = 0;
    // Running to i == size lets the end of the text close a line too: "a\n" gives "a" and an empty
    // item, and empty text gives one empty item.
    for (qsizetype i = 0; i <= size; ++i) {
        const bool end = i == size;
        if (!end && text[i] != u'\r' && text[i] != u'\n')
            continue;
        m_items.push_back(TTextItem{styleNo, paraNo, false, text.mid(start, i - start)});
        if (!end && text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

bool TTextDocument::MergeNeighbours() {
    const std::size_t size = m_items.size();
    std::size_t kept = 0;
    bool merged = false;
    for (std::size_t i = 1; i < size;) {
        TTextItem& last = m_items[kept];
        std::size_t end = i;
        qsizetype length = last.text.size();
        while (end < size && last.IsText() && m_items[end].styleNo == last.styleNo &&
               m_items[end].continuesParagraph) {
            length += m_items[end].text.size();
            ++end;
        }
        if (end > i) {
            // One allocation for the joined text, however many items it is made of.
            last.text.reserve(length);
            for (std::size_t k = i; k < end; ++k)
                last.text += m_items[k].text;
            merged = true;
            i = end;
            continue;
        }
        ++kept;
        // Until something is joined kept equals i here, and the item must not be moved onto
        // itself.
        if (kept != i)
            m_items[kept] = std::move(m_items[i]);
        ++i;
    }
    // An empty list never sets merged, so kept + 1 cannot grow it to one item.
    if (merged)
        m_items.resize(kept + 1);
    return merged;
}

QString TTextDocument::PlainText() const {
    QString text;
    bool first = true;
    for (const TTextItem& item : m_items) {
        // A non-text item adds no characters but still starts its line.
        if (!first && !item.continuesParagraph)
            text += u'\n';
        first = false;
        if (item.IsText())
            text += item.text;
    }
    return text;
}
