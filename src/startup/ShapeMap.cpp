#include "startup/ShapeMap.h"

#include <algorithm>

namespace {

constexpr qint64 HeaderSize = 32;
constexpr qint64 RectSize = 16;
constexpr quint32 RectanglesType = 1;

// Coordinates are pulled into this range so that every width and height fits an int; nothing this far
// out can lie on any screen, so the visible part of the outline does not change.
constexpr qint64 CoordinateLimit = qint64(1) << 24;

quint32 u32At(const QByteArray& block, qint64 offset) {
    // Byte by byte through the checked accessor: the callers have made sure the block is long enough.
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | quint8(block.at(qsizetype(offset) + i));
    return value;
}

int coordinateAt(const QByteArray& block, qint64 offset) {
    const qint64 value = qint32(u32At(block, offset));
    return int(std::clamp(value, -CoordinateLimit, CoordinateLimit));
}

} // namespace

std::optional<QVector<QRect>> ShapeMap::parse(const QByteArray& block) {
    const qint64 size = block.size();
    if (size < HeaderSize || size > MaxBlockSize)
        return std::nullopt;

    const quint32 headerSize = u32At(block, 0);
    const quint32 type = u32At(block, 4);
    const quint32 count = u32At(block, 8);
    const quint32 arraySize = u32At(block, 12);
    // Sizes are worked out in 64 bits: a count near 2^28 would otherwise wrap round to a small number
    // and let a short block pass.
    const qint64 needed = HeaderSize + RectSize * qint64(count);
    if (headerSize != HeaderSize || type != RectanglesType)
        return std::nullopt;
    if (arraySize != 0 && qint64(arraySize) != RectSize * qint64(count))
        return std::nullopt;
    if (size < needed)
        return std::nullopt;

    QVector<QRect> rects;
    rects.reserve(qsizetype(count));
    for (qint64 offset = HeaderSize; offset < needed; offset += RectSize) {
        int left = coordinateAt(block, offset);
        int top = coordinateAt(block, offset + 4);
        int right = coordinateAt(block, offset + 8);
        int bottom = coordinateAt(block, offset + 12);
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
        if (left == right || top == bottom)
            continue;
        rects.append(QRect(left, top, right - left, bottom - top));
    }
    return rects;
}
