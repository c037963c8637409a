#pragma once

#include "controls/PNGPicture.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// The main window's pictures (and the shadow's pictures) as they are stored with the program: already
/// decoded, so that showing them costs no decoding and no fresh memory; the pictures are read where they
/// lie. The PNG files in assets/ stay their source; the build packs them (tools/pack-pictures) with the
/// same decoder the menu would use, so the pixels are the ones the PNGs decode to.
///
/// Layout, all numbers unsigned 32-bit little-endian:
///   "TVPX", version (3), count; then `count` entries of 48 bytes: the name (ASCII, up to 31 bytes,
///   zero-padded to 32), width, height, offset of the pixels from the start of the pack, kind;
///   then the pixels of each picture, rows top down: for kind 0 (a colour picture) 3 × width bytes (red,
///   green, blue); for kind 1 (a layer) width 32-bit values 0xAARRGGBB, colour premultiplied by alpha;
///   for kind 2 (a shape) one row of `width` rectangles, each four values: left, top, width, height.
namespace PixelPack {

struct Picture {
    QString name;
    TPNGPicture picture; ///< Truecolour without alpha.
};

/// A picture with alpha, as a layered window shows it: rows of `width` values 0xAARRGGBB.
struct Layer {
    QString name;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

/// Rectangles kept with the pictures, such as the part of a layer that takes clicks, which would
/// otherwise be found anew from its pixels at every start.
struct Shape {
    QString name;
    QList<QRect> rectangles;
};

/// A layer as the pack holds it, read in place; null when there is none.
struct StoredLayer {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool isNull() const { return !pixels; }
};

/// The pack of these pictures, layers and shapes; empty when one of them cannot be stored (a name too
/// long, a picture empty or with alpha, a layer whose pixels do not fill its size, a shape without
/// rectangles or with one that does not lie where a picture may).
QByteArray build(const std::vector<Picture>& pictures, const std::vector<Layer>& layers = {},
                 const std::vector<Shape>& shapes = {});

/// The picture of that name in the pack at `data`, read in place, or an empty picture when the pack has
/// none or is damaged. The pack must stay for as long as the program runs.
TPNGPicture find(const uint8_t* data, size_t size, const QString& name);

/// The picture of that name in the pack the program stores (the resource ":/pixels/menu.pixels"), read
/// in place; empty when the program stores none of that name. For any thread.
TPNGPicture stored(const QString& name);

/// The layer of that name in the pack at `data`, read in place; null when there is none, the pack is
/// damaged, or its pixels do not lie on a 4-byte boundary in memory.
StoredLayer findLayer(const uint8_t* data, size_t size, const QString& name);

/// The layer of that name in the pack the program stores, read in place. For any thread.
StoredLayer storedLayer(const QString& name);

/// The rectangles of the shape of that name in the pack at `data`; none when there is no such shape or
/// the pack is damaged.
std::optional<QList<QRect>> findShape(const uint8_t* data, size_t size, const QString& name);

/// The shape of that name in the pack the program stores. For any thread.
std::optional<QList<QRect>> storedShape(const QString& name);

/// The bytes of the pack the program stores, where they lie; empty when it stores none readable in place.
std::span<const uint8_t> storedBytes();

} // namespace PixelPack
