/*
 * Paints two vehicles from the side, in coordinates where x = 0 is the middle of the length, y = 0
 * is the road and height is negative. car and lorry move the painter to the ground point, lay down
 * shadow and streaks, draw the body in a nested state raised by the pose's lift, and add the
 * wheels last, back at road level. The glyphs scale the same kind of coordinates to the wanted
 * length and paint one merged outline with the caller's pen and brush.
 */
#include "VehicleArt.h"

#include "Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace VehicleArt {
namespace {

const QColor Tyre{0x14, 0x17, 0x1C};
const QColor Trim{0x26, 0x2B, 0x34};
const QColor Glass{0x1B, 0x2D, 0x4F};
const QColor TailRed{0xD8, 0x3A, 0x44};

// Expects the painter's origin on the road below the middle of the vehicle.
void groundShadow(QPainter& p, qreal length) {
    QRadialGradient g(QPointF(0, 0), length / 2);
    g.setColorAt(0, QColor(0, 0, 0, 120));
    g.setColorAt(0.8, QColor(0, 0, 0, 70));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    // Squashes circle and gradient together: for a length of 204 the circle of radius 110 ends up
    // 220 wide but only 15.4 high.
    p.scale(1, 0.07);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The extra 8 lies beyond the gradient's last, transparent stop, so the shadow fades out
    // before the ellipse ends.
    p.drawEllipse(QPointF(0, 0), length / 2 + 8, length / 2 + 8);
    p.restore();
}

void wheel(QPainter& p, QPointF centre, qreal radius, qreal turn) {
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    p.setBrush(Tyre);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    p.setBrush(QColor(0x2A, 0x2F, 0x37));
    p.drawEllipse(QPointF(0, 0), radius * 0.9, radius * 0.9);
    p.setBrush(Tyre);
    p.drawEllipse(QPointF(0, 0), radius * 0.8, radius * 0.8);

    const qreal rim = radius * 0.64;
    // The highlight sits up and left of the hub and is painted before the rotation, so the light
    // stays in place while the spokes turn.
    QRadialGradient g(QPointF(-rim * 0.3, -rim * 0.4), rim * 1.4);
    g.setColorAt(0, Theme::OffWhite);
    g.setColorAt(0.5, Theme::LightSteel);
    g.setColorAt(1, Theme::Slate);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rim, rim);

    // Five spokes, so that the frames turned by a fraction of 72 degrees read as motion.
    p.rotate(turn);
    p.setBrush(QColor(0x3B, 0x50, 0x6C));
    // What is painted here are the dark gaps; the rim left between them forms the spokes. Five
    // steps of 72 degrees bring the painter round to where it started.
    for (int i = 0; i < 5; ++i) {
        QPainterPath hole;
        hole.moveTo(rim * 0.34, -rim * 0.16);
        hole.lineTo(rim * 0.84, -rim * 0.34);
        hole.quadTo(rim * 0.95, 0, rim * 0.84, rim * 0.34);
        hole.lineTo(rim * 0.34, rim * 0.16);
        hole.closeSubpath();
        p.drawPath(hole);
        p.rotate(72);
    }
    p.setBrush(Theme::Steel);
    p.drawEllipse(QPointF(0, 0), rim * 0.26, rim * 0.26);
    p.setBrush(Theme::LightSteel);
    p.drawEllipse(QPointF(0, 0), rim * 0.1, rim * 0.1);
    p.restore();
}

// rearX is the back of the vehicle; each streak ends a small gap to the left of it. The phase
// wraps every 72 degrees, as the look of the five-spoked wheel does, so streaks and wheels repeat
// together.
void speedLines(QPainter& p, qreal rearX, qreal top, qreal bottom, qreal turn) {
    // The streaks trail the vehicle; their lengths change from frame to frame with the wheel turn.
    const qreal shift = std::fmod(turn, 72.0) / 72.0;
    p.save();
    p.setPen(Qt::NoPen);
    const int count = 4;
    for (int i = 0; i < count; ++i) {
        // Centres each streak in its quarter of the height: for -70 to -22 they lie at -64, -52,
        // -40 and -28.
        const qreal y = top + (bottom - top) * (i + 0.5) / count;
        // Lengths run from 26 to just under 44. At shift 0 they are 26, 32.7, 39.3 and 28, and a
        // growing shift lengthens each until it wraps back to 26.
        const qreal len = 26 + 18 * std::fmod(i * 0.37 + shift, 1.0);
        // Alternates between 10 and 6, so that the streaks do not start in one straight line.
        const qreal gap = 6 + 4 * ((i + 1) % 2);
        QLinearGradient g(QPointF(rearX - gap - len, 0), QPointF(rearX - gap, 0));
        g.setColorAt(0, Theme::withAlpha(Theme::LightSteel, 0));
        g.setColorAt(1, Theme::withAlpha(Theme::LightSteel, 150));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rearX - gap - len, y - 1, len, 2), 1, 1);
    }
    p.restore();
}

// The beam opens from 6 pixels high at the lamp to 26 at its reach and leans slightly down towards
// the road. Pen and brush are left changed, so callers set their own before drawing on.
void headlightBeam(QPainter& p, QPointF lamp, qreal reach) {
    QPainterPath beam;
    beam.moveTo(lamp + QPointF(0, -3));
    beam.lineTo(lamp + QPointF(reach, -10));
    beam.lineTo(lamp + QPointF(reach, 16));
    beam.lineTo(lamp + QPointF(0, 3));
    beam.closeSubpath();
    QLinearGradient g(lamp, lamp + QPointF(reach, 0));
    g.setColorAt(0, Theme::withAlpha(Theme::AmberLit, 90));
    g.setColorAt(1, Theme::withAlpha(Theme::AmberLit, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(beam);
}

/// Fills the wheel arches cut out of a body with the dark of the wheel wells.
void wheelWells(QPainter& p, const QPainterPath& body, std::initializer_list<QPointF> wheels, qreal radius) {
    p.save();
    // `body` has to be the outline before the arches are cut out: the clip then lets the dark
    // circles fill the arches but keeps them from spilling below the bodywork. With the cut
    // outline nothing would be left to fill.
    p.setClipPath(body, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0E, 0x10, 0x14));
    for (const QPointF& w : wheels)
        p.drawEllipse(w, radius, radius);
    p.restore();
}

// The stops follow the painter's y coordinate, not the shape being filled. For the car's -78 to
// -14 the middle colour falls at about -49, close to the shoulder line.
QLinearGradient paintGradient(qreal top, qreal bottom, const QColor& light, const QColor& mid,
                              const QColor& dark) {
    QLinearGradient g(QPointF(0, top), QPointF(0, bottom));
    g.setColorAt(0, light);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, dark);
    return g;
}

// One closed outline, from the lower rear corner over the roof to the front and back along the
// sill at y = -14. It has no wheel arches: car and carGlyph each subtract their own, so a change
// here alters both the picture and the silhouette.
QPainterPath carBody() {
    QPainterPath body;
    body.moveTo(-98, -20);
    body.lineTo(-99, -40);
    body.cubicTo(-98, -48, -92, -50, -84, -51);
    body.lineTo(-54, -53);
    body.cubicTo(-42, -68, -30, -77, -12, -78);
    body.lineTo(20, -78);
    body.cubicTo(34, -78, 44, -70, 60, -55);
    body.lineTo(88, -50);
    body.cubicTo(98, -48, 102, -42, 102, -34);
    body.lineTo(102, -22);
    body.cubicTo(102, -16, 99, -14, 93, -14);
    body.lineTo(-92, -14);
    body.cubicTo(-97, -14, -98, -16, -98, -20);
    body.closeSubpath();
    return body;
}

} // namespace

void car(QPainter& p, QPointF ground, const Pose& pose) {
    const qreal r = 17;
    // Centres one radius above the road, so the tyres touch y = 0.
    const QPointF rear(-62, -r), front(64, -r);
    p.save();
    p.translate(ground);
    groundShadow(p, 204);
    if (pose.running)
        speedLines(p, -100, -70, -22, pose.wheelTurn);

    // A second saved state for the body alone: lift raises everything up to the matching restore,
    // while shadow, streaks and wheels stay on the road.
    p.save();
    p.translate(0, -pose.lift);
    // Drawn before the body, which covers the beam's start, and inside the raised state so that it
    // moves with the lamp.
    headlightBeam(p, QPointF(101, -38), 60);

    QPainterPath arches;
    // Adding lift undoes the raise, so the arches stay around the wheels. With lift 2 the centre
    // is -15 in body coordinates, which is -17 above the road, exactly where the wheel is drawn.
    arches.addEllipse(rear + QPointF(0, pose.lift), r + 4, r + 4);
    arches.addEllipse(front + QPointF(0, pose.lift), r + 4, r + 4);
    const QPainterPath body = carBody().subtracted(arches);

    p.setPen(QPen(QColor(0x8A, 0x5C, 0x08), 1.2));
    p.setBrush(paintGradient(-78, -14, Theme::AmberLit, Theme::Amber, Theme::AmberDeep));
    p.drawPath(body);
    wheelWells(p, carBody(), {rear + QPointF(0, pose.lift), front + QPointF(0, pose.lift)}, r + 4);

    // Lower trim and bumpers.
    p.setPen(Qt::NoPen);
    p.setBrush(Trim);
    // Intersecting with the cut body shapes the trim: of the band from -24 to -12 only the part
    // down to the sill at -14 remains, and none of it crosses the wheel arches.
    p.drawPath(body.intersected([] {
        QPainterPath band;
        band.addRect(-110, -24, 220, 12);
        return band;
    }()));

    // Shoulder highlight and the door seams.
    p.setPen(QPen(Theme::withAlpha(Theme::OffWhite, 150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-92, -47), QPointF(92, -45));
    p.setPen(QPen(QColor(0x9A, 0x66, 0x0A, 200), 1));
    p.drawLine(QPointF(2, -54), QPointF(2, -24));
    p.drawLine(QPointF(50, -54), QPointF(52, -26));
    p.drawLine(QPointF(-44, -53), QPointF(-42, -26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5C, 0x08));
    p.drawRoundedRect(QRectF(-10, -43, 9, 2.4), 1, 1);
    p.drawRoundedRect(QRectF(38, -43, 9, 2.4), 1, 1);

    // Windows with a pillar between them and a light reflection.
    QPainterPath glass;
    glass.moveTo(-47, -55);
    glass.cubicTo(-37, -67, -28, -73, -12, -73);
    glass.lineTo(19, -73);
    glass.cubicTo(30, -73, 39, -66, 52, -56);
    glass.closeSubpath();
    QLinearGradient gg(QPointF(0, -73), QPointF(0, -55));
    gg.setColorAt(0, QColor(0x3E, 0x5E, 0x88));
    gg.setColorAt(1, Glass);
    p.setBrush(gg);
    p.drawPath(glass);
    p.setBrush(QColor(0xC9, 0x8A, 0x12));
    // The pillar is painted over a single pane, which splits it into a front and a rear window.
    p.drawRect(QRectF(0, -74, 5, 20));
    p.setBrush(Theme::withAlpha(Theme::OffWhite, 60));
    QPainterPath glint;
    glint.moveTo(20, -72);
    glint.lineTo(30, -72);
    glint.lineTo(16, -56);
    glint.lineTo(8, -56);
    glint.closeSubpath();
    p.drawPath(glint);

    // Mirror, lamps.
    p.setBrush(QColor(0xC9, 0x8A, 0x12));
    p.drawRoundedRect(QRectF(50, -58, 8, 5), 2, 2);
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRoundedRect(QRectF(94, -42, 8, 6), 2, 2);
    p.setBrush(TailRed);
    p.drawRoundedRect(QRectF(-99, -46, 5, 9), 1.5, 1.5);
    p.restore();

    // Wheels come after the body and at road level. With radius 17 in an arch of 21, a dark ring 4
    // pixels wide stays visible around each tyre, whatever the lift.
    wheel(p, rear, r, pose.wheelTurn);
    wheel(p, front, r, pose.wheelTurn);
    p.restore();
}

// Follows the same order as car: ground effects, raised body, then wheels at road level. Only the
// front wheel has an arch cut for it; the rear pair stands under a mudguard instead.
void lorry(QPainter& p, QPointF ground, const Pose& pose) {
    const qreal r = 19;
    const QPointF frontWheel(104, -r), rearA(-56, -r), rearB(-98, -r);
    p.save();
    p.translate(ground);
    groundShadow(p, 284);
    if (pose.running)
        speedLines(p, -142, -104, -30, pose.wheelTurn);

    p.save();
    p.translate(0, -pose.lift);
    headlightBeam(p, QPointF(140, -38), 50);

    // Chassis under everything.
    p.setPen(Qt::NoPen);
    p.setBrush(Trim);
    // Painted first so that box and cab cover its upper part: the box ends at y = -30, which
    // leaves the chassis visible from there to -24.
    p.drawRoundedRect(QRectF(-136, -34, 270, 10), 2, 2);

    // Cargo box with ribs and an amber band.
    const QRectF box(-142, -114, 196, 84);
    QLinearGradient bg(box.topLeft(), box.bottomLeft());
    bg.setColorAt(0, Theme::OffWhite);
    bg.setColorAt(1, Theme::LightSteel);
    p.setPen(QPen(Theme::Slate, 1.2));
    p.setBrush(bg);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QPen(Theme::withAlpha(Theme::Slate, 90), 1));
    // Ribs stand at -118, -94 and so on to 26; the next, at 50, would come within 6 pixels of the
    // box's right edge at 54 and is left out.
    for (qreal x = box.left() + 24; x < box.right() - 6; x += 24)
        p.drawLine(QPointF(x, box.top() + 4), QPointF(x, box.bottom() - 4));
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::Amber);
    // Inset by one pixel on each side so that the box's outline stays visible.
    p.drawRect(QRectF(box.left() + 1, box.bottom() - 24, box.width() - 2, 7));
    p.setBrush(Theme::withAlpha(Theme::OffWhite, 160));
    p.drawRect(QRectF(box.left() + 2, box.top() + 2, box.width() - 4, 3));

    // Cab.
    QPainterPath cab;
    cab.moveTo(60, -26);
    cab.lineTo(60, -112);
    cab.cubicTo(60, -117, 63, -120, 68, -120);
    cab.lineTo(112, -120);
    cab.cubicTo(120, -120, 124, -116, 126, -108);
    cab.lineTo(136, -70);
    cab.cubicTo(140, -66, 142, -60, 142, -52);
    cab.lineTo(142, -30);
    cab.cubicTo(142, -27, 140, -26, 137, -26);
    cab.closeSubpath();
    QPainterPath arch;
    // As in car, lift is added back so that the arch stays centred on the wheel rather than rising
    // with the cab.
    arch.addEllipse(frontWheel + QPointF(0, pose.lift), r + 4, r + 4);
    p.setPen(QPen(QColor(0x8A, 0x5C, 0x08), 1.2));
    p.setBrush(paintGradient(-120, -26, Theme::AmberLit, Theme::Amber, Theme::AmberDeep));
    p.drawPath(cab.subtracted(arch));
    wheelWells(p, cab, {frontWheel + QPointF(0, pose.lift)}, r + 4);

    QPainterPath window;
    window.moveTo(92, -112);
    window.lineTo(116, -112);
    window.cubicTo(119, -112, 121, -110, 122, -107);
    window.lineTo(131, -74);
    window.lineTo(92, -74);
    window.closeSubpath();
    QLinearGradient wg(QPointF(0, -112), QPointF(0, -74));
    wg.setColorAt(0, QColor(0x3E, 0x5E, 0x88));
    wg.setColorAt(1, Glass);
    p.setPen(Qt::NoPen);
    p.setBrush(wg);
    p.drawPath(window);
    p.setBrush(Theme::withAlpha(Theme::OffWhite, 60));
    QPainterPath glint;
    glint.moveTo(108, -111);
    glint.lineTo(116, -111);
    glint.lineTo(104, -76);
    glint.lineTo(97, -76);
    glint.closeSubpath();
    p.drawPath(glint);

    p.setPen(QPen(QColor(0x9A, 0x66, 0x0A, 210), 1));
    // Without this the door outline would be filled with the last brush and hide the window.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(68, -114, 62, 80), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x5C, 0x08));
    p.drawRoundedRect(QRectF(74, -66, 10, 2.6), 1, 1);
    p.drawRoundedRect(QRectF(84, -102, 4, 16), 1.5, 1.5);
    p.setBrush(Trim);
    p.drawRoundedRect(QRectF(120, -36, 24, 10), 2, 2);
    p.setBrush(QColor(0xFF, 0xF4, 0xD6));
    p.drawRoundedRect(QRectF(134, -46, 8, 7), 2, 2);
    p.setBrush(TailRed);
    p.drawRoundedRect(QRectF(-143, -44, 5, 10), 1.5, 1.5);

    // Mudguards over the rear pair.
    p.setBrush(Trim);
    QPainterPath guard;
    guard.moveTo(-124, -28);
    // The curve rises three quarters of the way to its control points, to y = -43, which clears
    // the tyre tops at -38 by 5 when lift is 0. Its ends at -124 and -30 enclose both tyres, which
    // span -117 to -37.
    guard.cubicTo(-124, -48, -30, -48, -30, -28);
    guard.closeSubpath();
    p.drawPath(guard);
    p.restore();

    wheel(p, rearB, r, pose.wheelTurn);
    wheel(p, rearA, r, pose.wheelTurn);
    wheel(p, frontWheel, r, pose.wheelTurn);
    p.restore();
}

void carGlyph(QPainter& p, QPointF centre, qreal length) {
    // The 204 is the length that car gives its shadow, so a length of 51 scales everything by
    // 0.25.
    const qreal s = length / 204;
    p.save();
    // The body spans -78 to -14, so its middle at -46 lands on `centre`; the wheels hang below
    // that.
    p.translate(centre + QPointF(0, 46 * s));
    p.scale(s, s);
    QPainterPath wheels;
    wheels.addEllipse(QPointF(-62, -17), 19, 19);
    wheels.addEllipse(QPointF(64, -17), 19, 19);
    QPainterPath arches;
    // Arches 8 units larger than the wheels leave a clear gap that keeps the wheels readable at
    // small sizes: 2 pixels at length 51.
    arches.addEllipse(QPointF(-62, -17), 27, 27);
    arches.addEllipse(QPointF(64, -17), 27, 27);
    // Merged into one path and drawn once, so a translucent brush gives an even tone without
    // darker overlaps.
    p.drawPath(carBody().subtracted(arches).united(wheels));
    p.restore();
}

void lorryGlyph(QPainter& p, QPointF centre, qreal length) {
    const qreal s = length / 286;
    p.save();
    // The shape reaches from -120 to about the road, so its middle at -60 lands on `centre`.
    p.translate(centre + QPointF(0, 60 * s));
    p.scale(s, s);
    QPainterPath box, cab, chassis;
    box.addRoundedRect(QRectF(-142, -114, 192, 84), 6, 6);
    cab.addRoundedRect(QRectF(62, -120, 80, 94), 12, 12);
    chassis.addRect(QRectF(-136, -36, 270, 10));
    // The box ends at x = 50 and the cab starts at 62; only the chassis bridges that gap.
    const QPainterPath shape = box.united(cab).united(chassis);
    QPainterPath cut;
    for (qreal x : {-98.0, -52.0, 104.0})
        cut.addEllipse(QPointF(x, -19), 28, 28);
    // The rear centres are 46 apart, so two wheels of radius 20 keep 6 units between them.
    QPainterPath wheels;
    for (qreal x : {-98.0, -52.0, 104.0})
        wheels.addEllipse(QPointF(x, -19), 20, 20);
    p.drawPath(shape.subtracted(cut).united(wheels));
    p.restore();
}

} // namespace VehicleArt
