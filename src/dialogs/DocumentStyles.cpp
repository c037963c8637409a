/*
 * Compares text styles and sets up a document's first styles. SameStyleAs builds on the looser
 * SameApartFromLinkLook. The constructor adds one text and one paragraph style, which
 * SetPlainTextStyle then fills.
 */
#include "dialogs/DocumentStyles.h"

bool TTextStyle::SameStyleAs(const TTextStyle& other) const {
    return hyperlink == other.hyperlink && fontStyle == other.fontStyle && colour == other.colour &&
           hyperlinkCursor == other.hyperlinkCursor && SameApartFromLinkLook(other);
}

// Underline is masked out on both sides; colour and the hyperlink fields are not compared.
bool TTextStyle::SameApartFromLinkLook(const TTextStyle& other) const {
    // The numbers first: they tell most styles apart without comparing texts.
    return (fontStyle & ~fsUnderline) == (other.fontStyle & ~fsUnderline) && size == other.size &&
           unicode == other.unicode && fontName == other.fontName && styleName == other.styleName;
}

TDocumentStyles::TDocumentStyles() {
    TTextStyle normal;
    normal.styleName = QStringLiteral("Normal text");
    textStyles.push_back(normal);
    TParagraphStyle paragraph;
    paragraph.styleName = QStringLiteral("Paragraph Style");
    paragraphStyles.push_back(paragraph);
    // Must follow both push_back calls: it writes to entry 0 of each list, and at throws on an
    // empty one.
    SetPlainTextStyle(*this);
}

void SetPlainTextStyle(TDocumentStyles& styles) {
    TTextStyle& text = styles.textStyles.at(0);
    text.fontName = QStringLiteral("Lucida Console");
    text.size = 10;
    text.fontStyle = 0;
    text.colour = Rgb(0, 0, 0);
    text.unicode = true;
    styles.paragraphStyles.at(0).lineSpacing = 120;
}
