#include "dialogs/LinkStyle.h"

int ChooseLinkStyle(TDocumentStyles& styles, int current, bool toLink) {
    std::vector<TTextStyle>& table = styles.textStyles;
    if (current < 0 || std::size_t(current) >= table.size())
        return current;
    TTextStyle wanted = table[std::size_t(current)];
    wanted.hyperlink = toLink;
    if (toLink) {
        wanted.fontStyle |= fsUnderline;
        wanted.colour = kLinkColour;
        wanted.hyperlinkCursor = kHandCursor;
    } else {
        wanted.fontStyle &= ~fsUnderline;
        wanted.colour = styles.windowTextColour;
    }
    if (table[std::size_t(current)].SameStyleAs(wanted))
        return current;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (int(i) != current && table[i].SameStyleAs(wanted))
            return int(i);
    }
    wanted.standard = false;
    table.push_back(std::move(wanted));
    return int(table.size() - 1);
}

TLinkStyleChooser LinkStyleChooser(TDocumentStyles& styles) {
    return [&styles](int current, bool toLink) { return ChooseLinkStyle(styles, current, toLink); };
}
