#pragma once

#include <QImage>
#include <QString>

/// The colour picture of the shadow window: two cells of the mask's size one above the other, each the
/// real main menu window drawn offscreen in its Russian look, row 1 with category AB chosen and row 2
/// with BC, so that the picture always matches the window. Black wherever the mask is not 0.
namespace CategorySheet {

/// `programFolder` holds Zider.map, which the window reads when it draws itself with the shadow off:
/// its full 738 × 498 picture is what the shadow window shows around the window with the shadow in use.
/// The window draws the pictures the generator was built with.
QImage draw(const QImage& mask, const QString& programFolder);

/// Whether the pictures the window draws (the background and its sheets) in `folder` are byte for byte
/// those the generator was built with.
bool windowPicturesAreBuiltIn(const QString& folder);

} // namespace CategorySheet
