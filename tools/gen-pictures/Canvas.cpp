/*
 * Makes blank images, cuts control cells out of the background, stacks them into sheets and sizes
 * text to fit. Painting starts on a blank image or a background copy with the hints that prepare
 * sets; cell does those steps itself and hands the ready painter to a callback. No state is kept
 * between calls.
 */
#include "Canvas.h"

#include "PngWriter.h"

#include "Theme.h"
#include "WindowShape.h"
#include "menu/MenuLayout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace Canvas {

QImage opaque(QSize size, const QColor& fill) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QImage cell(const QImage& background, const WindowShape& shape, const QRect& place,
            const std::function<void(QPainter&)>& paint) {
    QImage image = background.copy(Layout::onBackground(place));
    QPainter p(&image);
    prepare(p);
    // From here the painter takes window coordinates: with a place at (100, 50), a point drawn
    // there lands on pixel (0, 0). The clip below is given in the same coordinates, so it has to
    // follow this shift.
    p.translate(-place.topLeft());
    p.setClipRegion(shape.region().translated(-Layout::Margin, -Layout::Margin));
    paint(p);
    return image;
}

QImage sheet(const QVector<QVector<QImage>>& cells, QSize size) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(Theme::Outside);
    // The first row must exist and hold a cell, because that cell sets the grid step for all the
    // others.
    const QSize cellSize = cells.first().first().size();
    QPainter p(&out);
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            p.drawImage(c * cellSize.width(), r * cellSize.height(), cells[r][c]);
    const int gridHeight = int(cells.size()) * cellSize.height();
    for (int y = gridHeight; y < size.height(); ++y)
        p.drawImage(QPoint(0, y), out.copy(0, gridHeight - 1, size.width(), 1));
    return out;
}

QFont fitted(QFont font, const QString& text, int width, int minPixelSize) {
    for (;;) {
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            return font;
        // From size 13 with a minimum of 11 the tries are 13, 12, 11, then the narrow face at 11.
        // That last font is returned even when the text is still too wide.
        if (font.pixelSize() > minPixelSize) {
            font.setPixelSize(font.pixelSize() - 1);
            continue;
        }
        if (font.family() != QStringLiteral("Liberation Sans Narrow")) {
            font = Theme::font(font.pixelSize(), QFont::Weight(font.weight()), Theme::Face::Narrow);
            continue;
        }
        return font;
    }
}

QFont fittedAll(const QFont& font, const QStringList& texts, int width, int minPixelSize) {
    QFont f = font;
    // Each text starts from the font the earlier ones needed, so the result only gets smaller or
    // narrower.
    for (const QString& text : texts) {
        const QFont g = fitted(f, text, width, minPixelSize);
        if (g.family() != f.family() || g.pixelSize() < f.pixelSize())
            f = g;
    }
    return f;
}

void shadowedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& colour,
                  const QColor& shadow) {
    p.setPen(shadow);
    p.drawText(box.translated(0, 1), flags, text);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

bool save(const QImage& image, const QString& path) {
    return WriteFastPng(image, path);
}

} // namespace Canvas
