#pragma once

#include "controls/PNGPicture.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

/// The main window's pictures (and the shadow's colour picture) as they are stored with the program:
/// already decoded, so that showing them costs no decoding and no fresh memory; the pictures are read
/// where they lie. The PNG files in
/// assets/ stay their source; the build packs them (tools/pack-pictures) with the same decoder the menu
/// would use, so the pixels are the ones the PNGs decode to.
///
/// Layout, all numbers unsigned 32-bit little-endian:
///   "TVPX", version (1), count; then `count` entries of 48 bytes: the name (ASCII, up to 31 bytes,
///   zero-padded to 32), width, height, offset of the pixels from the start of the pack, 0;
///   then the pixels of each picture: rows of 3 × width bytes (red, green, blue), top down.
namespace PixelPack {

struct Picture {
    QString name;
    TPNGPicture picture; ///< Truecolour without alpha.
};

/// The pack of these pictures; empty when one of them cannot be stored (a name too long, a picture
/// empty or with alpha).
QByteArray build(const std::vector<Picture>& pictures);

/// The picture of that name in the pack at `data`, read in place, or an empty picture when the pack has
/// none or is damaged. The pack must stay for as long as the program runs.
TPNGPicture find(const uint8_t* data, size_t size, const QString& name);

/// The picture of that name in the pack the program stores (the resource ":/pixels/menu.pixels"), read
/// in place; empty when the program stores none of that name. For any thread.
TPNGPicture stored(const QString& name);

} // namespace PixelPack
