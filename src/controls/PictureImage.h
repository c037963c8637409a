#pragma once

#include <QImage>

class TPNGPicture;

/// Converts a cell picture for drawing: premultiplied ARGB when the picture has an alpha channel,
/// opaque RGB32 (cheaper to draw) when it has none, a null image when it is empty.
QImage ToImage(const TPNGPicture& picture);
