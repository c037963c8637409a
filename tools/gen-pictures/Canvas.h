#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QVector>
#include <functional>

class QPainter;
class WindowShape;

/// What every picture maker shares: blank pictures, cells cut from the background, sheets stacked from
/// cells, fitted text and PNG writing.
namespace Canvas {

/// An opaque truecolour picture; saved as PNG it carries no alpha channel.
QImage opaque(QSize size, const QColor& fill);
/// A fully transparent picture with an alpha channel.
QImage transparent(QSize size);

/// Starts painting with antialiasing for shapes and text.
void prepare(QPainter& p);

/// One look of a control: the background under `place` (window coordinates), with `paint` drawn on it
/// in window coordinates and clipped to the menu's outline.
QImage cell(const QImage& background, const WindowShape& shape, const QRect& place,
            const std::function<void(QPainter&)>& paint);

/// A sheet of `rows` × columns cells (`cells[row][column]`, all of one size) on a picture of `size`;
/// pixels beyond the grid repeat the last row of cells' bottom line.
QImage sheet(const QVector<QVector<QImage>>& cells, QSize size);

/// The largest font not above `font` that fits `text` into `width` pixels: smaller sizes down to
/// `minPixelSize` first, then the narrow face at that size.
QFont fitted(QFont font, const QString& text, int width, int minPixelSize);

/// The largest font not above `font` that fits every one of `texts` into `width` pixels, so that buttons
/// of one kind share one type size.
QFont fittedAll(const QFont& font, const QStringList& texts, int width, int minPixelSize);

/// Draws text with a soft one-pixel shadow below it so that it stays legible on light grounds.
void shadowedText(QPainter& p, const QRectF& box, int flags, const QString& text, const QColor& colour,
                  const QColor& shadow);

/// Writes the picture as PNG; opaque pictures as truecolour, pictures with alpha as truecolour + alpha.
bool save(const QImage& image, const QString& path);

} // namespace Canvas
