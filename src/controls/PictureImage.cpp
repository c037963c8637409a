#include "controls/PictureImage.h"

#include "controls/PNGPicture.h"

QImage ToImage(const TPNGPicture& picture) {
    if (picture.isEmpty())
        return {};
    const int width = picture.width();
    const int height = picture.height();
    if (!picture.hasAlpha()) {
        // Qt draws red, green, blue rows as they are, nearly as fast as its 32-bit form, so the image
        // is the picture's own pixels: no copy, no fresh memory, only a hold on the pixels.
        using Holder = std::shared_ptr<const void>;
        return QImage(
            picture.rgbRow(0), width, height, qsizetype(picture.rgbStride()), QImage::Format_RGB888,
            [](void* holder) { delete static_cast<Holder*>(holder); }, new Holder(picture.pixelOwner()));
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
