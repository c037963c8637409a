/*
 * Copies an opaque RGB888 image straight into the 32-bit image a painter draws on, bypassing the
 * painter's own drawing. DrawOpaqueRgbRows first checks that the painter's state asks for nothing
 * beyond placing whole pixels, then clips the picture and hands each remaining rectangle to
 * ConvertRows. When it returns false, no pixel has been changed.
 */
#include "controls/RgbRows.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <cmath>
#include <cstdint>

namespace {

// For a picture without transparency both modes give the same result: the source replaces what was
// there.
bool Covers(QPainter::CompositionMode mode) {
    return mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source;
}

// With alpha at 255 a pixel has the same 32-bit value in all three formats, premultiplied or not.
bool TakesOpaqueRgb32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

/// Rows of `area` (the target's pixels) from `picture` placed at `at` in the target.
void ConvertRows(QImage& target, const QImage& picture, QPoint at, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // The area must lie inside both images, as nothing is checked here. With the picture at x
        // 10 and the area starting at x 12, reading starts 2 pixels, or 6 bytes, into the row.
        const uchar* from = picture.constScanLine(y - at.y()) + 3 * (area.left() - at.x());
        auto* to = reinterpret_cast<uint32_t*>(target.scanLine(y)) + area.left();
        for (int x = 0; x < area.width(); ++x, from += 3)
            to[x] = 0xFF000000u | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | uint32_t(from[2]);
    }
}

} // namespace

bool DrawOpaqueRgbRows(QPainter& painter, QPoint origin, const QImage& picture) {
    if (picture.format() != QImage::Format_RGB888 || !painter.isActive() || !painter.device() ||
        painter.device()->devType() != QInternal::Image)
        return false;
    auto& target = *static_cast<QImage*>(painter.device());
    const QTransform& transform = painter.deviceTransform();
    // The painter took the image's pixels when it began; writing them must not make a copy of its own.
    if (!TakesOpaqueRgb32(target.format()) || !target.isDetached() || target.devicePixelRatio() != 1.0 ||
        painter.opacity() != 1.0 || !Covers(painter.compositionMode()) ||
        transform.type() > QTransform::TxTranslate || transform.dx() != std::trunc(transform.dx()) ||
        transform.dy() != std::trunc(transform.dy()) ||
        (painter.paintEngine() && !painter.paintEngine()->systemClip().isEmpty()))
        return false;

    const QPoint move(int(transform.dx()), int(transform.dy()));
    const QPoint at = origin + move;
    // Cutting to the target's bounds keeps the row and column arithmetic in ConvertRows inside
    // both images, even when the origin is negative.
    QRegion drawn = QRegion(QRect(at, picture.size())) & target.rect();
    // The clip region comes in the painter's logical coordinates, so it is moved by the same
    // whole-pixel shift as the origin.
    if (painter.hasClipping())
        drawn &= painter.clipRegion().translated(move);
    for (const QRect& area : drawn)
        ConvertRows(target, picture, at, area);
    // Also true when clipping left nothing to draw.
    return true;
}
