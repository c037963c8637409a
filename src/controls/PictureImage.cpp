#include "controls/PictureImage.h"

#include "controls/PNGPicture.h"

QImage ToImage(const TPNGPicture& picture) {
    if (picture.isEmpty())
        return {};
    const int width = picture.width();
    const int height = picture.height();
    const bool alpha = picture.hasAlpha();
    QImage image(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* rgb = picture.rgbRow(y);
        if (const uint8_t* alphaRow = alpha ? picture.alphaRow(y) : nullptr) {
            for (int x = 0; x < width; ++x, rgb += 3)
                line[x] = qPremultiply(qRgba(rgb[0], rgb[1], rgb[2], alphaRow[x]));
        } else {
            for (int x = 0; x < width; ++x, rgb += 3)
                line[x] = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
    }
    return image;
}
