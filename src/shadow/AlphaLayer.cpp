#include "shadow/AlphaLayer.h"

#include "platform/Memory.h"
#include "shadow/AlphaMulTable.h"

#include <algorithm>
#include <new>

namespace {

/// One row's runs of pixels with alpha above 0, as pairs of first and past-the-last column.
QList<QPair<int, int>> VisibleRuns(const uint32_t* row, int width) {
    QList<QPair<int, int>> runs;
    int x = 0;
    while (x < width) {
        // Skips the gap, then walks the run; a gap that reaches the row's end leaves x equal to
        // start, and nothing is added.
        while (x < width && (row[x] >> 24) == 0)
            ++x;
        const int start = x;
        while (x < width && (row[x] >> 24) != 0)
            ++x;
        if (x > start)
            runs.append({start, x});
    }
    return runs;
}

const uint32_t* RowAt(const uint32_t* first, qsizetype stride, int y) {
    // The stride counts bytes, so the pointer steps as bytes before it is a pixel pointer again.
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(first) + y * stride);
}

} // namespace

void ComposeAlphaLayer(const AlphaLayerSource& source, uint32_t* out, qsizetype outStride) {
    // 255 − m and m xor 255 are the same byte.
    const uint8_t flip = source.invertMask ? 0xFF : 0x00;
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* colour = source.rgb + y * source.rgbStride;
        const uint8_t* mask = source.mask + y * source.maskStride;
        auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + y * outStride);
        for (int x = 0; x < source.width; ++x, colour += 3) {
            // Inverted, a mask value of 127 gives alpha 128, and a red of 200 then becomes 128 ×
            // 200 >> 8 = 100.
            const uint8_t alpha = mask[x] ^ flip;
            const std::array<uint8_t, 256>& times = AlphaMulTable[alpha];
            line[x] = uint32_t(alpha) << 24 | uint32_t(times[colour[0]]) << 16 |
                      uint32_t(times[colour[1]]) << 8 | times[colour[2]];
        }
    }
}

QList<QRect> VisiblePixels(const uint32_t* layer, qsizetype stride, int width, int height) {
    QList<QRect> rects;
    if (height <= 0)
        return rects;
    int top = 0;
    QList<QPair<int, int>> band = VisibleRuns(layer, width);
    // Goes one step past the last row, where the runs stay empty, so that the last band is written
    // out too. If rows 0 to 2 share the run {2, 5} and row 3 differs, y = 3 appends QRect(2, 0, 3,
    // 3).
    for (int y = 1; y <= height; ++y) {
        QList<QPair<int, int>> runs;
        if (y < height) {
            runs = VisibleRuns(RowAt(layer, stride, y), width);
            if (runs == band)
                continue;
        }
        for (const auto& [left, right] : band)
            rects.append(QRect(left, top, right - left, y - top));
        band = std::move(runs);
        top = y;
    }
    return rects;
}

TComposedLayer ComposeLayer(const AlphaLayerSource& source) {
    TComposedLayer layer;
    if (source.width <= 0 || source.height <= 0)
        return layer;
    try {
        const size_t count = size_t(source.width) * size_t(source.height);
        // 1.6 MB of fresh pages for the shadow: made at once, not with a fault apiece as they are filled.
        layer.pixels.reserve(count);
        Memory::MapIn(layer.pixels.data(), count * sizeof(uint32_t), true);
        // Stays within the reserved capacity, so the vector keeps the block just mapped in.
        layer.pixels.resize(count);
    } catch (const std::bad_alloc&) {
        // Still without pixels, so isNull() tells the caller of the failure.
        return layer;
    }
    const qsizetype stride = qsizetype(source.width) * qsizetype(sizeof(uint32_t));
    ComposeAlphaLayer(source, layer.pixels.data(), stride);
    layer.width = source.width;
    layer.height = source.height;
    layer.invertMask = source.invertMask;
    layer.inputShape = VisiblePixels(layer.pixels.data(), stride, source.width, source.height);
    return layer;
}

TComposedLayer StoredLayer(const uint32_t* pixels, int width, int height, bool invertMask,
                           const QList<QRect>* storedShape) {
    TComposedLayer layer;
    if (!pixels || width <= 0 || height <= 0)
        return layer;
    layer.storedPixels = pixels;
    layer.width = width;
    layer.height = height;
    layer.invertMask = invertMask;
    const QRect picture(0, 0, width, height);
    if (storedShape && !storedShape->isEmpty() &&
        std::all_of(storedShape->cbegin(), storedShape->cend(),
                    [&picture](const QRect& part) { return picture.contains(part); }))
        layer.inputShape = *storedShape;
    else
        layer.inputShape =
            VisiblePixels(pixels, qsizetype(width) * qsizetype(sizeof(uint32_t)), width, height);
    return layer;
}
