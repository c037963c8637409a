/*
 * Checks that ShapeMap::parse() turns a binary region block into a list of rectangles, or gives no
 * value when the block is malformed. Blocks are built in memory, and QTest feeds them row by row
 * from each _data() function to the test of the same name. A block is a 32-byte header of eight
 * little-endian words, starting with header size, type, rectangle count and array size, followed
 * by 16 bytes a rectangle.
 */
#include "startup/RegionBlock.h"
#include "startup/ShapeMap.h"

#include <QTest>

using Rects = QList<QRect>;

class ShapeMapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
};

void ShapeMapTest::parses_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<Rects>("rects");

    // The block stores left, top, right and bottom, while QRect takes a width and a height: {2, 5,
    // 8, 20} becomes 8 - 2 = 6 wide and 20 - 5 = 15 high.
    QTest::newRow("two rectangles") << RegionBlock({{0, 0, 10, 5}, {2, 5, 8, 20}})
                                    << Rects{QRect(0, 0, 10, 5), QRect(2, 5, 6, 15)};
    QTest::newRow("one rectangle covering the window")
        << RegionBlock({{0, 0, 738, 498}}) << Rects{QRect(0, 0, 738, 498)};
    QTest::newRow("no rectangles") << RegionBlock({}) << Rects{};
    // An array size of 0 is accepted and the count alone decides; any other value has to match the
    // count, as the refused size of 20 below shows.
    QTest::newRow("array size left at 0")
        << LittleEndianWords({32, 1, 1, 0, 0, 0, 0, 0, 3, 4, 7, 9}) << Rects{QRect(3, 4, 4, 5)};
    QTest::newRow("bytes after the last rectangle are ignored")
        << RegionBlock({{1, 2, 3, 4}}) + QByteArray("trailing") << Rects{QRect(1, 2, 2, 2)};
    QTest::newRow("bounding rectangle is not trusted")
        << LittleEndianWords({32, 1, 1, 16, 0, 0, 1, 1, 100, 200, 300, 400})
        << Rects{QRect(100, 200, 200, 200)};
    QTest::newRow("negative coordinates") << RegionBlock({{-5, -6, 5, 6}}) << Rects{QRect(-5, -6, 10, 12)};
    QTest::newRow("inverted rectangle is put right")
        << RegionBlock({{10, 20, 0, 0}}) << Rects{QRect(0, 0, 10, 20)};
    QTest::newRow("empty rectangles are left out")
        << RegionBlock({{5, 5, 5, 10}, {0, 7, 3, 7}, {1, 1, 2, 2}}) << Rects{QRect(1, 1, 1, 1)};
    {
        // Far beyond any screen; pulled in so that widths still fit an int.
        const qint64 lo = -2147483648LL, hi = 2147483647LL, limit = 1 << 24;
        // Each edge is pulled in to ±16777216, so the width is 33554432. Unclamped, hi - lo would
        // be 4294967295, which no int holds.
        QTest::newRow("coordinates at the 32-bit limits")
            << RegionBlock({{lo, lo, hi, hi}}) << Rects{QRect(-limit, -limit, 2 * limit, 2 * limit)};
    }
    {
        // The zero bytes make every rectangle but the last empty, so those are dropped. The single
        // one left proves that parsing reached the very end of the block.
        const qint64 count = (ShapeMap::MaxBlockSize - 32) / 16;
        QByteArray block = LittleEndianWords({32, 1, count, 16 * count, 0, 0, 0, 0});
        block.append(QByteArray(16 * count - 16, '\0'));
        block.append(LittleEndianWords({0, 0, 2, 2}));
        QTest::newRow("the largest block taken") << block << Rects{QRect(0, 0, 2, 2)};
    }
}

void ShapeMapTest::parses() {
    QFETCH(QByteArray, block);
    QFETCH(Rects, rects);

    const std::optional<QVector<QRect>> parsed = ShapeMap::parse(block);
    // An empty list is a valid result and differs from no value, so this is checked before the
    // optional is dereferenced.
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, rects);
}

void ShapeMapTest::refuses_data() {
    QTest::addColumn<QByteArray>("block");

    // 32 + 2 × 16 = 64 bytes. The rows below cut it to 31, 48 and 63 bytes while its header still
    // counts two rectangles.
    const QByteArray good = RegionBlock({{0, 0, 10, 5}, {2, 5, 8, 20}});
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("header cut short") << good.left(31);
    QTest::newRow("header size 40") << LittleEndianWords({40, 1, 1, 16, 0, 0, 1, 1, 0, 0, 1, 1});
    QTest::newRow("header size 0") << LittleEndianWords({0, 1, 1, 16, 0, 0, 1, 1, 0, 0, 1, 1});
    QTest::newRow("type 2") << LittleEndianWords({32, 2, 1, 16, 0, 0, 1, 1, 0, 0, 1, 1});
    QTest::newRow("array size not 16 a rectangle")
        << LittleEndianWords({32, 1, 1, 20, 0, 0, 1, 1, 0, 0, 1, 1});
    QTest::newRow("one rectangle short") << good.left(32 + 16);
    QTest::newRow("cut inside the last rectangle") << good.left(good.size() - 1);
    QTest::newRow("count larger than the file")
        << LittleEndianWords({32, 1, 1000, 0, 0, 0, 1, 1, 0, 0, 1, 1});
    // 32 + 16 × 0x10000001 is 48 in 32-bit arithmetic: exactly this block's length.
    QTest::newRow("count that wraps a 32-bit size")
        << LittleEndianWords({32, 1, 0x10000001, 0, 0, 0, 1, 1, 0, 0, 1, 1});
    // Here 16 × 0x10000001 also wraps to 16, so the array size field would seem to agree with the
    // count.
    QTest::newRow("count and array size that both wrap")
        << LittleEndianWords({32, 1, 0x10000001, 16, 0, 0, 1, 1, 0, 0, 1, 1});
    QTest::newRow("largest count") << LittleEndianWords({32, 1, 0xFFFFFFFF, 0, 0, 0, 1, 1, 0, 0, 1, 1});
    {
        // One rectangle more than the limit allows, with header and length in agreement, so that
        // the size is the only ground for refusal.
        const qint64 count = (ShapeMap::MaxBlockSize - 32) / 16 + 1;
        QByteArray block = LittleEndianWords({32, 1, count, 16 * count, 0, 0, 0, 0});
        block.append(QByteArray(16 * count, '\0'));
        QTest::newRow("larger than the largest block") << block;
    }
}

void ShapeMapTest::refuses() {
    QFETCH(QByteArray, block);
    QVERIFY(!ShapeMap::parse(block).has_value());
}

QTEST_APPLESS_MAIN(ShapeMapTest)
#include "ShapeMap_test.moc"
