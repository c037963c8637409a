#pragma once

#include <QImage>

class WindowShape;

/// The background picture of the menu, 738 × 498, truecolour.
namespace BackgroundArt {

/// The ground that every cell is cut from: everything the buttons sit on, but no button.
QImage base(const WindowShape& shape);

/// The stored background: the base with the start button's resting look, whose outer edge shows to the
/// right of the window.
QImage withStartButton(const QImage& base, const WindowShape& shape);

} // namespace BackgroundArt
