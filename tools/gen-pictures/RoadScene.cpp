/*
 * Draws the road card from back to front: sky, skyline, sign, trees, road and, if wanted, the
 * vehicle. These are clipped to the card's outline, and the border is drawn over them afterwards.
 * The frame number is the only source of motion: it shifts the scenery left and the vehicle right.
 * Random-looking detail comes from Dice, seeded anew on each call, so that frames differ by
 * movement and not by content.
 */
#include "RoadScene.h"

#include "Theme.h"
#include "VehicleArt.h"
#include "menu/MenuLayout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace RoadScene {
namespace {

constexpr qreal Radius = 12;
constexpr int Horizon = 232;
constexpr int RoadTop = 238;
const QColor SkyLow{0x41, 0x62, 0x8B};

/// The card's outline; the corner under the chosen tab is square so that the tab flows into it.
QPainterPath outline(Category category) {
    // The half-pixel inset puts the centre of the one-pixel border pen in the middle of a pixel
    // row, which keeps the line sharp.
    const QRectF r = QRectF(Layout::Card).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, Radius, Radius);
    if (category == Category::AB) {
        // A 24 × 24 square over the top left corner fills what the rounding cut off. For BC all
        // four corners stay round.
        QPainterPath corner;
        corner.addRect(QRectF(r.left(), r.top(), Radius * 2, Radius * 2));
        path = path.united(corner);
    }
    return path;
}

/// A small deterministic sequence so that the skyline looks the same in every frame and every run.
class Dice {
public:
    explicit Dice(quint32 seed)
        : m_state(seed) {}
    int next(int lo, int hi) {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on.
        m_state = m_state * 1664525u + 1013904223u;
        // Both ends are included: next(14, 30) has 17 outcomes, 14 + 0 to 14 + 16. `hi` must not
        // be below `lo`. The shift drops the lowest bits, the least random ones in a generator of
        // this kind.
        return lo + int((m_state >> 8) % quint32(hi - lo + 1));
    }

private:
    quint32 m_state;
};

void sky(QPainter& p) {
    const QRect card = Layout::Card;
    QLinearGradient g(QPointF(0, card.top()), QPointF(0, Horizon));
    g.setColorAt(0, Theme::CardTop);
    g.setColorAt(1, SkyLow);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), Horizon - card.top()), g);

    // The centre lies 6 pixels below the horizon and the fill stops at it, so only the upper part
    // of the glow shows, like light from beyond the edge.
    QRadialGradient glow(QPointF(330, Horizon + 6), 150);
    glow.setColorAt(0, Theme::withAlpha(Theme::Amber, 95));
    glow.setColorAt(0.45, Theme::withAlpha(Theme::Amber, 30));
    glow.setColorAt(1, Theme::withAlpha(Theme::Amber, 0));
    p.fillRect(QRectF(card.left(), card.top(), card.width(), Horizon - card.top()), glow);
}

void skyline(QPainter& p, qreal shift) {
    // The shift moves the starting point but not the sequence, so frame 2 has the same towers 2
    // pixels further left. Adding or removing a draw changes everything after it.
    Dice dice(7);
    const QColor far = Theme::mix(SkyLow, Theme::DeepBlue, 0.55);
    // Starting 30 pixels outside the card and running as far past the other side leaves no bare
    // strip at either edge.
    qreal x = Layout::Card.left() - 30 + shift;
    p.setPen(Qt::NoPen);
    while (x < Layout::Card.right() + 30) {
        const int w = dice.next(14, 30);
        const int h = dice.next(10, 44);
        const QRectF tower(x, Horizon - h, w, h + 2);
        p.setBrush(far);
        p.drawRect(tower);
        // A few lit windows, fewer than the dark ones.
        p.setBrush(Theme::withAlpha(Theme::AmberLit, 110));
        for (qreal wy = tower.top() + 4; wy < Horizon - 4; wy += 6)
            for (qreal wx = tower.left() + 3; wx < tower.right() - 3; wx += 5)
                if (dice.next(0, 9) == 0)
                    p.drawRect(QRectF(wx, wy, 2, 2));
        x += w + dice.next(0, 6);
    }
}

void trees(QPainter& p, qreal shift) {
    Dice dice(19);
    const QColor near = Theme::mix(Theme::DeepBlue, Theme::Navy, 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(near);
    QPainterPath line;
    qreal x = Layout::Card.left() - 40 + shift;
    while (x < Layout::Card.right() + 40) {
        const int r = dice.next(7, 13);
        // With r = 10 the crown is centred at 226 and reaches from 217 to 235, across the horizon
        // at 232.
        line.addEllipse(QPointF(x, Horizon - r * 0.6), r, r * 0.9);
        // The step is shorter than a crown is wide, so neighbours overlap into a closed line: r =
        // 10 moves on by 13 while the crown spans 20.
        x += r * 1.3;
    }
    QPainterPath base;
    // Runs from 226 down to 238, where the road starts, and so closes the gap between horizon and
    // road.
    base.addRect(QRectF(Layout::Card.left(), Horizon - 6, Layout::Card.width(), RoadTop - Horizon + 6));
    p.drawPath(line.united(base));
}

void sign(QPainter& p, QPointF foot) {
    // A round blue "straight ahead" sign on a post at the far side of the road.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8C, 0x98, 0xA8));
    p.drawRect(QRectF(foot.x() - 1.5, foot.y() - 44, 3, 44));
    // The disc's lower edge is at foot.y() - 40, 4 pixels below the top of the post, so the two
    // join without a gap.
    const QPointF c(foot.x(), foot.y() - 52);
    p.setBrush(Theme::OffWhite);
    p.drawEllipse(c, 12, 12);
    p.setBrush(QColor(0x1F, 0x5F, 0xB0));
    // The smaller radius leaves a white rim 1.5 pixels wide.
    p.drawEllipse(c, 10.5, 10.5);
    p.setBrush(Theme::OffWhite);
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(0, -7.5));
    arrow.lineTo(c + QPointF(5.5, -1.5));
    arrow.lineTo(c + QPointF(2, -1.5));
    arrow.lineTo(c + QPointF(2, 7));
    arrow.lineTo(c + QPointF(-2, 7));
    arrow.lineTo(c + QPointF(-2, -1.5));
    arrow.lineTo(c + QPointF(-5.5, -1.5));
    arrow.closeSubpath();
    p.drawPath(arrow);
}

void road(QPainter& p, qreal dashShift) {
    const QRect card = Layout::Card;
    // QRect::bottom() is the last row inside the card; the + 1 gives the true lower edge.
    const int bottom = card.bottom() + 1;
    p.setPen(Qt::NoPen);
    // Verge, then the carriageway.
    p.setBrush(QColor(0x2B, 0x34, 0x42));
    p.drawRect(QRectF(card.left(), RoadTop - 3, card.width(), 3));
    QLinearGradient g(QPointF(0, RoadTop), QPointF(0, bottom));
    g.setColorAt(0, QColor(0x46, 0x4B, 0x54));
    g.setColorAt(1, QColor(0x30, 0x34, 0x3B));
    p.setBrush(g);
    p.drawRect(QRectF(card.left(), RoadTop, card.width(), bottom - RoadTop));

    Dice dice(31);
    p.setBrush(QColor(255, 255, 255, 14));
    for (int i = 0; i < 260; ++i) {
        const qreal x = card.left() + dice.next(0, card.width() + 40) + dashShift;
        const qreal y = RoadTop + dice.next(2, bottom - RoadTop - 2);
        // Speckles pushed out on the left come back in on the right. Adding 400 keeps the dividend
        // positive, since std::fmod keeps the sign: an offset of 0 shifted by -12 becomes 388.
        p.drawRect(QRectF(std::fmod(x - card.left() + 400, qreal(card.width())) + card.left(), y, 1, 1));
    }

    p.setBrush(QColor(0xD9, 0xDF, 0xE7, 210));
    p.drawRect(QRectF(card.left(), RoadTop + 2, card.width(), 2));
    p.drawRect(QRectF(card.left(), bottom - 8, card.width(), 2));
    p.setBrush(QColor(0xE6, 0xEA, 0xF0, 230));
    // Dashes of 24 with gaps of 20 repeat every 44 pixels. At frame 1 the first visible one runs
    // from 6 pixels left of the card to 18 inside it, and the clip trims the overhang.
    for (qreal x = card.left() - 44 + dashShift; x < card.right(); x += 44)
        p.drawRect(QRectF(x, 262, 24, 3));
}

void border(QPainter& p, const QPainterPath& path, Category category) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Theme::withAlpha(Theme::LightSteel, 80), 1));
    p.drawPath(path);
    // No line between the chosen tab and the card: they are one surface.
    const QRect tab = category == Category::AB ? Layout::TabAB : Layout::TabBC;
    // Covers the border's top row under the tab but leaves a pixel at each side for the tab's own
    // edges. The sky starts with this same colour, so no seam shows.
    p.fillRect(QRect(tab.left() + 1, Layout::Card.top(), tab.width() - 2, 1), Theme::CardTop);
}

void scene(QPainter& p, Category category, int frame, bool withVehicle) {
    const QPainterPath path = outline(category);
    p.save();
    // Intersecting keeps whatever clip the painter already has. The restore below lifts this one
    // again before border() runs, as it would cut off the outer half of the line.
    p.setClipPath(path, Qt::IntersectClip);
    sky(p);
    // Near things move more than far ones while the vehicle pulls away.
    skyline(p, -1.0 * frame);
    // The trees come next and cover the foot of the post.
    sign(p, QPointF(388 - 4 * frame, RoadTop - 2));
    trees(p, -2.0 * frame);
    road(p, -6.0 * frame);
    if (withVehicle) {
        VehicleArt::Pose pose;
        pose.running = frame > 0;
        pose.wheelTurn = 24.0 * frame;
        pose.lift = frame;
        // The vehicle gains 3 pixels a frame while the road slides back 6, so it moves 9 against
        // the road; at frame 2 it stands at x = 218.
        const qreal x = 212 + 3 * frame;
        if (category == Category::AB)
            VehicleArt::car(p, QPointF(x, 286), pose);
        else
            VehicleArt::lorry(p, QPointF(x, 288), pose);
    }
    p.restore();
    border(p, path, category);
}

} // namespace

void paint(QPainter& p, Category category, int frame) {
    scene(p, category, frame, true);
}

void paintEmpty(QPainter& p, Category category) {
    // Frame 0 makes the scenery match that of the vehicle at rest.
    scene(p, category, 0, false);
}

} // namespace RoadScene
