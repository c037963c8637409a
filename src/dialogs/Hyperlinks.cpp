#include "dialogs/Hyperlinks.h"

#include "dialogs/LinkWords.h"

namespace {

/// A part of an item's text: a link or the plain text between links.
struct TPiece {
    qsizetype start = 0;
    qsizetype length = 0;
    bool link = false;
};

/// The items a converted item is followed by, as a range of the walk's list of new items.
struct TSplit {
    std::size_t index = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

/// Fills `pieces` with the item's text cut at its links, up to the end of the last link; `rest` is where
/// the text after it starts. Leaves `pieces` empty when the text holds no link.
void FindLinks(const QString& text, std::vector<TPiece>& pieces, qsizetype& rest) {
    const char16_t* chars = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype p = 0;
    qsizetype r = 0;
    while (p < size) {
        if (IsWordDelimiter(chars[p])) {
            ++p;
            continue;
        }
        qsizetype end = p;
        bool dotted = false;
        while (end < size && !IsWordDelimiter(chars[end])) {
            dotted = dotted || chars[end] == u'.';
            ++end;
        }
        if (dotted && IsLinkWord(QStringView(chars + p, end - p))) {
            if (r < p)
                pieces.push_back({r, p - r, false});
            pieces.push_back({p, end - p, true});
            r = end;
        }
        p = end;
    }
    rest = r;
}

/// Converts one text item. The pieces after the first become new items, appended to `added` in text
/// order; the item itself keeps the first. True when the item changed.
bool AddLinksToItem(TTextItem& item, const TLinkStyleChooser& chooser, std::vector<TPiece>& pieces,
                    std::vector<TTextItem>& added) {
    pieces.clear();
    qsizetype rest = 0;
    FindLinks(item.text, pieces, rest);
    if (pieces.empty())
        return false;
    const int linkStyle = chooser(item.styleNo, true);
    if (linkStyle == item.styleNo)
        return false;
    if (rest < item.text.size())
        pieces.push_back({rest, item.text.size() - rest, false});

    for (std::size_t k = 1; k < pieces.size(); ++k) {
        TTextItem next = item;
        next.continuesParagraph = true;
        next.text = item.text.mid(pieces[k].start, pieces[k].length);
        next.styleNo = pieces[k].link ? linkStyle : item.styleNo;
        added.push_back(std::move(next));
    }
    item.text = item.text.mid(pieces[0].start, pieces[0].length);
    if (pieces[0].link)
        item.styleNo = linkStyle;
    return true;
}

bool IsLinkStyle(const TDocumentStyles& styles, int styleNo) {
    return styleNo >= 0 && std::size_t(styleNo) < styles.textStyles.size() &&
           styles.textStyles[std::size_t(styleNo)].hyperlink;
}

} // namespace

bool AddHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser) {
    std::vector<TTextItem>& items = document.Items();
    std::vector<TPiece> pieces;
    std::vector<TTextItem> added;
    std::vector<TSplit> splits;
    bool changed = false;
    // Backwards, as the conversion has always run: the chooser sees the items, and may add its styles, in
    // this order.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!items[i].IsText())
            continue;
        const std::size_t before = added.size();
        if (!AddLinksToItem(items[i], chooser, pieces, added))
            continue;
        changed = true;
        if (added.size() != before)
            splits.push_back({i, before, added.size()});
    }
    if (splits.empty())
        return changed;

    // The new items stand right after the item they were cut from. Putting everything in place in one
    // pass keeps a document with many links linear, where inserting one item at a time would move the
    // rest of the document for every piece.
    std::vector<TTextItem> result;
    result.reserve(items.size() + added.size());
    auto split = splits.rbegin();
    for (std::size_t i = 0; i < items.size(); ++i) {
        result.push_back(std::move(items[i]));
        if (split != splits.rend() && split->index == i) {
            for (std::size_t k = split->begin; k < split->end; ++k)
                result.push_back(std::move(added[k]));
            ++split;
        }
    }
    items.swap(result);
    return true;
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
