/*
 * Draws line icons from simple strokes in a shared 24 × 24 grid. Each icon calls begin, which
 * saves the painter and sets up scale, pen and empty brush, then draws in grid units and ends with
 * restore. That pairing is what keeps the caller's transform, pen and brush intact, so an early
 * return between the two would leak the icon's settings. The box may lie anywhere and have any
 * size above zero.
 */
#include "LineIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace LineIcons {
namespace {

/// Maps the 24 × 24 design grid of every icon onto the box.
void begin(QPainter& p, const QRectF& box, const QColor& colour, qreal width = 1.7) {
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 24, box.height() / 24);
    // The pen is scaled along with the grid, so its width is divided by the scale first. A width
    // of 2 in a box 10 pixels wide becomes 4.8 grid units, which the scale of 10/24 turns back
    // into 2. Only the box's width counts here, so strokes are even only in a square box.
    QPen pen(colour, width * 24 / box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

} // namespace

void globe(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.drawEllipse(QPointF(12, 12), 4.3, 10);
    p.drawLine(QPointF(2, 12), QPointF(22, 12));
    QPainterPath lat;
    lat.moveTo(3.6, 7);
    // The curve passes halfway to its control point: the upper one dips to y = 8 and the lower one
    // rises to y = 16. Their ends at 3.6 and 20.4 stay just inside the circle.
    lat.quadTo(12, 9, 20.4, 7);
    lat.moveTo(3.6, 17);
    lat.quadTo(12, 15, 20.4, 17);
    p.drawPath(lat);
    p.restore();
}

void sealedDocument(QPainter& p, const QRectF& box, const QColor& colour, const QColor& seal) {
    begin(p, box, colour);
    QPainterPath page;
    // The page outline is left open between (20.5, 11) and (11, 21.5) to make room for the seal,
    // which has no fill that could hide lines behind it.
    page.moveTo(15, 2.5);
    page.lineTo(5, 2.5);
    page.quadTo(3.5, 2.5, 3.5, 4);
    page.lineTo(3.5, 20);
    page.quadTo(3.5, 21.5, 5, 21.5);
    page.lineTo(11, 21.5);
    page.moveTo(15, 2.5);
    page.lineTo(20.5, 8);
    page.lineTo(20.5, 11);
    page.moveTo(15, 2.5);
    page.lineTo(15, 8);
    page.lineTo(20.5, 8);
    p.drawPath(page);
    p.drawLine(QPointF(7, 9), QPointF(11.5, 9));
    p.drawLine(QPointF(7, 13), QPointF(14, 13));
    p.drawLine(QPointF(7, 17), QPointF(10, 17));
    // Changing a copy of the current pen keeps the scaled width and the round ends that begin
    // worked out; a new pen would lose both.
    QPen pen = p.pen();
    pen.setColor(seal);
    p.setPen(pen);
    p.drawEllipse(QPointF(17, 16), 3.6, 3.6);
    p.drawLine(QPointF(15.2, 19.2), QPointF(14.2, 23));
    p.drawLine(QPointF(18.8, 19.2), QPointF(19.8, 23));
    p.restore();
}

void book(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour);
    QPainterPath pages;
    pages.moveTo(12, 6);
    pages.cubicTo(9, 4, 5, 3.8, 2, 4.5);
    pages.lineTo(2, 19);
    pages.cubicTo(5, 18.3, 9, 18.5, 12, 20.5);
    pages.cubicTo(15, 18.5, 19, 18.3, 22, 19);
    pages.lineTo(22, 4.5);
    pages.cubicTo(19, 3.8, 15, 4, 12, 6);
    // The outline is back at the top of the spine here, so this last stroke draws the spine
    // itself.
    pages.lineTo(12, 20.5);
    p.drawPath(pages);
    p.drawLine(QPointF(5, 9), QPointF(9, 9.8));
    p.drawLine(QPointF(5, 13), QPointF(9, 13.8));
    p.drawLine(QPointF(15, 9.8), QPointF(19, 9));
    p.drawLine(QPointF(15, 13.8), QPointF(19, 13));
    p.restore();
}

void chain(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour, 1.9);
    // The origin moves to the grid's centre before the turn, so the links rotate about the middle.
    // They reach from -11 to 1 and from -1 to 11, and overlap by 2 units; the negative angle lifts
    // the right end.
    p.translate(12, 12);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-11, -4, 12, 8), 4, 4);
    p.drawRoundedRect(QRectF(-1, -4, 12, 8), 4, 4);
    p.restore();
}

void warning(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour, 1.8);
    QPainterPath tri;
    tri.moveTo(12, 2.5);
    tri.lineTo(22, 20.5);
    tri.lineTo(2, 20.5);
    tri.closeSubpath();
    p.drawPath(tri);
    p.drawLine(QPointF(12, 9), QPointF(12, 14));
    // The dot is filled and has no outline, since a stroke would enlarge it by half the pen width.
    // The restore below brings back the caller's pen and brush.
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 17.3), 1.3, 1.3);
    p.restore();
}

void scales(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour, 1.7);
    p.drawLine(QPointF(12, 3), QPointF(12, 20));
    p.drawLine(QPointF(7, 21), QPointF(17, 21));
    p.drawLine(QPointF(4, 6), QPointF(20, 6));
    p.drawLine(QPointF(4, 6), QPointF(1.5, 13));
    p.drawLine(QPointF(4, 6), QPointF(6.5, 13));
    p.drawLine(QPointF(20, 6), QPointF(17.5, 13));
    p.drawLine(QPointF(20, 6), QPointF(22.5, 13));
    QPainterPath pans;
    pans.moveTo(1.5, 13);
    // The curve sags to y = 15, half the way to its control point, and closing it draws the pan's
    // flat rim between the ends of its two cords.
    pans.quadTo(4, 17, 6.5, 13);
    pans.closeSubpath();
    pans.moveTo(17.5, 13);
    pans.quadTo(20, 17, 22.5, 13);
    pans.closeSubpath();
    p.drawPath(pans);
    p.restore();
}

void leave(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour, 1.8);
    QPainterPath door;
    // The door frame is open on the right from y = 7 to y = 17, and the arrow at y = 12 passes
    // through the middle of that gap.
    door.moveTo(13, 7);
    door.lineTo(13, 3);
    door.lineTo(4, 3);
    door.lineTo(4, 21);
    door.lineTo(13, 21);
    door.lineTo(13, 17);
    p.drawPath(door);
    p.drawLine(QPointF(9, 12), QPointF(21, 12));
    p.drawLine(QPointF(17, 8), QPointF(21, 12));
    p.drawLine(QPointF(17, 16), QPointF(21, 12));
    p.restore();
}

void cross(QPainter& p, const QRectF& box, const QColor& colour, qreal width) {
    // The width is meant in the units of the box, not of the grid, so the cross keeps its stroke
    // when the box changes size.
    begin(p, box, colour, width);
    p.drawLine(QPointF(4, 4), QPointF(20, 20));
    p.drawLine(QPointF(20, 4), QPointF(4, 20));
    p.restore();
}

void info(QPainter& p, const QRectF& box, const QColor& colour) {
    begin(p, box, colour, 1.5);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.drawLine(QPointF(12, 10.5), QPointF(12, 17.5));
    // Filled without a pen for the same reason as the dot in warning: its radius stays 1.4 grid
    // units whatever the stroke width.
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(12, 7), 1.4, 1.4);
    p.restore();
}

} // namespace LineIcons
