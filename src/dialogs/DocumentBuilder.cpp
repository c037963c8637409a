#include "dialogs/DocumentBuilder.h"

#include <QTextDocument>
#include <algorithm>

namespace {

/// Links carry this address; which item was clicked follows from where the click lies.
const QString kLinkHref = QStringLiteral("item:");

/// How far back from the limit a cut looks for a blank to cut after.
constexpr qsizetype kCutSearch = 256;

} // namespace

void TDocumentBuilder::Start(QTextDocument* target, TTextDocument& source, const TLinkStyleChooser* chooser,
                             TFormatOf formatOf, std::vector<QTextBlockFormat> paragraphs) {
    Reset();
    m_source = &source;
    if (chooser)
        m_chooser = *chooser;
    m_formatOf = std::move(formatOf);
    m_cursor = QTextCursor(target);
    m_paragraphs = std::move(paragraphs);
    if (m_paragraphs.empty())
        m_paragraphs.emplace_back();
    m_converted = m_chooser ? 0 : source.Items().size();
}

void TDocumentBuilder::Reset() {
    m_source = nullptr;
    m_chooser.reset();
    m_formatOf = nullptr;
    m_cursor = QTextCursor();
    m_formats.clear();
    m_paragraphs.clear();
    // The spans of a large document are given back, not kept for the next one.
    std::vector<TLinkSpan>().swap(m_links);
    m_item = 0;
    m_converted = 0;
    m_offset = 0;
    m_blockChars = 0;
    m_started = false;
}

const QTextCharFormat& TDocumentBuilder::FormatOf(int styleNo) {
    const std::size_t index = std::size_t(std::max(styleNo, 0));
    if (index >= m_formats.size())
        m_formats.resize(index + 1);
    if (!m_formats[index]) {
        QTextCharFormat format = m_formatOf(int(index));
        if (format.isAnchor())
            format.setAnchorHref(kLinkHref);
        m_formats[index] = std::move(format);
    }
    return *m_formats[index];
}

void TDocumentBuilder::ConvertAhead(qsizetype characters) {
    std::vector<TTextItem>& items = m_source->Items();
    std::size_t end = m_converted;
    qsizetype counted = 0;
    while (end < items.size() && counted < characters)
        counted += items[end++].text.size();
    bool changed = false;
    m_converted = AddHyperlinks(*m_source, *m_chooser, m_converted, end, changed);
}

qsizetype TDocumentBuilder::PieceEnd(const QString& text, qsizetype from) const {
    const qsizetype room = kMaxBlockChars - m_blockChars;
    if (room <= 0)
        return from;
    if (text.size() - from <= room)
        return text.size();
    const qsizetype end = from + room;
    // After a blank where one is near, so that a wrapped text reads as it would without the cut.
    for (qsizetype i = end; i > from && i > end - kCutSearch; --i) {
        if (text[i - 1] == u' ')
            return i;
    }
    // Never between the two halves of a character outside the 16-bit range: with no room for the
    // whole character the piece is empty and the next paragraph takes it.
    return text[end].isLowSurrogate() ? end - 1 : end;
}

bool TDocumentBuilder::Step(qsizetype characters) {
    if (Done())
        return true;
    qsizetype added = 0;
    m_cursor.beginEditBlock();
    while (added < characters) {
        if (m_item >= m_converted) {
            if (m_converted >= m_source->Items().size())
                break;
            ConvertAhead(characters - added);
        }
        const TTextItem& item = m_source->Items()[m_item];
        const bool known = item.IsText() && std::size_t(item.styleNo) < m_source->Styles().textStyles.size();
        const QTextCharFormat& format = FormatOf(known ? item.styleNo : 0);
        if (m_offset == 0 && (!m_started || !item.continuesParagraph)) {
            const std::size_t paraNo = std::size_t(std::clamp(item.paraNo, 0, int(m_paragraphs.size()) - 1));
            // An empty line is as high as a line of its own text style.
            if (m_started) {
                m_cursor.insertBlock(m_paragraphs[paraNo], format);
            } else {
                m_cursor.setBlockFormat(m_paragraphs[paraNo]);
                m_cursor.setBlockCharFormat(format);
                m_started = true;
            }
            m_blockChars = 0;
        }
        if (!known || item.text.isEmpty()) {
            ++m_item;
            continue;
        }
        const int start = m_cursor.position();
        while (m_offset < item.text.size() && added < characters) {
            const qsizetype end = PieceEnd(item.text, m_offset);
            if (end == m_offset) {
                m_cursor.insertBlock(m_cursor.blockFormat(), format);
                m_blockChars = 0;
                continue;
            }
            m_cursor.insertText(item.text.mid(m_offset, end - m_offset), format);
            added += end - m_offset;
            m_blockChars += end - m_offset;
            m_offset = end;
        }
        if (format.isAnchor()) {
            // A link cut by a slice goes on where the last slice left it.
            if (!m_links.empty() && m_links.back().item == m_item)
                m_links.back().end = m_cursor.position();
            else
                m_links.push_back({start, m_cursor.position(), m_item});
        }
        if (m_offset < item.text.size())
            break;
        m_offset = 0;
        ++m_item;
    }
    m_cursor.endEditBlock();
    return Done();
}

std::optional<std::size_t> TDocumentBuilder::LinkAt(int position) const {
    const auto after = std::upper_bound(m_links.begin(), m_links.end(), position,
                                        [](int at, const TLinkSpan& link) { return at < link.start; });
    if (after == m_links.begin())
        return std::nullopt;
    const TLinkSpan& link = *std::prev(after);
    if (position >= link.end)
        return std::nullopt;
    return link.item;
}
