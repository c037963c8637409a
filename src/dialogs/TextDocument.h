#pragma once

#include "dialogs/DocumentStyles.h"

#include <QString>
#include <vector>

/// One item of a viewer's document. A style number of 0 or more makes it a text item whose style is that
/// entry of the text-style table; a negative one is another kind of item (a picture, a rule...) that the
/// text operations leave alone.
struct TTextItem {
    int styleNo = 0;
    int paraNo = 0; ///< the paragraph style, taken from the item that starts the paragraph
    /// The item continues the paragraph of the item before it instead of starting a new one.
    bool continuesParagraph = false;
    QString text; ///< 16-bit text, without line breaks

    bool IsText() const { return styleNo >= 0; }
    friend bool operator==(const TTextItem&, const TTextItem&) = default;
};

/// A viewer's document: its items in order and the style tables they refer to. Clearing empties the items
/// and keeps the tables, so styles added at run time serve the next document too.
class TTextDocument {
public:
    std::vector<TTextItem>& Items() { return m_items; }
    const std::vector<TTextItem>& Items() const { return m_items; }
    TDocumentStyles& Styles() { return m_styles; }
    const TDocumentStyles& Styles() const { return m_styles; }

    /// Empties the items and gives back their room: the next document is seldom as large as a long one.
    void Clear() { std::vector<TTextItem>().swap(m_items); }
    /// Appends `text` with one paragraph per line; CR LF, a lone CR and a lone LF each end a line.
    void AddTextLines(const QString& text, int styleNo, int paraNo);
    /// Joins every pair of neighbouring text items with the same style where the second continues the
    /// first's paragraph. True when anything was joined.
    bool MergeNeighbours();
    /// The text of the whole document, one line per paragraph.
    QString PlainText() const;

private:
    std::vector<TTextItem> m_items;
    TDocumentStyles m_styles;
};
