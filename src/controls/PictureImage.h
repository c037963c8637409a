#pragma once

#include <QImage>

class TPNGPicture;

/// A cell picture ready for drawing: premultiplied ARGB (a converted copy) when the picture has an alpha
/// channel, opaque RGB888 over the picture's own pixels when it has none, a null image when it is empty.
QImage ToImage(const TPNGPicture& picture);
