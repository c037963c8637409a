#pragma once

#include "dialogs/Hyperlinks.h"
#include "dialogs/TextDocument.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

/// Puts a TTextDocument's items into the toolkit's text document a slice at a time, so that a long text
/// from outside never holds the user-interface thread for long: the caller adds the first slice, shows
/// it, and adds the rest on later turns of the event loop. Given a link-style chooser, it turns the
/// addresses of each slice into links (AddHyperlinks) just before the slice goes in.
///
/// The toolkit's layout of one paragraph cannot be split and grows with the square of the paragraph's
/// length where the paragraph has no place to break; a paragraph longer than `kMaxBlockChars` therefore
/// goes on over several of the toolkit's paragraphs, cut after a blank near the limit where there is one.
/// The maker's documents have lines of under a hundred characters; only a text made to hurt meets the
/// cut.
///
/// All links of one style share one format: a click is traced to its item by where it lies in the text
/// (`LinkAt`), not by a format per link, which made a notice of many addresses slow and kept every format
/// alive until the program ended.
class TDocumentBuilder {
public:
    static constexpr qsizetype kMaxBlockChars = 4096;

    /// What a text style looks like in the toolkit's document, asked once per style number.
    using TFormatOf = std::function<QTextCharFormat(int styleNo)>;

    /// Begins filling `target`, already cleared and styled, with `source`'s items; links are made of
    /// addresses when `chooser` is given. `paragraphs` holds the format of every paragraph style. Until
    /// the builder is done or reset, nobody else changes `source`.
    void Start(QTextDocument* target, TTextDocument& source, const TLinkStyleChooser* chooser,
               TFormatOf formatOf, std::vector<QTextBlockFormat> paragraphs);
    /// Adds about `characters` more characters of text; true when all of it is in.
    bool Step(qsizetype characters);
    bool Done() const { return m_source == nullptr || m_item >= m_source->Items().size(); }
    /// Forgets the document: nothing more is added.
    void Reset();

    /// The link item whose text holds the character at `position` of the toolkit's document.
    std::optional<std::size_t> LinkAt(int position) const;

private:
    const QTextCharFormat& FormatOf(int styleNo);
    /// Makes links in the items from `m_converted` on, about `characters` of them.
    void ConvertAhead(qsizetype characters);
    /// Where a piece of `text` from `from` ends so that the toolkit's paragraph stays under the limit.
    qsizetype PieceEnd(const QString& text, qsizetype from) const;

    struct TLinkSpan {
        int start = 0;
        int end = 0;
        std::size_t item = 0;
    };

    TTextDocument* m_source = nullptr;
    std::optional<TLinkStyleChooser> m_chooser;
    TFormatOf m_formatOf;
    QTextCursor m_cursor;
    std::vector<std::optional<QTextCharFormat>> m_formats;
    std::vector<QTextBlockFormat> m_paragraphs;
    std::vector<TLinkSpan> m_links;
    std::size_t m_item = 0;
    /// The items before this one have had their links made.
    std::size_t m_converted = 0;
    /// How far into the item's text the document has got.
    qsizetype m_offset = 0;
    /// Characters in the toolkit's current paragraph.
    qsizetype m_blockChars = 0;
    bool m_started = false;
};
