/*
 * Paints the dialog pictures from shapes and letters at fixed coordinates, back to front, so that
 * later steps cover earlier ones. Four of the icons start from disc, which returns a finished
 * ground; alert and documentReader then open a painter of their own on it, while info and ask
 * leave the lettering to glyph. The font card, envelope and notepad build their grounds on a
 * transparent image. Coordinates are absolute pixels, so resizing a picture means moving its
 * shapes too.
 */
#include "DialogIcons.h"

#include "Canvas.h"
#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace DialogIcons {
namespace {

constexpr int Side = 48;

/// A glossy disc that fills the icon, lit from the upper left, with a soft shadow under it.
QImage disc(const QColor& light, const QColor& dark, const QColor& rim) {
    QImage image = Canvas::transparent(QSize(Side, Side));
    QPainter p(&image);
    Canvas::prepare(p);
    const QPointF c(24, 23.5);
    // The shadow's centre lies 2 pixels below the disc's. It fades out at y = 2 on top, about
    // where the disc begins, but is still at full strength at the disc's bottom, y = 44.5, so it
    // shows mainly underneath.
    QRadialGradient shadow(c + QPointF(0, 2), 23.5);
    shadow.setColorAt(0.85, QColor(0, 0, 0, 70));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c + QPointF(0, 1.5), 23.5, 23.5);

    // The light centre is at (17, 14.5). The far rim at the lower right is about 32 pixels away,
    // so with a radius of 30 the dark colour is reached just before the edge.
    QRadialGradient g(c - QPointF(7, 9), 30);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(rim, 1.2));
    p.setBrush(g);
    p.drawEllipse(c, 21, 21);

    // The gradient runs a little past the ellipse's lower end at y = 22, where about a tenth of
    // the white's opacity is left, so the highlight has almost no visible lower edge.
    QLinearGradient gloss(QPointF(0, 3), QPointF(0, 24));
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(10, 4, 28, 18));
    return image;
}

void glyph(QImage& image, const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight,
           QPointF shift = {}) {
    QPainter p(&image);
    Canvas::prepare(p);
    QFont f = Theme::font(pixelSize, weight);
    // The size comes from Theme::font, but the family is replaced, so these signs do not follow
    // the face of the other texts.
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setWeight(weight);
    p.setFont(f);
    // The box is centred on (24, 23.5), the disc's own centre; shift then nudges a letter whose
    // ink does not look centred in its line box.
    Canvas::shadowedText(p, QRectF(3, 2.5, 42, 42).translated(shift), Qt::AlignCenter, text, colour,
                         QColor(0, 0, 0, 70));
}

} // namespace

QImage alert() {
    QImage image = disc(QColor(0xFF, 0xB3, 0x47), QColor(0xE0, 0x6A, 0x10), QColor(0xA8, 0x4A, 0x08));
    QPainter p(&image);
    Canvas::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The mark is drawn twice, first in translucent black one pixel lower as its shadow. It is
    // built from shapes, so it depends on no font; the bar ends at 29.5 and the dot starts at
    // 31.1, which keeps them apart.
    p.drawRoundedRect(QRectF(21, 12.5, 6, 18), 3, 3);
    p.drawEllipse(QPointF(24, 35.5), 3.4, 3.4);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(21, 11.5, 6, 18), 3, 3);
    p.drawEllipse(QPointF(24, 34.5), 3.4, 3.4);
    return image;
}

QImage info() {
    QImage image = disc(QColor(0x6F, 0xA8, 0xE8), QColor(0x1F, 0x5A, 0xA8), QColor(0x17, 0x42, 0x7C));
    glyph(image, QStringLiteral("i"), 30, Qt::white, QFont::Bold, QPointF(0, 0.5));
    return image;
}

QImage ask() {
    QImage image = disc(QColor(0x6F, 0xA8, 0xE8), QColor(0x1F, 0x5A, 0xA8), QColor(0x17, 0x42, 0x7C));
    glyph(image, QStringLiteral("?"), 30, Qt::white, QFont::Bold, QPointF(0.5, 0.5));
    return image;
}

QImage fontCard() {
    QImage image = Canvas::transparent(QSize(Side, Side));
    QPainter p(&image);
    Canvas::prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(QRectF(6, 6, 38, 40), 4, 4);
    QLinearGradient g(QPointF(0, 4), QPointF(0, 44));
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xE4, 0xEA, 0xF2));
    p.setPen(QPen(QColor(0x8A, 0x9A, 0xB0), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4.5, 3.5, 38, 40), 4, 4);
    // The card's one-pixel outline is centred on half coordinates and covers columns 4 and 42. The
    // band fills columns 5 to 41 and so meets the outline without painting over it.
    p.fillRect(QRectF(5, 4, 37, 7), Theme::Steel);
    p.setPen(Theme::OffWhite);
    p.setFont(Theme::font(7, QFont::Bold));
    p.drawText(QRectF(5, 4, 37, 7), Qt::AlignCenter, QStringLiteral("TTF"));
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(22);
    serif.setWeight(QFont::Bold);
    p.setFont(serif);
    p.setPen(Theme::Navy);
    p.drawText(QRectF(4, 12, 39, 30), Qt::AlignCenter, QStringLiteral("Aa"));
    return image;
}

QImage documentReader() {
    QImage image = disc(QColor(0xE8, 0x5A, 0x5F), QColor(0xA8, 0x1E, 0x28), QColor(0x7A, 0x14, 0x1C));
    QPainter p(&image);
    Canvas::prepare(p);
    // A page with a folded corner and the letters of the format on a band across it.
    QPainterPath page;
    // The outline cuts the upper right corner from (28, 10) to (34, 16). The fold drawn next is
    // the missing triangle mirrored across that cut, so both shapes must move together.
    page.moveTo(15, 10);
    page.lineTo(28, 10);
    page.lineTo(34, 16);
    page.lineTo(34, 37);
    page.lineTo(15, 37);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x7A, 0x14, 0x1C), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(28, 10);
    fold.lineTo(28, 16);
    fold.lineTo(34, 16);
    fold.closeSubpath();
    p.setBrush(QColor(0xE0, 0xD6, 0xD8));
    p.drawPath(fold);
    p.setPen(QPen(QColor(0xC8, 0xB8, 0xBC), 1.2));
    for (qreal y : {19.5, 23.0})
        p.drawLine(QPointF(18, y), QPointF(31, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA8, 0x1E, 0x28));
    // The band sticks out 4 pixels to the left of the page and 3 to the right, and leaves 2 pixels
    // of paper showing below. It has the disc's dark colour, so it belongs to the ground.
    p.drawRect(QRectF(11, 26, 26, 9));
    p.setPen(Qt::white);
    QFont f = Theme::font(8, QFont::Black);
    p.setFont(f);
    p.drawText(QRectF(11, 26, 26, 9), Qt::AlignCenter, QStringLiteral("PDF"));
    return image;
}

QImage envelope() {
    QImage image = Canvas::transparent(QSize(64, 64));
    QPainter p(&image);
    Canvas::prepare(p);
    const QRectF body(5, 16, 54, 38);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(body.translated(1.5, 2.5), 4, 4);

    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xDD, 0xE5, 0xEF));
    p.setPen(QPen(QColor(0x7E, 0x93, 0xAE), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(body, 4, 4);

    // The lower folds meet in the middle; the open flap on top shows a letter tucked inside.
    p.setPen(QPen(QColor(0xA9, 0xB8, 0xCB), 1.2));
    p.drawLine(QPointF(7, 52), QPointF(27, 35));
    p.drawLine(QPointF(57, 52), QPointF(37, 35));

    p.setPen(QPen(QColor(0xC8, 0xD0, 0xDA), 1));
    p.setBrush(Qt::white);
    // The letter has to be painted before the envelope's front, which hides its lower corners: at
    // the letter's left edge the front begins near y = 25, in the middle only at y = 40.
    p.drawRect(QRectF(13, 7, 38, 26));
    p.setPen(QPen(QColor(0x9A, 0xAC, 0xC2), 1.4));
    // The last line stops at 36 instead of 46, like the end of a paragraph. The exact comparison
    // works because y takes the very literal it is compared with.
    for (qreal y : {13.0, 18.0, 23.0})
        p.drawLine(QPointF(18, y), QPointF(y == 23.0 ? 36 : 46, y));

    QPainterPath flap;
    // This outline is everything below the V-shaped opening. Intersecting it with the body gives
    // it the rounded lower corners, and the inset of 0.6 is half the body's pen width, so the
    // front does not cover the inner half of that outline.
    flap.moveTo(5.6, 19);
    flap.lineTo(32, 40);
    flap.lineTo(58.4, 19);
    flap.lineTo(58.4, 52);
    flap.lineTo(5.6, 52);
    flap.closeSubpath();
    QPainterPath front;
    front.addRoundedRect(body.adjusted(0.6, 0.6, -0.6, -0.6), 3.5, 3.5);
    QLinearGradient fg(QPointF(0, 20), QPointF(0, 54));
    fg.setColorAt(0, QColor(0xF6, 0xF8, 0xFB));
    fg.setColorAt(1, QColor(0xD6, 0xDF, 0xEA));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(front.intersected(flap));
    p.setPen(QPen(QColor(0x8D, 0xA0, 0xB8), 1.2));
    // The front was filled without a pen, so the two edges of the V are drawn separately on top of
    // it.
    p.drawLine(QPointF(6, 19.5), QPointF(32, 40));
    p.drawLine(QPointF(58, 19.5), QPointF(32, 40));

    // A round amber seal marks the news.
    const QPointF seal(50, 46);
    p.setPen(QPen(QColor(0xB0, 0x78, 0x0C), 1));
    QRadialGradient sg(seal - QPointF(2, 2), 9);
    sg.setColorAt(0, Theme::AmberLit);
    sg.setColorAt(1, Theme::Amber);
    p.setBrush(sg);
    // The seal spans 42 to 58 across and 38 to 54 down, which places it in the lower right corner,
    // ending level with the body's bottom edge. It comes after the front so that nothing covers
    // it.
    p.drawEllipse(seal, 8, 8);
    p.setPen(Theme::Navy);
    p.setFont(Theme::font(11, QFont::Black));
    p.drawText(QRectF(seal.x() - 8, seal.y() - 8, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
    return image;
}

QImage notepad() {
    QImage image = Canvas::transparent(QSize(16, 16));
    QPainter p(&image);
    // Drawn on the pixel grid, without smoothing: at 16 pixels every line must be one crisp pixel.
    p.fillRect(QRect(3, 3, 11, 13), QColor(0x7E, 0x93, 0xAE));
    // The frame covers all of the shadow but one pixel column on the right and one row at the
    // bottom.
    p.fillRect(QRect(2, 2, 11, 13), QColor(0x5A, 0x6E, 0x8A));
    p.fillRect(QRect(3, 3, 9, 11), Qt::white);
    p.fillRect(QRect(2, 2, 11, 2), Theme::Steel);
    for (int y : {6, 8, 10, 12})
        p.fillRect(QRect(4, y, y == 12 ? 4 : 7, 1), QColor(0x8F, 0xA6, 0xC2));
    p.fillRect(QRect(3, 6, 1, 8), QColor(0xE8, 0x8A, 0x90));
    // Each ring is 4 pixels high and crosses the header band in rows 2 and 3, so the rings must
    // follow the band. Their top pixel is lighter, as a glint.
    for (int x : {4, 7, 10}) {
        p.fillRect(QRect(x, 0, 1, 4), QColor(0x4A, 0x52, 0x5E));
        p.fillRect(QRect(x, 0, 1, 1), QColor(0x9A, 0xA4, 0xB2));
    }
    return image;
}

} // namespace DialogIcons
