#pragma once

#include <QImage>
#include <QRect>
#include <QVector>

/// The mask of the shadow window, 773 × 542, 8 bits a pixel over a grey-ramp palette (index i is grey
/// level i). 0 where the window shows the menu picture opaque: the window's rectangle, the top of the
/// year ribbon above it and the outer edge of the start button to its right. A soft band to the right
/// and below, the shadow: 70 to 115 next to the shape, rising outwards to 255, with 45-degree ends at
/// the top right and the bottom left, and a few pixels beside the ribbon top and under the start
/// button's edge. 255, fully transparent, everywhere else.
namespace ShadowMask {

/// The opaque parts, in the mask's coordinates.
QVector<QRect> shape();

QImage draw();

} // namespace ShadowMask
