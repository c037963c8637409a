#include "dialogs/LinkStyle.h"

int ChooseLinkStyle(TDocumentStyles& styles, int current, bool toLink) {
    std::vector<TTextStyle>& table = styles.textStyles;
    if (current < 0 || std::size_t(current) >= table.size())
        return current;
    const TTextStyle& base = table[std::size_t(current)];
    // The wanted entry is the current one with the link's look put on or taken off. It is compared
    // without being built: every link of a document asks, and most find their entry.
    const uint8_t fontStyle =
        toLink ? uint8_t(base.fontStyle | fsUnderline) : uint8_t(base.fontStyle & ~fsUnderline);
    const uint32_t colour = toLink ? kLinkColour : styles.windowTextColour;
    const int cursor = toLink ? kHandCursor : base.hyperlinkCursor;
    const auto isWanted = [&](const TTextStyle& entry) {
        return entry.hyperlink == toLink && entry.fontStyle == fontStyle && entry.colour == colour &&
               entry.hyperlinkCursor == cursor && entry.SameApartFromLinkLook(base);
    };
    if (isWanted(base))
        return current;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (int(i) != current && isWanted(table[i]))
            return int(i);
    }
    TTextStyle wanted = base;
    wanted.hyperlink = toLink;
    wanted.fontStyle = fontStyle;
    wanted.colour = colour;
    wanted.hyperlinkCursor = cursor;
    wanted.standard = false;
    table.push_back(std::move(wanted));
    return int(table.size() - 1);
}

TLinkStyleChooser LinkStyleChooser(TDocumentStyles& styles) {
    return [&styles](int current, bool toLink) { return ChooseLinkStyle(styles, current, toLink); };
}
