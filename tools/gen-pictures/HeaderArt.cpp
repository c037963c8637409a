/*
 * Paints the ribbon, the title and the close button straight into the caller's painter, at
 * positions taken from Layout, so the painter must already use window coordinates. Each part goes
 * from ground to lettering, with shadows first. Texts that exist in two languages are sized for
 * both through Canvas::fittedAll and only then is one drawn, so switching the language does not
 * change the type size. The functions leave their last pen, brush and font set; only the steps
 * wrapped in save and restore undo their changes.
 */
#include "HeaderArt.h"

#include "Canvas.h"
#include "LineIcons.h"
#include "Theme.h"
#include "menu/MenuLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace HeaderArt {
namespace {

/// The year the program came out, shown on the ribbon.
const QString ReleaseYear = QStringLiteral("2020");

QPainterPath ribbonOutline(const QRectF& r, qreal notch) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.bottomRight());
    // The middle of the lower edge is pulled up by notch, which gives the two pointed tails. The
    // tips stay at the full height of the rectangle.
    path.lineTo(r.center().x(), r.bottom() - notch);
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    return path;
}

/// The yellow diamond of the priority-road sign, the program's emblem.
void priorityDiamond(QPainter& p, QPointF centre, qreal half) {
    auto diamond = [&](qreal h) {
        QPainterPath d;
        d.moveTo(centre + QPointF(0, -h));
        d.lineTo(centre + QPointF(h, 0));
        d.lineTo(centre + QPointF(0, h));
        d.lineTo(centre + QPointF(-h, 0));
        d.closeSubpath();
        return d;
    };
    p.setPen(QPen(QColor(0x0B, 0x13, 0x24), 1.2));
    p.setBrush(Theme::OffWhite);
    p.drawPath(diamond(half));
    p.setPen(QPen(QColor(0x2A, 0x2F, 0x38), 1));
    QLinearGradient g(centre - QPointF(0, half), centre + QPointF(0, half));
    g.setColorAt(0, Theme::AmberLit);
    g.setColorAt(1, Theme::Amber);
    p.setBrush(g);
    // With half = 18 the inner diamond reaches 11.9 from the centre, leaving a pale border about 6
    // pixels wide towards each tip.
    p.drawPath(diamond(half * 0.66));
}

} // namespace

void ribbon(QPainter& p) {
    const QRectF r(Layout::Ribbon);
    const qreal notch = 11;

    // A soft shadow on the menu, cast down and to the right.
    p.save();
    p.setPen(Qt::NoPen);
    // The four copies overlap and add up: where all of them lie the ground is darkened by about 35
    // %, further out by less, which makes the edge soft. The furthest copy is moved by (2.4, 3.6).
    for (int i = 1; i <= 4; ++i) {
        p.setBrush(QColor(0, 0, 0, 26));
        p.drawPath(ribbonOutline(r.translated(i * 0.6, i * 0.9), notch));
    }
    p.restore();

    const QPainterPath outline = ribbonOutline(r, notch);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, Theme::AmberDeep);
    g.setColorAt(0.18, Theme::Amber);
    g.setColorAt(0.5, Theme::AmberLit);
    g.setColorAt(0.82, Theme::Amber);
    g.setColorAt(1, Theme::AmberDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(outline);

    // Where the ribbon bends over the window's edge it darkens a little.
    QLinearGradient fold(QPointF(0, r.top()), QPointF(0, 4));
    fold.setColorAt(0, QColor(0, 0, 0, 70));
    fold.setColorAt(0.7, QColor(0, 0, 0, 30));
    fold.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(fold);
    // The height is counted from the ribbon's top so that the band ends at y = 4, where its
    // gradient reaches zero; a top at -6, for example, gives 10 pixels. The ribbon has to start
    // above y = 4.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 4 - r.top()));

    // Stitching along both sides.
    QPen stitch(Theme::withAlpha(Theme::Navy, 110), 1, Qt::CustomDashLine);
    // Dash lengths count in pen widths; at width 1 they are 3 pixels drawn and 2 left out.
    stitch.setDashPattern({3, 2});
    p.setPen(stitch);
    p.drawLine(QPointF(r.left() + 5.5, r.top()), QPointF(r.left() + 5.5, r.bottom() - 4));
    p.drawLine(QPointF(r.right() - 5.5, r.top()), QPointF(r.right() - 5.5, r.bottom() - 4));

    p.setFont(Theme::font(25, QFont::Black));
    // The shadow is lighter than the digits here, which makes them look stamped into the ribbon.
    Canvas::shadowedText(p, QRectF(r.left(), 2, r.width(), 32), Qt::AlignCenter, ReleaseYear, Theme::Navy,
                         Theme::withAlpha(Theme::OffWhite, 110));
}

void title(QPainter& p, Language language) {
    const QRect t = Layout::Title;
    // The diamond ends 46 pixels from the title's left edge and the name starts at 53, so a larger
    // diamond needs the name moved as well.
    priorityDiamond(p, QPointF(t.left() + 28, t.top() + 46), 18);

    // The name stays clear of the close button, which covers this picture's top right corner.
    QFont big = Theme::font(38, QFont::Bold);
    p.setFont(big);
    const QRectF nameBox(t.left() + 53, t.top() + 24, 168, 46);
    Canvas::shadowedText(p, nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dravelon"),
                         Theme::OffWhite, QColor(0, 0, 0, 140));

    p.setPen(Qt::NoPen);
    p.setBrush(Theme::Amber);
    p.drawRoundedRect(QRectF(t.left() + 55, t.top() + 70, 34, 3), 1.5, 1.5);

    const char* ru = "Подготовка к теоретическому экзамену по ПДД";
    const char* by = "Падрыхтоўка да тэарэтычнага экзамену па ПДР";
    const QString subtitle = pick(language, ru, by);
    // The fitting width is 6 pixels less than the box the subtitle is drawn in, which leaves some
    // room at its end.
    const QFont small = Canvas::fittedAll(Theme::font(13), {QString::fromUtf8(ru), QString::fromUtf8(by)},
                                          t.width() - 20, 11);
    p.setFont(small);
    p.setPen(Theme::LightSteel);
    p.drawText(QRectF(t.left() + 12, t.top() + 74, t.width() - 14, 18), Qt::AlignLeft | Qt::AlignVCenter,
               subtitle);
}

void closeButton(QPainter& p, Language language, Look look) {
    // The half pixels put the one-pixel outline on pixel centres, so it stays sharp. The top lies
    // 6 pixels above Layout::Close, so a picture cut to that place loses the top edge and the
    // button seems to hang from above.
    const QRectF r = QRectF(Layout::Close).adjusted(0.5, -6, -0.5, -0.5);
    const qreal radius = 9;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    QColor edge, text, mark;
    // The colours have no usable value before this switch: each case sets both gradient stops,
    // edge, text and mark, and a new look must do the same.
    switch (look) {
    case Look::Normal:
        g.setColorAt(0, QColor(0x1A, 0x2C, 0x4C));
        g.setColorAt(1, QColor(0x20, 0x36, 0x5C));
        edge = Theme::withAlpha(Theme::Slate, 200);
        text = Theme::LightSteel;
        mark = QColor(0xE8, 0x6A, 0x72);
        break;
    case Look::Lit:
        g.setColorAt(0, QColor(0xE0, 0x4E, 0x58));
        g.setColorAt(1, Theme::SignalRed);
        edge = QColor(0xF0, 0x84, 0x8C);
        text = Theme::OffWhite;
        mark = Theme::OffWhite;
        break;
    case Look::Pressed:
        g.setColorAt(0, QColor(0x7E, 0x1A, 0x22));
        g.setColorAt(1, QColor(0x9C, 0x24, 0x2D));
        edge = QColor(0x6A, 0x14, 0x1B);
        text = QColor(0xF0, 0xD4, 0xD6);
        mark = QColor(0xF0, 0xD4, 0xD6);
        break;
    }
    p.setPen(QPen(edge, 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);

    if (look == Look::Pressed) {
        // The inner shadow along the top and left edges makes the button read as pushed in.
        p.save();
        QPainterPath inside;
        inside.addRoundedRect(r.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
        // Intersecting keeps a clip the caller has set, such as the menu outline from
        // Canvas::cell; replacing it would let the shadow paint outside.
        p.setClipPath(inside, Qt::IntersectClip);
        p.setPen(Qt::NoPen);
        // The strips all start at the edge and grow by a pixel while their alpha falls from 46 to
        // 16, so they overlap into a shade darkest at the edge. The upper ones are 6 pixels taller
        // than the left ones are wide, to make up for the part above Layout::Close.
        for (int i = 0; i < 4; ++i) {
            p.setBrush(QColor(0, 0, 0, 46 - i * 10));
            p.drawRect(QRectF(r.left(), r.top(), r.width(), 7.5 + i));
            p.drawRect(QRectF(r.left(), r.top(), 1.5 + i, r.height()));
        }
        p.restore();
    } else {
        p.setPen(QPen(Theme::withAlpha(Theme::OffWhite, look == Look::Lit ? 90 : 30), 1));
        // The highlight leaves out a radius at both ends and so stays on the straight part of the
        // bottom edge.
        p.drawLine(QPointF(r.left() + radius, r.bottom() - 1.5),
                   QPointF(r.right() - radius, r.bottom() - 1.5));
    }

    const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
    const QString label = pick(language, "Закрыть", "Зачыніць");
    const QFont font = Canvas::fittedAll(Theme::font(13, QFont::Bold),
                                         {QStringLiteral("Закрыть"), QStringLiteral("Зачыніць")}, 62, 11);
    const qreal width = QFontMetricsF(font).horizontalAdvance(label);
    const qreal markSize = 10, gap = 6;
    // Cross, gap and label are centred as one group: a label 50 pixels wide makes 10 + 6 + 50 =
    // 66, so the cross starts 33 pixels left of the middle.
    const qreal left = Layout::Close.center().x() + 0.5 - (markSize + gap + width) / 2;
    const qreal midY = Layout::Close.top() + 18;
    LineIcons::cross(p, QRectF(left, midY - markSize / 2, markSize, markSize).translated(shift), mark, 2.0);
    p.setFont(font);
    Canvas::shadowedText(p, QRectF(left + markSize + gap, midY - 10, width + 4, 20).translated(shift),
                         Qt::AlignLeft | Qt::AlignVCenter, label, text, QColor(0, 0, 0, 80));
}

} // namespace HeaderArt
