#include "dialogs/TextDocument.h"

void TTextDocument::AddTextLines(const QString& text, int styleNo, int paraNo) {
    const qsizetype size = text.size();
    qsizetype start = 0;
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
    if (m_items.size() < 2)
        return false;
    std::size_t kept = 0;
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        TTextItem& last = m_items[kept];
        TTextItem& next = m_items[i];
        if (last.IsText() && next.styleNo == last.styleNo && next.continuesParagraph) {
            last.text += next.text;
            continue;
        }
        ++kept;
        if (kept != i)
            m_items[kept] = std::move(next);
    }
    const bool merged = kept + 1 != m_items.size();
    m_items.resize(kept + 1);
    return merged;
}

QString TTextDocument::PlainText() const {
    QString text;
    bool first = true;
    for (const TTextItem& item : m_items) {
        if (!first && !item.continuesParagraph)
            text += u'\n';
        first = false;
        if (item.IsText())
            text += item.text;
    }
    return text;
}
