#pragma once

#include <QPoint>

class QImage;
class QPainter;

/// Draws an opaque 24-bit RGB picture (QImage::Format_RGB888, how the menu stores its pictures without alpha)
/// at `origin` onto the 32-bit image `painter` paints on, converting its rows on the calling thread. The
/// toolkit's painter hands the conversion of a picture that tall to its own thread pool and waits for the
/// pool: at the start those threads compete with the program's own ones for the processors, and drawing the
/// menu's background into its first frame took several times the conversion's own cost in waiting. Draws
/// only where the result is the painter's own, to the pixel: the painter paints on a 32-bit RGB or ARGB image
/// with full opacity, a composition in which an opaque picture covers what lies below, no transformation
/// but a move by whole pixels, and no clip of the window system's (a paint event's); returns false, having
/// drawn nothing, otherwise.
bool DrawOpaqueRgbRows(QPainter& painter, QPoint origin, const QImage& picture);
