#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

/// Small outline icons of the menu's buttons, drawn with one pen into a square box.
namespace LineIcons {

void globe(QPainter& p, const QRectF& box, const QColor& colour);
void sealedDocument(QPainter& p, const QRectF& box, const QColor& colour, const QColor& seal);
void book(QPainter& p, const QRectF& box, const QColor& colour);
void chain(QPainter& p, const QRectF& box, const QColor& colour);
/// A warning triangle with an exclamation mark: the rules have changed.
void warning(QPainter& p, const QRectF& box, const QColor& colour);
/// A pair of scales: responsibility before the law.
void scales(QPainter& p, const QRectF& box, const QColor& colour);
/// A door with an arrow leaving through it.
void leave(QPainter& p, const QRectF& box, const QColor& colour);
void cross(QPainter& p, const QRectF& box, const QColor& colour, qreal width);
void info(QPainter& p, const QRectF& box, const QColor& colour);

} // namespace LineIcons
