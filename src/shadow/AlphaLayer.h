#pragma once

#include "platform/ServerPicture.h"

#include <QList>
#include <QRect>
#include <QtGlobal>
#include <cstdint>
#include <vector>

/// What a layered picture is composed from: a colour picture of 8-bit red, green and blue samples (3
/// bytes a pixel) and an 8-bit mask whose raw values give the transparency, both read over `width` ×
/// `height` pixels from their first row, rows `...Stride` bytes apart.
struct AlphaLayerSource {
    const uint8_t* rgb = nullptr;
    qsizetype rgbStride = 0;
    const uint8_t* mask = nullptr;
    qsizetype maskStride = 0;
    int width = 0;
    int height = 0;
    bool invertMask = false; ///< alpha is 255 − mask value instead of the mask value
};

/// Composes the picture a layered window shows: for every pixel a := the mask value (255 − it when
/// inverted), and blue, green, red := AlphaMulTable[a][colour], alpha := a. Three table look-ups a pixel
/// and no multiplication. `out` gets one 32-bit value 0xAARRGGBB a pixel, which lies in memory as blue,
/// green, red, alpha on a little-endian machine, rows `outStride` bytes apart.
void ComposeAlphaLayer(const AlphaLayerSource& source, uint32_t* out, qsizetype outStride);

/// The pixels of a composed picture that are not fully transparent, as rectangles: the runs of each row,
/// and rows with the same runs joined into one band, in the order of the rows.
QList<QRect> VisiblePixels(const uint32_t* layer, qsizetype stride, int width, int height);

/// A layered picture composed ahead of its window, with the part of it that takes clicks.
struct TComposedLayer {
    int width = 0;
    int height = 0;
    bool invertMask = false;
    std::vector<uint32_t> pixels; ///< ComposeAlphaLayer's values, rows `width` pixels apart
    /// Instead of `pixels`, the same values composed by the build and stored with the program, read in
    /// place: they must lie there for as long as the program runs.
    const uint32_t* storedPixels = nullptr;
    QList<QRect> inputShape;  ///< VisiblePixels of them
    ServerPicture serverCopy; ///< the same pixels in the display's server, where they were sent ahead
    const uint32_t* data() const { return pixels.empty() ? storedPixels : pixels.data(); }
    bool isNull() const { return !data(); }
};

/// Composes `source` and finds its visible pixels, as a layered window would when it is created, so that
/// this can run on another thread before the window exists. Null when there is no memory for it.
TComposedLayer ComposeLayer(const AlphaLayerSource& source);

/// A picture composed by the build and stored with the program (`pixels`, read in place), with its
/// visible pixels, as ComposeLayer gives one composed now: `storedShape` where the build stored them
/// too and they lie inside the picture, which spares reading every pixel; found from the pixels
/// otherwise.
TComposedLayer StoredLayer(const uint32_t* pixels, int width, int height, bool invertMask,
                           const QList<QRect>* storedShape = nullptr);
