#pragma once

#include <QByteArray>
#include <QRect>
#include <QVector>
#include <optional>

/// The window-shape map "Zider.map": a region data block as Windows stores it. A 32-byte header
/// (dwSize 32, iType 1, nCount, nRgnSize 0 or 16 × nCount, a bounding rectangle that nobody trusts) is
/// followed by nCount rectangles of four little-endian signed 32-bit numbers: left, top, right, bottom,
/// the right and bottom edges lying just outside. The window's visible area is their union.
namespace ShapeMap {

inline constexpr char FileName[] = "Zider.map";

/// The largest block taken: a million rectangles, far more than any outline of a window needs.
inline constexpr qint64 MaxBlockSize = 32 + qint64(16) * 1024 * 1024;

/// The rectangles of a valid block, inverted ones put right and empty ones left out; nothing when the
/// header is wrong or the block is shorter than its rectangles. Bytes after the last rectangle are
/// ignored, as the region constructor of Windows ignores them.
std::optional<QVector<QRect>> parse(const QByteArray& block);

} // namespace ShapeMap
