#include "shadow/AlphaLayer.h"
#include "shadow/AlphaMulTable.h"

#include <QTest>
#include <QtEndian>
#include <array>
#include <vector>

namespace {

/// The bytes of one composed pixel in memory order: blue, green, red, alpha.
QByteArray MemoryBytes(uint32_t pixel) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(pixel, bytes.data());
    return bytes;
}

} // namespace

class AlphaLayerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void table_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("product");
        // A division by 256, not by 255: full alpha darkens every colour but black by one step.
        QTest::newRow("255 x 255") << 255 << 255 << 254;
        QTest::newRow("255 x 128") << 255 << 128 << 127;
        QTest::newRow("128 x 255") << 128 << 255 << 127;
        QTest::newRow("255 x 1") << 255 << 1 << 0;
        QTest::newRow("127 x 200") << 127 << 200 << 99;
        QTest::newRow("0 x 255") << 0 << 255 << 0;
        QTest::newRow("255 x 0") << 255 << 0 << 0;
        QTest::newRow("16 x 16") << 16 << 16 << 1;
    }

    void table() {
        QFETCH(int, a);
        QFETCH(int, c);
        QFETCH(int, product);
        QCOMPARE(int(AlphaMulTable[a][c]), product);
    }

    void tableIsTheShiftedProductEverywhere() {
        int wrong = 0;
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                wrong += AlphaMulTable[a][c] != (a * c) >> 8;
        QCOMPARE(wrong, 0);
    }

    void compose_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QByteArray>("rgb");    // the colour pixel: red, green, blue
        QTest::addColumn<QByteArray>("memory"); // the composed pixel: blue, green, red, alpha

        QTest::newRow("0 inverted: opaque, one step darker")
            << 0 << true << QByteArray::fromHex("ff8001") << QByteArray::fromHex("007f fe ff");
        QTest::newRow("0 inverted, black stays black")
            << 0 << true << QByteArray::fromHex("000000") << QByteArray::fromHex("000000ff");
        QTest::newRow("255 inverted: transparent, all zero")
            << 255 << true << QByteArray::fromHex("ffffff") << QByteArray::fromHex("00000000");
        QTest::newRow("128 inverted: alpha 127")
            << 128 << true << QByteArray::fromHex("c86432") << QByteArray::fromHex("18 31 63 7f");
        QTest::newRow("255 not inverted: opaque")
            << 255 << false << QByteArray::fromHex("ff8001") << QByteArray::fromHex("007ffeff");
        QTest::newRow("0 not inverted: transparent")
            << 0 << false << QByteArray::fromHex("ff8001") << QByteArray::fromHex("00000000");
        QTest::newRow("128 not inverted: alpha 128")
            << 128 << false << QByteArray::fromHex("c86432") << QByteArray::fromHex("19 32 64 80");
    }

    void compose() {
        QFETCH(int, mask);
        QFETCH(bool, invert);
        QFETCH(QByteArray, rgb);
        QFETCH(QByteArray, memory);

        // A 3 x 2 picture whose every pixel is the row's colour, the mask value in the middle column only
        // and its opposite around it, with padded rows, so that strides and columns cannot be mixed up.
        const QByteArray colourRow = rgb.repeated(3) + QByteArray(5, '\x55');
        const QByteArray colour = colourRow + colourRow;
        const QByteArray maskRow = QByteArray(1, char(255 - mask)) + char(mask) + char(255 - mask) + "pad";
        const QByteArray masks = maskRow + maskRow;
        std::vector<uint32_t> out(2 * 4, 0xDEADBEEF);
        const AlphaLayerSource source{reinterpret_cast<const uint8_t*>(colour.constData()),
                                      colourRow.size(),
                                      reinterpret_cast<const uint8_t*>(masks.constData()),
                                      maskRow.size(),
                                      3,
                                      2,
                                      invert};
        ComposeAlphaLayer(source, out.data(), 4 * sizeof(uint32_t));

        for (int y = 0; y < 2; ++y) {
            QCOMPARE(MemoryBytes(out[size_t(y * 4 + 1)]).toHex(), memory.toHex());
            QCOMPARE(out[size_t(y * 4 + 3)], 0xDEADBEEFu); // the padding of the target is not written
        }
        // The opposite mask value gives the opposite alpha.
        QCOMPARE(int(out[0] >> 24), 255 - int(uchar(memory[3])));
    }

    void visiblePixels_data() {
        QTest::addColumn<QStringList>("alpha"); // one string a row, '.' transparent, anything else not
        QTest::addColumn<QList<QRect>>("rects");

        QTest::newRow("nothing visible") << QStringList{"....", "...."} << QList<QRect>{};
        QTest::newRow("everything visible") << QStringList{"####", "####"} << QList<QRect>{QRect(0, 0, 4, 2)};
        QTest::newRow("rows with the same runs join")
            << QStringList{".##.", ".##.", "#..#"}
            << QList<QRect>{QRect(1, 0, 2, 2), QRect(0, 2, 1, 1), QRect(3, 2, 1, 1)};
        QTest::newRow("a faint pixel counts")
            << QStringList{"...1", "1..."} << QList<QRect>{QRect(3, 0, 1, 1), QRect(0, 1, 1, 1)};
        QTest::newRow("empty rows between")
            << QStringList{"#...", "....", "#..."} << QList<QRect>{QRect(0, 0, 1, 1), QRect(0, 2, 1, 1)};
    }

    void visiblePixels() {
        QFETCH(QStringList, alpha);
        QFETCH(QList<QRect>, rects);
        const int width = int(alpha.first().size());
        const int stride = width + 1;
        std::vector<uint32_t> layer(size_t(stride * alpha.size()), 0xFF000000);
        for (int y = 0; y < alpha.size(); ++y)
            for (int x = 0; x < width; ++x) {
                const QChar c = alpha[y][x];
                // Colour without alpha must not count: premultiplied pixels never have it, but stray bits
                // in the colour bytes must not make a pixel clickable.
                layer[size_t(y * stride + x)] = c == '.' ? 0x00FFFFFF : c == '1' ? 0x01000000 : 0xFF102030;
            }
        QCOMPARE(VisiblePixels(layer.data(), stride * 4, width, int(alpha.size())), rects);
    }

    // A stored picture takes the part that takes clicks as the build stored it, unread from its pixels,
    // where it lies inside the picture; otherwise it is found from the pixels.
    void storedLayerTakesItsStoredShape_data() {
        QTest::addColumn<QList<QRect>>("stored");
        QTest::addColumn<bool>("taken");
        QTest::newRow("stored") << QList<QRect>{QRect(0, 0, 2, 1), QRect(1, 1, 3, 2)} << true;
        QTest::newRow("the whole picture") << QList<QRect>{QRect(0, 0, 4, 3)} << true;
        QTest::newRow("none stored") << QList<QRect>{} << false;
        QTest::newRow("past the right edge") << QList<QRect>{QRect(0, 0, 2, 1), QRect(3, 1, 2, 1)} << false;
        QTest::newRow("below the picture") << QList<QRect>{QRect(0, 2, 1, 2)} << false;
    }

    void storedLayerTakesItsStoredShape() {
        QFETCH(QList<QRect>, stored);
        QFETCH(bool, taken);
        // Only the top-left pixel shows: a shape found from the pixels is that pixel alone.
        std::vector<uint32_t> pixels(4 * 3, 0);
        pixels[0] = 0xFF000000;
        const TComposedLayer layer = StoredLayer(pixels.data(), 4, 3, true, &stored);
        QCOMPARE(layer.data(), pixels.data());
        QCOMPARE(layer.inputShape, taken ? stored : QList<QRect>{QRect(0, 0, 1, 1)});
        QCOMPARE(StoredLayer(pixels.data(), 4, 3, true).inputShape, QList<QRect>{QRect(0, 0, 1, 1)});
    }
};

QTEST_GUILESS_MAIN(AlphaLayerTest)
#include "AlphaLayer_test.moc"
