#pragma once

#include <QPointF>

class QPainter;

/// The passenger car and the lorry of the category pictures, seen from the side and facing right.
namespace VehicleArt {

/// How a vehicle is caught: standing, or in one of the frames of its short run.
struct Pose {
    qreal wheelTurn = 0; ///< degrees the wheels have turned
    qreal lift = 0;      ///< pixels the body rides up on its springs
    bool running = false;
};

/// Draws the vehicle with the middle of its length standing on the road's surface at `ground`.
void car(QPainter& p, QPointF ground, const Pose& pose);
void lorry(QPainter& p, QPointF ground, const Pose& pose);

/// Small silhouettes for the category tabs, `length` pixels long, in the painter's brush colour.
void carGlyph(QPainter& p, QPointF centre, qreal length);
void lorryGlyph(QPainter& p, QPointF centre, qreal length);

} // namespace VehicleArt
