/*
 * Feeds arbitrary bytes to the shape map parser, holds each accepted block to header, size and
 * coordinate limits, then rebuilds a block from the rectangles and expects the same list back.
 */
#include "fuzz/FuzzCheck.h"
#include "startup/RegionBlock.h"
#include "startup/ShapeMap.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray block = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVector<QRect>> rects = ShapeMap::parse(block);
    if (!rects)
        return 0;

    // Only a block with a full header and every rectangle it announces is taken.
    FUZZ_CHECK(size >= 32);
    // Reading the header straight from the input relies on the size check just before.
    const quint32 count = qFromLittleEndian<quint32>(data + 8);
    FUZZ_CHECK(qFromLittleEndian<quint32>(data) == 32);
    FUZZ_CHECK(qFromLittleEndian<quint32>(data + 4) == 1);
    // Widened before multiplying: in 32 bits a count of 0x10000000 times 16 would wrap to 0 and a
    // short block would pass.
    FUZZ_CHECK(quint64(size) >= 32 + 16 * quint64(count));
    FUZZ_CHECK(quint64(rects->size()) <= count);

    QList<QList<qint64>> again;
    for (const QRect& r : *rects) {
        FUZZ_CHECK(r.width() > 0 && r.height() > 0);
        FUZZ_CHECK(r.left() >= -(1 << 24) && r.right() < (1 << 24));
        FUZZ_CHECK(r.top() >= -(1 << 24) && r.bottom() < (1 << 24));
        // Right and bottom are passed as exclusive edges, while QRect::right() is inclusive: left
        // 2 and width 3 give 5, not 4.
        again.append({r.left(), r.top(), qint64(r.left()) + r.width(), qint64(r.top()) + r.height()});
    }
    // Rectangles written back as a clean block read the same again.
    const std::optional<QVector<QRect>> reread = ShapeMap::parse(RegionBlock(again));
    FUZZ_CHECK(reread.has_value() && *reread == *rects);
    return 0;
}
