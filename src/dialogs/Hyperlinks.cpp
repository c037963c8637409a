#include "dialogs/Hyperlinks.h"

#include "dialogs/LinkWords.h"

namespace {

/// Where a link lies in its item's text. The plain pieces are what lies between the links.
struct TLinkSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};

/// An item that is cut at its links: its links in the walk's list, and the style they take.
struct TSplit {
    std::size_t index = 0;
    std::size_t firstLink = 0;
    std::size_t endLink = 0;
    int linkStyle = 0;
};

/// Appends the links of the item's text to `links`; nothing when it holds none. A word is a longest run of
/// characters that are not delimiters; only a word with a full stop can be a link, so the search goes from
/// full stop to full stop and looks at the word around each, leaving the rest of the text to the fast
/// search for the next full stop.
void FindLinks(const QString& text, std::vector<TLinkSpan>& links) {
    const QStringView all(text);
    const char16_t* chars = all.utf16();
    const qsizetype size = all.size();
    qsizetype from = 0;
    for (;;) {
        const qsizetype dot = all.indexOf(u'.', from);
        if (dot < 0)
            return;
        // `from` is the end of the word before, so the way back stops at a delimiter at the latest there.
        qsizetype start = dot;
        while (start > from && !IsWordDelimiter(chars[start - 1]))
            --start;
        qsizetype end = dot + 1;
        while (end < size && !IsWordDelimiter(chars[end]))
            ++end;
        const QStringView word(chars + start, end - start);
        if (IsLinkWord(word))
            links.push_back({start, end});
        from = end;
    }
}

/// How many pieces the links cut a text of `size` characters into: the links and the non-empty plain
/// texts before, between and after them.
std::size_t PieceCount(const TLinkSpan* first, const TLinkSpan* end, qsizetype size) {
    std::size_t count = 0;
    qsizetype plainStart = 0;
    for (const TLinkSpan* link = first; link != end; ++link) {
        count += (plainStart < link->start ? 1 : 0) + 1;
        plainStart = link->end;
    }
    return count + (plainStart < size ? 1 : 0);
}

/// Leaves the split item its first piece and writes the others as new items, in text order, into the
/// slots that end just before `write`; answers where they begin.
std::size_t ApplySplit(std::vector<TTextItem>& items, const TSplit& split,
                       const std::vector<TLinkSpan>& links, std::size_t write) {
    TTextItem& item = items[split.index];
    // The text is set aside so that copying the item's properties does not copy it along.
    QString text = std::move(item.text);
    const auto addPiece = [&](qsizetype start, qsizetype end, bool link) {
        TTextItem& piece = items[--write];
        piece = item;
        piece.continuesParagraph = true;
        piece.text = QString(text.constData() + start, end - start);
        if (link)
            piece.styleNo = split.linkStyle;
    };
    const qsizetype tail = links[split.endLink - 1].end;
    if (tail < text.size())
        addPiece(tail, text.size(), false);
    for (std::size_t k = split.endLink; k-- > split.firstLink;) {
        const TLinkSpan& link = links[k];
        // A text that starts with a link keeps that link as its first piece, any other its plain start.
        if (k == split.firstLink && link.start == 0)
            break;
        addPiece(link.start, link.end, true);
        if (k == split.firstLink)
            break;
        const qsizetype plainStart = links[k - 1].end;
        if (plainStart < link.start)
            addPiece(plainStart, link.start, false);
    }
    const TLinkSpan& first = links[split.firstLink];
    text.truncate(first.start == 0 ? first.end : first.start);
    item.text = std::move(text);
    if (first.start == 0)
        item.styleNo = split.linkStyle;
    return write;
}

bool IsLinkStyle(const TDocumentStyles& styles, int styleNo) {
    return styleNo >= 0 && std::size_t(styleNo) < styles.textStyles.size() &&
           styles.textStyles[std::size_t(styleNo)].hyperlink;
}

} // namespace

std::size_t AddHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser, std::size_t first,
                          std::size_t end, bool& changed) {
    std::vector<TTextItem>& items = document.Items();
    std::vector<TLinkSpan> links;
    std::vector<TSplit> splits;
    std::size_t added = 0;
    // Backwards, as the conversion has always run: the chooser sees the items, and may add its styles, in
    // this order.
    for (std::size_t i = end; i-- > first;) {
        const TTextItem& item = items[i];
        if (!item.IsText())
            continue;
        const std::size_t firstLink = links.size();
        FindLinks(item.text, links);
        if (links.size() == firstLink)
            continue;
        const int linkStyle = chooser(item.styleNo, true);
        if (linkStyle == item.styleNo) {
            links.resize(firstLink);
            continue;
        }
        splits.push_back({i, firstLink, links.size(), linkStyle});
        added += PieceCount(links.data() + firstLink, links.data() + links.size(), item.text.size()) - 1;
    }
    if (splits.empty())
        return end;
    changed = true;

    // The new items stand right after the item they were cut from. Moving every item once to its final
    // place, from the back, keeps a document with many links linear, where inserting one item at a time
    // would move the rest of the document for every piece; the items after the range make room once.
    items.insert(items.begin() + std::ptrdiff_t(end), added, TTextItem{});
    std::size_t write = end + added;
    std::size_t source = end;
    const auto moveDown = [&] {
        --write;
        --source;
        if (write != source)
            items[write] = std::move(items[source]);
    };
    for (const TSplit& split : splits) {
        while (source > split.index + 1)
            moveDown();
        write = ApplySplit(items, split, links, write);
        moveDown();
    }
    // What lies before the first converted item has not moved.
    return end + added;
}

bool AddHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser) {
    bool changed = false;
    AddHyperlinks(document, chooser, 0, document.Items().size(), changed);
    return changed;
}

bool RemoveHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser) {
    std::vector<TTextItem>& items = document.Items();
    bool changed = false;
    for (std::size_t i = items.size(); i-- > 0;) {
        TTextItem& item = items[i];
        if (!item.IsText() || !IsLinkStyle(document.Styles(), item.styleNo))
            continue;
        const int plainStyle = chooser(item.styleNo, false);
        if (plainStyle != item.styleNo) {
            item.styleNo = plainStyle;
            changed = true;
        }
    }
    if (changed)
        document.MergeNeighbours();
    return changed;
}
