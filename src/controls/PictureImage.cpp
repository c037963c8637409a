#include "controls/PictureImage.h"

#include "controls/PNGPicture.h"

QImage ToImage(const TPNGPicture& picture) {
    if (picture.isEmpty())
        return {};
    const int width = picture.width();
    const int height = picture.height();
    if (!picture.hasAlpha()) {
        // The rows lie one after the other as red, green, blue bytes: Qt's own (vectorised) conversion
        // turns them into the 32-bit form that draws fastest.
        const QImage rgb(picture.rgbRow(0), width, height, qsizetype(width) * 3, QImage::Format_RGB888);
        return rgb.convertToFormat(QImage::Format_RGB32);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uint8_t* rgb = picture.rgbRow(y);
        const uint8_t* alpha = picture.alphaRow(y);
        for (int x = 0; x < width; ++x, rgb += 3)
            line[x] = qPremultiply(qRgba(rgb[0], rgb[1], rgb[2], alpha[x]));
    }
    return image;
}
