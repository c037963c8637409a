#pragma once

#include <QString>
#include <cstdint>
#include <vector>

/// Font style flags of a text style.
enum TFontStyle : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

/// Colours as 0xRRGGBB.
constexpr uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
}

/// The cursor shown over a hyperlink: the viewer's hand.
inline constexpr int kHandCursor = 101;

/// One entry of a viewer's text-style table: how the items that name it look and behave.
struct TTextStyle {
    QString styleName;
    QString fontName;
    int size = 10;         ///< points
    uint8_t fontStyle = 0; ///< TFontStyle flags
    uint32_t colour = Rgb(0, 0, 0);
    bool unicode = true; ///< the items hold 16-bit text
    bool hyperlink = false;
    int hyperlinkCursor = kHandCursor;
    /// False for an entry added at run time, true for the viewer's own. Bookkeeping about the entry, not
    /// part of its look: two entries that differ only here are the same style.
    bool standard = true;

    /// Equal in every property that shows or acts (all but `standard`).
    bool SameStyleAs(const TTextStyle& other) const;
    /// Equal in every property that shows or acts but those a link changes: the hyperlink flag, the
    /// underline, the colour and the hyperlink cursor.
    bool SameApartFromLinkLook(const TTextStyle& other) const;
};

/// One entry of a viewer's paragraph-style table.
struct TParagraphStyle {
    QString styleName;
    int lineSpacing = 100; ///< per cent of the font's line height
};

/// A viewer's style tables. Entries are appended, never removed, so a style number stays valid for the
/// viewer's life.
struct TDocumentStyles {
    TDocumentStyles();

    std::vector<TTextStyle> textStyles;
    std::vector<TParagraphStyle> paragraphStyles;
    /// The system's window-text colour, the colour a link turned back into plain text takes. The viewer
    /// fills it from the colours it paints with.
    uint32_t windowTextColour = Rgb(0, 0, 0);
};

/// Sets text style 0 and paragraph style 0 to what plain text is shown in: "Lucida Console", 10 points,
/// regular, black, 16-bit, at 120 % line spacing. Names, the hyperlink flag and the other entries stay.
void SetPlainTextStyle(TDocumentStyles& styles);
