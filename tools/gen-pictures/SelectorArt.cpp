/*
 * Draws the two selectors of the menu, the pair of category tabs and the language switch. tabs()
 * calls tab() twice, and tab() builds up body, edge, strip, vehicle plate and label from one
 * outline and the measured width of the label. languageSwitch() paints its caption, glow, track,
 * knob and names in that order, each over the last. Positions come from Layout, in the same
 * coordinates as the road card, which lets the chosen tab run into the card below it.
 */
#include "SelectorArt.h"

#include "Canvas.h"
#include "Theme.h"
#include "VehicleArt.h"
#include "menu/MenuLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace SelectorArt {
namespace {

constexpr qreal TabRadius = 10;

QPainterPath tabOutline(const QRectF& r) {
    // Open at the bottom: the sides run down into whatever lies under the tab.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + TabRadius);
    // Angles count anticlockwise from three o'clock, so starting at 180 and sweeping -90 goes from
    // the left side up to the top. The second arc goes on from 90 down to 0.
    path.arcTo(QRectF(r.left(), r.top(), 2 * TabRadius, 2 * TabRadius), 180, -90);
    path.lineTo(r.right() - TabRadius, r.top());
    path.arcTo(QRectF(r.right() - 2 * TabRadius, r.top(), 2 * TabRadius, 2 * TabRadius), 90, -90);
    path.lineTo(r.right(), r.bottom() + 1);
    return path;
}

// The glyph functions are given no colour; it reaches them as the painter's brush. On the 32-pixel
// plate a car gets a width of 24 and a lorry 22.
void plate(QPainter& p, const QRectF& r, Category category, const QColor& fill, const QColor& glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    p.setBrush(glyph);
    if (category == Category::AB)
        VehicleArt::carGlyph(p, r.center(), r.width() - 8);
    else
        VehicleArt::lorryGlyph(p, r.center(), r.width() - 10);
}

QString tabLabel(Language language, Category category) {
    return category == Category::AB ? pick(language, "Категория B", "Катэгорыя B")
                                    : pick(language, "Категория C", "Катэгорыя C");
}

void tab(QPainter& p, Language language, Category category, bool chosen, Look look) {
    const QRect place = category == Category::AB ? Layout::TabAB : Layout::TabBC;
    // The tab that isn't chosen starts 5 pixels lower and so looks set back. The half pixels keep
    // the one-pixel edge sharp, and the bottom isn't inset because the tab is open there.
    const QRectF r = QRectF(place).adjusted(0.5, chosen ? 0.5 : 5.5, -0.5, 0);
    const bool lit = !chosen && look == Look::Lit;
    const QPainterPath outline = tabOutline(r);

    QPainterPath body = outline;
    // Only the filled copy is closed. The outline stays open so that the edge pen draws no line
    // across the bottom.
    body.closeSubpath();
    // The gradient ends at the card's top, where a chosen tab has reached CardTop, the colour the
    // road card's sky begins with.
    QLinearGradient g(QPointF(0, r.top()), QPointF(0, Layout::Card.top()));
    if (chosen) {
        g.setColorAt(0, Theme::mix(Theme::CardTop, Theme::Slate, 0.35));
        g.setColorAt(1, Theme::CardTop);
    } else if (lit) {
        g.setColorAt(0, Theme::mix(Theme::Steel, Theme::Slate, 0.5));
        g.setColorAt(1, Theme::Steel);
    } else {
        g.setColorAt(0, Theme::mix(Theme::DeepBlue, Theme::Navy, 0.2));
        g.setColorAt(1, Theme::mix(Theme::Navy, Theme::Ground, 0.4));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);

    QColor edge = Theme::withAlpha(Theme::LightSteel, chosen ? 80 : 60);
    if (lit)
        edge = Theme::withAlpha(Theme::AmberLit, 200);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, 1));
    p.drawPath(outline);

    if (chosen) {
        // The amber strip marks the chosen category the way a road sign's border marks the sign.
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::Amber);
        p.drawRoundedRect(QRectF(r.left() + 12, r.top() + 1.5, r.width() - 24, 3), 1.5, 1.5);
    }

    const QString label = tabLabel(language, category);
    // Of the 58 pixels kept back from the label, 41 go to the plate and its gap, and 17 are left
    // as margin.
    const QFont font =
        Canvas::fitted(Theme::font(chosen ? 15 : 14, QFont::Bold), label, int(r.width()) - 58, 12);
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const qreal plateWidth = 32, gap = 9;
    // Plate, gap and label are centred as one group: a label 90 pixels wide makes 131 in all, so
    // the plate starts 65.5 left of the centre.
    const qreal left = r.center().x() - (plateWidth + gap + textWidth) / 2;
    // The middle of the visible height, from the tab's top to the card's. A chosen tab moves its
    // content down by 1.5 to make up for the strip at its top.
    const qreal midY = r.top() + (Layout::Card.top() - r.top()) / 2 + (chosen ? 1.5 : 0);
    const QRectF plateBox(left, midY - 10, plateWidth, 20);

    if (chosen)
        plate(p, plateBox, category, Theme::Amber, Theme::Navy);
    else if (lit)
        plate(p, plateBox, category, Theme::AmberLit, Theme::Navy);
    else
        plate(p, plateBox, category, Theme::withAlpha(Theme::Slate, 170),
              Theme::mix(Theme::Navy, Theme::DeepBlue, 0.5));

    p.setFont(font);
    // The 4 extra pixels give the measured text some room, so that rounding doesn't cut it off.
    const QRectF textBox(left + plateWidth + gap, midY - 12, textWidth + 4, 24);
    const QColor text = chosen ? Theme::OffWhite
                        : lit  ? Theme::AmberLit
                               : Theme::withAlpha(Theme::LightSteel, 200);
    Canvas::shadowedText(p, textBox, Qt::AlignLeft | Qt::AlignVCenter, label, text, QColor(0, 0, 0, 90));
}

} // namespace

void tabs(QPainter& p, Language language, Category chosen, Look otherLook) {
    const Category other = chosen == Category::AB ? Category::BC : Category::AB;
    // The chosen tab is drawn last so that it lies on top wherever the two meet. It is passed
    // Normal because `otherLook` concerns only the other tab.
    tab(p, language, other, false, otherLook);
    tab(p, language, chosen, true, Look::Normal);
}

void languageSwitch(QPainter& p, Language active, Look look) {
    const bool lit = look == Look::Lit;
    const QRectF pill = QRectF(Layout::LangHotspot).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = pill.height() / 2;

    p.setFont(Theme::font(11));
    p.setPen(Theme::withAlpha(Theme::LightSteel, lit ? 230 : 170));
    const QString caption = pick(active, "Язык интерфейса", "Мова інтэрфейсу");
    p.drawText(QRectF(Layout::Lang.left(), Layout::Lang.top() + 2, Layout::Lang.width(), 14), Qt::AlignCenter,
               caption);

    if (lit) {
        // Rings go from the outside in and grow stronger: alpha 18 at 4 pixels out, 72 at 1 pixel.
        // Enlarging the radius with the box keeps them parallel to the pill.
        for (int i = 4; i >= 1; --i) {
            p.setPen(QPen(Theme::withAlpha(Theme::Amber, 18 * (5 - i)), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(pill.adjusted(-i, -i, i, i), radius + i, radius + i);
        }
    }
    QLinearGradient track(pill.topLeft(), pill.bottomLeft());
    track.setColorAt(0, QColor(0x0B, 0x13, 0x24));
    track.setColorAt(1, lit ? Theme::DeepBlue : QColor(0x13, 0x20, 0x3A));
    p.setPen(QPen(lit ? Theme::AmberLit : Theme::withAlpha(Theme::Slate, 220), lit ? 1.2 : 1));
    p.setBrush(track);
    p.drawRoundedRect(pill, radius, radius);

    const qreal half = pill.width() / 2;
    // The halves meet in the middle and keep 3 pixels from the pill's edge: in a pill 100 wide
    // they cover 3 to 50 and 50 to 97.
    const QRectF ru(pill.left() + 3, pill.top() + 3, half - 3, pill.height() - 6);
    const QRectF by(pill.left() + half, pill.top() + 3, half - 3, pill.height() - 6);
    // The Russian half is on the left in both states; only the knob changes sides.
    const QRectF& on = active == Language::Russian ? ru : by;
    const QRectF& off = active == Language::Russian ? by : ru;

    QLinearGradient knob(on.topLeft(), on.bottomLeft());
    knob.setColorAt(0, lit ? QColor(0xFF, 0xE3, 0x9A) : Theme::AmberLit);
    knob.setColorAt(1, lit ? Theme::AmberLit : Theme::Amber);
    p.setPen(Qt::NoPen);
    p.setBrush(knob);
    p.drawRoundedRect(on, on.height() / 2, on.height() / 2);

    p.setFont(Theme::font(12, QFont::Bold));
    p.setPen(Theme::Navy);
    // The knob carries the name of the active language, and the dimmer name beside it is the one
    // to switch to.
    p.drawText(on, Qt::AlignCenter,
               active == Language::Russian ? QStringLiteral("РУС") : QStringLiteral("БЕЛ"));
    p.setPen(lit ? Theme::OffWhite : Theme::withAlpha(Theme::LightSteel, 190));
    p.drawText(off, Qt::AlignCenter,
               active == Language::Russian ? QStringLiteral("БЕЛ") : QStringLiteral("РУС"));
}

} // namespace SelectorArt
