#include "AppIcon.h"

#include "Canvas.h"
#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace AppIcon {
namespace {

// The icon is laid out on a 256-unit square and scaled; the hicolor theme's usual margin keeps it from
// touching its neighbours.
constexpr qreal Units = 256;
constexpr qreal Margin = 14;
constexpr qreal Horizon = 138;

QRectF tile() {
    return QRectF(Margin, Margin, Units - 2 * Margin, Units - 2 * Margin);
}

void card(QPainter& p, int size) {
    const QRectF r = tile();
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, Theme::CardTop);
    sky.setColorAt(Horizon / Units, QColor(0x41, 0x62, 0x8B));
    sky.setColorAt(Horizon / Units + 0.001, Theme::DeepBlue);
    sky.setColorAt(1, Theme::Navy);
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(r, 44, 44);
    // A light rim keeps the dark card apart from a dark panel; at the smallest sizes it would only blur.
    if (size >= 32) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Theme::withAlpha(Theme::LightSteel, 110), Units / size));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 43, 43);
    }
}

/// The warm light over the horizon and, where there are pixels for it, the town beneath it, as in the
/// menu's road scene.
void horizon(QPainter& p, int size) {
    QRadialGradient glow(QPointF(128, Horizon), 110);
    glow.setColorAt(0, Theme::withAlpha(Theme::AmberLit, 120));
    glow.setColorAt(1, Theme::withAlpha(Theme::AmberLit, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(0, 0, Units, Horizon));
    if (size < 48)
        return;
    // Left edge, width and height of each block of the skyline.
    static constexpr qreal blocks[][3] = {{14, 18, 22},  {32, 14, 36},  {46, 20, 16},
                                          {66, 12, 28},  {78, 16, 12},  {176, 14, 20},
                                          {190, 18, 34}, {208, 12, 14}, {220, 22, 26}};
    p.setBrush(Theme::mix(Theme::Steel, Theme::Navy, 0.35));
    for (const auto& block : blocks)
        p.drawRect(QRectF(block[0], Horizon - block[2], block[1], block[2]));
}

QPainterPath roadShape() {
    QPainterPath road;
    road.moveTo(118, Horizon);
    road.lineTo(138, Horizon);
    road.lineTo(212, tile().bottom());
    road.lineTo(44, tile().bottom());
    road.closeSubpath();
    return road;
}

void road(QPainter& p, int size) {
    QLinearGradient g(QPointF(0, Horizon), QPointF(0, Units));
    // Lighter where the icon is small, so that the road still stands apart from the dark ground.
    g.setColorAt(0, size >= 32 ? QColor(0x5A, 0x61, 0x6C) : QColor(0x7A, 0x82, 0x8E));
    g.setColorAt(1, size >= 32 ? QColor(0x30, 0x34, 0x3B) : QColor(0x4E, 0x54, 0x5E));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(roadShape());
    if (size >= 32) {
        // The white edge lines.
        p.setPen(QPen(QColor(0xE6, 0xEA, 0xF0), 5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(121, Horizon + 2), QPointF(58, tile().bottom() - 2));
        p.drawLine(QPointF(135, Horizon + 2), QPointF(198, tile().bottom() - 2));
    }
    // The amber centre marking, dashed in perspective where there are pixels enough for the gaps.
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::Amber);
    const auto slab = [&](qreal top, qreal bottom) {
        const auto halfWidth = [](qreal y) {
            return 1.5 + 7.5 * (y - Horizon) / (tile().bottom() - Horizon);
        };
        QPainterPath dash;
        dash.moveTo(128 - halfWidth(top), top);
        dash.lineTo(128 + halfWidth(top), top);
        dash.lineTo(128 + halfWidth(bottom), bottom);
        dash.lineTo(128 - halfWidth(bottom), bottom);
        dash.closeSubpath();
        p.drawPath(dash);
    };
    if (size >= 24) {
        slab(Horizon + 6, Horizon + 16);
        slab(Horizon + 26, Horizon + 44);
        slab(Horizon + 60, Horizon + 88);
        slab(Horizon + 106, tile().bottom());
    } else {
        slab(Horizon + 10, tile().bottom());
    }
}

void sign(QPainter& p, int size) {
    // Larger on small icons, where it must still read as a round sign with an arrow.
    const qreal radius = size >= 32 ? 46 : 58;
    const QPointF c(size >= 32 ? 178 : 172, size >= 32 ? 78 : 82);
    p.setPen(Qt::NoPen);
    if (size >= 48) {
        p.setBrush(QColor(0x8C, 0x98, 0xA8));
        p.drawRect(QRectF(c.x() - 4, c.y() + radius - 2, 8, Horizon + 12 - c.y() - radius));
    }
    p.setBrush(Theme::OffWhite);
    p.drawEllipse(c, radius, radius);
    p.setBrush(QColor(0x1F, 0x5F, 0xB0));
    p.drawEllipse(c, radius * 0.86, radius * 0.86);
    p.setBrush(Theme::OffWhite);
    const qreal u = radius / 12;
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(0, -8 * u));
    arrow.lineTo(c + QPointF(6 * u, -1.5 * u));
    arrow.lineTo(c + QPointF(2.2 * u, -1.5 * u));
    arrow.lineTo(c + QPointF(2.2 * u, 7.5 * u));
    arrow.lineTo(c + QPointF(-2.2 * u, 7.5 * u));
    arrow.lineTo(c + QPointF(-2.2 * u, -1.5 * u));
    arrow.lineTo(c + QPointF(-6 * u, -1.5 * u));
    arrow.closeSubpath();
    p.drawPath(arrow);
}

} // namespace

QList<int> sizes() {
    return {16, 22, 24, 32, 48, 64, 128, 256};
}

QImage draw(int size) {
    QImage image = Canvas::transparent(QSize(size, size));
    QPainter p(&image);
    Canvas::prepare(p);
    p.scale(size / Units, size / Units);
    card(p, size);
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(tile(), 44, 44);
    p.setClipPath(clip);
    horizon(p, size);
    road(p, size);
    p.restore();
    sign(p, size);
    return image;
}

} // namespace AppIcon
