/*
 * Checks the PNG decoding behind TPNGPicture and DecodePngSamples against files built in memory,
 * so no picture files are needed on disk. Ordinary pictures go through EncodePng from a TestPng
 * description, while damaged or unusual ones are pieced together from single chunks. Qt Test calls
 * a slot's _data partner first to fill a table, then runs the slot once for each row, and the slot
 * fetches its columns by name. Further tests write to pictures that share pixels or lie over
 * read-only bytes and look for changes leaking across. The band tests use a whole decode of the
 * same file as their reference.
 */
#include "controls/AllocationWatch.h"
#include "controls/PNGPicture.h"
#include "controls/TestPng.h"

#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>
#include <array>
#include <utility>
#include <zlib.h>

namespace {

using Pixels = QList<quint32>;

// Packs a colour as 0xRRGGBB with a zero top byte, the form pixel() is compared with. Nothing is
// masked, so each argument has to be in 0 to 255: a larger green would spill into red. rgb(16, 32,
// 48) gives 0x102030.
quint32 rgb(int r, int g, int b) {
    return quint32(r) << 16 | quint32(g) << 8 | quint32(b);
}

/// A truecolour picture whose every pixel differs from its neighbours, so that a mixed-up row or a
/// lost filter shows.
TestPng noisyTruecolor(int width, int height) {
    // The third value is the colour type (2, truecolour) and the fourth the bit depth. The three
    // empty arrays leave the rows, palette and transparency to be filled by the caller where
    // wanted, and the last value is the interlace flag.
    TestPng p{width, height, 2, 8, {}, {}, {}, false};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each channel follows its own rule, so swapped channels show as well as swapped
            // pixels. Pixel (2, 3) has red 74 + 33 = 107, green 10 + 273 = 283, which wraps to 27,
            // and blue (2 ^ 3) * 13 = 13.
            p.rows.append(char((x * 37 + y * 11) & 0xFF));
            p.rows.append(char((x * 5 + y * 91) & 0xFF));
            p.rows.append(char((x ^ y) * 13 & 0xFF));
        }
    return p;
}

QByteArray noisyPng() {
    return EncodePng(noisyTruecolor(16, 16));
}

/// Replaces the data of the first chunk of `type`, with a correct CRC, so that only the content is wrong.
QByteArray replaceChunk(const QByteArray& png, const char* type, const QByteArray& data) {
    // The offset points at the chunk's length field, not at its type. A chunk takes 12 bytes
    // besides its data: four each for length, type and CRC. The old length is therefore read
    // before the rest of the file is joined on, and the new data may differ in size. The chunk has
    // to exist in the file.
    const qsizetype at = FindChunk(png, type);
    const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
    return png.left(at) + PngChunk(type, data) + png.mid(at + 12 + qsizetype(length));
}

// Builds the 13 bytes of an IHDR chunk. The last three, for compression, filter and interlace,
// stay zero, and a caller that wants interlacing sets byte 12 itself. Values are written
// unchecked, so that headers a PNG writer would refuse, such as a zero width, can be made.
QByteArray ihdr(quint32 width, quint32 height, int depth, int colorType) {
    QByteArray data(13, '\0');
    qToBigEndian<quint32>(width, data.data());
    qToBigEndian<quint32>(height, data.data() + 4);
    data[8] = char(depth);
    data[9] = char(colorType);
    return data;
}

QByteArray compressed(const QByteArray& raw) {
    // compressBound gives the largest size the result can have. compress then overwrites size with
    // the length really used, which the resize below needs, or zero bytes would trail the stream
    // inside the chunk.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
             uLong(raw.size()));
    out.resize(qsizetype(size));
    return out;
}

/// A hand-made file: signature, header, one image data chunk holding `raw` (rows with their filter
/// byte), end.
QByteArray handMade(const QByteArray& header, const QByteArray& raw) {
    // The header is taken as given and the rows are not measured against it, so the two can
    // disagree on purpose. The callers choose raw to fit the one thing they want refused.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", compressed(raw)) +
           PngChunk("IEND", {});
}

/// A grey 1-bit picture of the given size, all black: large sides cost almost nothing to write.
QByteArray blackBits(int width, int height) {
    TestPng p{width, height, 0, 1, {}, {}, {}, false};
    // Rows of 1-bit samples are padded to whole bytes: a width of 9 takes (9 + 7) / 8 = 2 bytes.
    // The cast comes before the multiplication by height so that the product is not computed as
    // int.
    p.rows = QByteArray(qsizetype((width + 7) / 8) * height, '\0');
    return EncodePng(p);
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot whose name ends in _data is not a test itself but supplies the rows for the slot it is
// named after, so the two names have to change together.
class PNGPictureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodes_data();
    void decodes();
    void damagedGivesEmpty_data();
    void damagedGivesEmpty();
    void largestSidesDecode_data();
    void largestSidesDecode();
    void claimsBeyondItsBytesRefusedBeforeAllocating_data();
    void claimsBeyondItsBytesRefusedBeforeAllocating();
    void longAncillaryChunksAreSkipped_data();
    void longAncillaryChunksAreSkipped();
    void truecolorAndAlpha();
    void sharedPixelsChangeApart_data();
    void sharedPixelsChangeApart();
    void storedPixelsAreReadInPlace();
    void storedPixelsNeverChange_data();
    void storedPixelsNeverChange();
    void bandIsTheCellOfTheWhole_data();
    void bandIsTheCellOfTheWhole();
    void bandOfADamagedFile();
    void samplesAsStored_data();
    void samplesAsStored();
};

// Each block pairs a picture in one stored format with the pixels it must decode to. Values have
// to be streamed in the order of the columns and with their exact types. The colour type is the
// one in the file: a palette or grey picture still reports 3 or 0 although its pixels come out as
// RGB.
void PNGPictureTest::decodes_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colorType");
    QTest::addColumn<Pixels>("pixels");
    QTest::addColumn<QByteArray>("alpha"); // empty: no alpha channel

    {
        TestPng p{3, 2, 2, 8, {}, {}, {}, false};
        // fromHex skips characters that are not hex digits, so the spaces only mark off pixels.
        // The same holds for the other tables.
        p.rows = QByteArray::fromHex("ff0000 00ff00 0000ff"
                                     "102030 fefdfc 000000");
        QTest::newRow("truecolour 8-bit")
            << EncodePng(p) << 3 << 2 << 2 << Pixels{rgb(255, 0, 0),  rgb(0, 255, 0),     rgb(0, 0, 255),
                                                     rgb(16, 32, 48), rgb(254, 253, 252), rgb(0, 0, 0)}
            << QByteArray();
    }
    {
        TestPng p{2, 1, 2, 16, {}, {}, {}, false};
        // The low byte is dropped, not rounded: 0x00ff must give 0x00, where rounding to eight
        // bits would give 0x01.
        p.rows = QByteArray::fromHex("1234abcd00ff ffff80000100");
        QTest::newRow("truecolour 16-bit takes the high byte")
            << EncodePng(p) << 2 << 1 << 2 << Pixels{rgb(0x12, 0xAB, 0x00), rgb(0xFF, 0x80, 0x01)}
            << QByteArray();
    }
    {
        TestPng p{2, 1, 2, 8, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("0a0b0c 112233");
        // A truecolour tRNS chunk names one colour as three 16-bit samples, here that of the first
        // pixel. The empty alpha column demands that the match does not give the picture an alpha
        // channel.
        p.trns = QByteArray::fromHex("000a000b000c");
        QTest::newRow("truecolour with a transparent colour stays opaque")
            << EncodePng(p) << 2 << 1 << 2 << Pixels{rgb(10, 11, 12), rgb(0x11, 0x22, 0x33)} << QByteArray();
    }
    {
        TestPng p{3, 1, 3, 8, {}, {}, {}, false};
        p.palette = QByteArray::fromHex("f2b632 14213d c8323c");
        // Entry 0 is made fully transparent and entry 1 half so; entry 2 has no value, which PNG
        // reads as opaque. The row uses all three in reverse, so a decoder that returns indices or
        // the palette's own order fails.
        p.trns = QByteArray::fromHex("0080");
        p.rows = QByteArray::fromHex("020100");
        QTest::newRow("palette with transparent entries stays opaque")
            << EncodePng(p) << 3 << 1 << 3
            << Pixels{rgb(0xC8, 0x32, 0x3C), rgb(0x14, 0x21, 0x3D), rgb(0xF2, 0xB6, 0x32)} << QByteArray();
    }
    {
        TestPng p{5, 1, 3, 4, {}, {}, {}, false};
        p.palette = QByteArray::fromHex("000000 111111 222222 333333 444444");
        // Five 4-bit samples fill two and a half bytes. The last half byte is padding and must not
        // be taken for a pixel.
        p.rows = PackSamples({4, 3, 2, 1, 0}, 4);
        QTest::newRow("palette 4-bit, odd width")
            << EncodePng(p) << 5 << 1 << 3 << Pixels{0x444444, 0x333333, 0x222222, 0x111111, 0x000000}
            << QByteArray();
    }
    {
        TestPng p{9, 1, 3, 1, {}, {}, {}, false};
        p.palette = QByteArray::fromHex("1b2d4f f3f5f8");
        // The first eight samples make the byte 0x9A, highest bit first, and the ninth stands in
        // the top bit of the second byte.
        p.rows = PackSamples({1, 0, 0, 1, 1, 0, 1, 0, 1}, 1);
        const quint32 a = 0x1B2D4F, b = 0xF3F5F8;
        QTest::newRow("palette 1-bit across two bytes")
            << EncodePng(p) << 9 << 1 << 3 << Pixels{b, a, a, b, b, a, b, a, b} << QByteArray();
    }
    {
        TestPng p{10, 2, 0, 1, {}, {}, {}, false};
        const QList<int> top{1, 0, 1, 1, 0, 0, 0, 1, 0, 1}, bottom{0, 1, 0, 0, 1, 1, 1, 0, 1, 0};
        // The rows are packed apart because a PNG row begins on a byte boundary. Ten samples leave
        // six padding bits, so the two rows take four bytes, while all twenty samples packed
        // together would take three.
        p.rows = PackSamples(top, 1) + PackSamples(bottom, 1);
        Pixels expected;
        for (int s : top + bottom)
            expected << (s ? 0xFFFFFFu : 0u);
        QTest::newRow("grey 1-bit") << EncodePng(p) << 10 << 2 << 0 << expected << QByteArray();
    }
    {
        TestPng p{4, 1, 0, 2, {}, {}, {}, false};
        // Two bits hold levels 0 to 3, so each step is 255 / 3 = 85, or 0x55.
        p.rows = PackSamples({0, 1, 2, 3}, 2);
        QTest::newRow("grey 2-bit scales to full range")
            << EncodePng(p) << 4 << 1 << 0 << Pixels{0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF} << QByteArray();
    }
    {
        TestPng p{3, 1, 0, 4, {}, {}, {}, false};
        // Here a step is 255 / 15 = 17, so level 7 becomes 119, or 0x77.
        p.rows = PackSamples({0, 7, 15}, 4);
        QTest::newRow("grey 4-bit scales to full range")
            << EncodePng(p) << 3 << 1 << 0 << Pixels{0x000000, 0x777777, 0xFFFFFF} << QByteArray();
    }
    {
        TestPng p{2, 1, 0, 8, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("40c8");
        // The transparent level is stored as 16 bits even for 8-bit grey; 0x0040 matches the first
        // pixel.
        p.trns = QByteArray::fromHex("0040");
        QTest::newRow("grey 8-bit with a transparent level stays opaque")
            << EncodePng(p) << 2 << 1 << 0 << Pixels{0x404040, 0xC8C8C8} << QByteArray();
    }
    {
        TestPng p{3, 1, 0, 16, {}, {}, {}, false};
        p.rows = PackSamples({0x1234, 0xFF00, 0x00FF}, 16);
        QTest::newRow("grey 16-bit takes the high byte")
            << EncodePng(p) << 3 << 1 << 0 << Pixels{0x121212, 0xFFFFFF, 0x000000} << QByteArray();
    }
    {
        TestPng p{2, 1, 4, 8, {}, {}, {}, false};
        // Samples come in pairs of grey and alpha. The first pixel has alpha 0 and must still read
        // 0x0A0A0A: colours are not multiplied by alpha or cleared where nothing would show.
        p.rows = QByteArray::fromHex("0a00 c880");
        QTest::newRow("grey with alpha keeps its alpha")
            << EncodePng(p) << 2 << 1 << 4 << Pixels{0x0A0A0A, 0xC8C8C8} << QByteArray::fromHex("0080");
    }
    {
        TestPng p{1, 1, 4, 16, {}, {}, {}, false};
        p.rows = PackSamples({0x1234, 0x80FF}, 16);
        QTest::newRow("grey with alpha 16-bit")
            << EncodePng(p) << 1 << 1 << 4 << Pixels{0x121212} << QByteArray::fromHex("80");
    }
    {
        TestPng p{3, 1, 6, 8, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("f2b63200 14213d7f c8323cff");
        QTest::newRow("truecolour with alpha keeps its alpha")
            << EncodePng(p) << 3 << 1 << 6 << Pixels{0xF2B632, 0x14213D, 0xC8323C}
            << QByteArray::fromHex("007fff");
    }
    {
        TestPng p{1, 2, 6, 16, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("1111222233334444 aaaabbbbccccdddd");
        QTest::newRow("truecolour with alpha 16-bit")
            << EncodePng(p) << 1 << 2 << 6 << Pixels{0x112233, 0xAABBCC} << QByteArray::fromHex("44dd");
    }
    {
        // The rows stay in picture order and the flag alone changes how the file is written, so
        // the expected pixels can be read straight from them. Nine is one more than the 8 x 8
        // interlacing block, which leaves some passes with partly filled blocks at the right and
        // bottom edges.
        TestPng p = noisyTruecolor(9, 9);
        p.interlaced = true;
        Pixels expected;
        // The uchar casts matter where char is signed: a byte of 0x80 or more would turn negative
        // and, once shifted by rgb(), set bits above its own channel.
        for (int i = 0; i < 81; ++i)
            expected << rgb(uchar(p.rows[i * 3]), uchar(p.rows[i * 3 + 1]), uchar(p.rows[i * 3 + 2]));
        QTest::newRow("interlaced truecolour") << EncodePng(p) << 9 << 9 << 2 << expected << QByteArray();
    }
}

void PNGPictureTest::decodes() {
    QFETCH(QByteArray, png);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, colorType);
    QFETCH(Pixels, pixels);
    QFETCH(QByteArray, alpha);
    // Tells a failure of the test's writer from one of the decoder, as an empty file would also
    // decode to an empty picture.
    QVERIFY2(!png.isEmpty(), "the test picture could not be written");

    const TPNGPicture picture = TPNGPicture::fromPngBytes(png);
    QVERIFY(!picture.isEmpty());
    QCOMPARE(picture.width(), width);
    QCOMPARE(picture.height(), height);
    QCOMPARE(int(picture.colorType()), colorType);

    Pixels decoded;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            decoded << picture.pixel(x, y);
    QCOMPARE(decoded, pixels);

    // The empty alpha column stands for no channel, not for an opaque one: hasAlpha() has to be
    // false and alphaRow() null.
    QCOMPARE(picture.hasAlpha(), !alpha.isEmpty());
    if (!alpha.isEmpty()) {
        QByteArray rows;
        // Alpha is collected row by row, which assumes nothing about the distance between rows in
        // memory.
        for (int y = 0; y < height; ++y)
            rows.append(reinterpret_cast<const char*>(picture.alphaRow(y)), width);
        QCOMPARE(rows.toHex(), alpha.toHex());
    } else {
        QVERIFY(picture.alphaRow(0) == nullptr);
    }
}

// Most rows start from one sound file and spoil a single thing, so that the reason for the refusal
// is known.
void PNGPictureTest::damagedGivesEmpty_data() {
    QTest::addColumn<QByteArray>("png");
    const QByteArray good = noisyPng();
    const qsizetype idat = FindChunk(good, "IDAT");
    const qsizetype iend = FindChunk(good, "IEND");
    QVERIFY(idat > 0 && iend > idat);

    QTest::newRow("no bytes") << QByteArray();
    QTest::newRow("signature only") << good.left(8);
    QTest::newRow("not a PNG") << QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
    // Of the 30 bytes kept from the chunk on, eight are its length and type, so 22 bytes of
    // compressed data remain.
    QTest::newRow("cut inside the image data") << good.left(idat + 30);
    QTest::newRow("end chunk missing") << good.left(iend);
    {
        QByteArray broken = good;
        // The offset is the 8-byte signature, 8 bytes of length and type, and 13 of header data.
        // XOR with a nonzero value is certain to change the byte, whatever the CRC is.
        broken[8 + 8 + 13] = char(broken[8 + 8 + 13] ^ 0x55); // the header's CRC
        QTest::newRow("header CRC wrong") << broken;
    }
    // The chunk's CRC is right, so reading gets as far as inflating. The low four bits of 0x5a
    // name compression method 10, while zlib knows only 8.
    QTest::newRow("image data not a zlib stream") << replaceChunk(good, "IDAT", QByteArray(200, '\x5a'));
    {
        // The rows of only half the picture, each with its filter byte.
        QByteArray raw;
        // Eight rows of 1 + 48 bytes make 392 bytes, where the header's 16 rows need 784. The
        // stream itself is complete and ends properly, so just the missing rows can give it away.
        for (int y = 0; y < 8; ++y)
            raw.append('\0').append(QByteArray(16 * 3, '\x10'));
        QTest::newRow("image data for half the rows") << replaceChunk(good, "IDAT", compressed(raw));
    }
    QTest::newRow("zero width") << handMade(ihdr(0, 4, 8, 2), QByteArray(4, '\0'));
    // The data has the length this header would call for: two pixels of three 4-bit samples are 3
    // bytes, plus a filter byte, for two rows. The refusal has to come from the pairing of depth
    // and colour type.
    QTest::newRow("bit depth 4 for truecolour") << handMade(ihdr(2, 2, 4, 2), QByteArray(8, '\0'));
    // One filter byte and two indices, again the right length, so the absent palette is the fault
    // left to find.
    QTest::newRow("palette picture without a palette") << handMade(ihdr(2, 1, 8, 3), QByteArray(3, '\0'));

    // Well-formed files over the limits; libpng's writer has to accept them for the rows to mean anything.
    const QByteArray wide = blackBits(TPNGPicture::MaxSide + 1, 1);
    const QByteArray tall = blackBits(1, TPNGPicture::MaxSide + 1);
    // 16384 × 257 is one row over 4 Mpx.
    const QByteArray vast = blackBits(TPNGPicture::MaxSide, 257);
    QVERIFY(wide.size() > 8 && tall.size() > 8 && vast.size() > 8);
    QTest::newRow("wider than the largest side") << wide;
    QTest::newRow("taller than the largest side") << tall;
    QTest::newRow("one row over the largest area") << vast;
}

// Failure is reported by an empty picture, with no error value or exception to look at. The
// product of the sides is compared, as one zero side is enough to make it zero.
void PNGPictureTest::damagedGivesEmpty() {
    QFETCH(QByteArray, png);
    const TPNGPicture picture = TPNGPicture::fromPngBytes(png);
    QVERIFY(picture.isEmpty());
    QCOMPARE(picture.width() * picture.height(), 0);
    QVERIFY(!picture.hasAlpha());
}

// The counterpart of the refused oversized files: a picture exactly at a limit must still decode.
// The casts give the values the int type the columns were declared with.
void PNGPictureTest::largestSidesDecode_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("widest") << int(TPNGPicture::MaxSide) << 1;
    QTest::newRow("tallest") << 1 << int(TPNGPicture::MaxSide);
    // All black, which deflate shrinks about as far as it can: the data still holds the picture.
    QTest::newRow("largest area") << 2048 << int(TPNGPicture::MaxPixels / 2048);
}

void PNGPictureTest::largestSidesDecode() {
    QFETCH(int, width);
    QFETCH(int, height);
    const TPNGPicture picture = TPNGPicture::fromPngBytes(blackBits(width, height));
    // The sizes are checked before the last pixel is read. A refused picture fails here and
    // QCOMPARE returns, so pixel() is not asked for a place the picture lacks.
    QCOMPARE(picture.width(), width);
    QCOMPARE(picture.height(), height);
    QCOMPARE(picture.pixel(width - 1, height - 1), 0u);
}

/// A file whose header claims a picture of `width` × `height` within the limits, followed by 64 bytes of
/// rows, compressed.
QByteArray headerOfALargePicture(quint32 width, quint32 height, int depth, int colorType, int interlace,
                                 const QByteArray& between = {}) {
    // The chunks in between go after the header and before the image data, where PNG wants a
    // palette and its transparency to stand.
    QByteArray header = ihdr(width, height, depth, colorType);
    header[12] = char(interlace);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + between +
           PngChunk("IDAT", compressed(QByteArray(64, '\0'))) + PngChunk("IEND", {});
}

// In each row 64 bytes fall short of the claim. A row of 2048 pixels with alpha needs 8193 bytes,
// and one of 16384 1-bit indices 2049. The interlaced row comes closest: the first pass takes
// every eighth pixel, 32 bytes plus a filter byte, so its second row is already cut short.
void PNGPictureTest::claimsBeyondItsBytesRefusedBeforeAllocating_data() {
    QTest::addColumn<QByteArray>("png");
    const quint32 side = 2048;
    const quint32 rows = quint32(TPNGPicture::MaxPixels / side);
    QTest::newRow("truecolour with alpha") << headerOfALargePicture(side, rows, 8, 6, 0);
    QTest::newRow("16-bit truecolour") << headerOfALargePicture(side, rows, 16, 2, 0);
    QTest::newRow("1-bit grey, interlaced") << headerOfALargePicture(side, rows, 1, 0, 1);
    // An eighth of the rows at the largest side, which keeps the claimed area from passing the
    // limit on area. The refusal must then come from the missing bytes and not from the size.
    QTest::newRow("widest, 1-bit palette with transparency") << headerOfALargePicture(
        quint32(TPNGPicture::MaxSide), rows / 8, 1, 3, 0,
        PngChunk("PLTE", QByteArray(6, '\x40')) + PngChunk("tRNS", QByteArray(1, '\0')));
}

// The header alone would have the decoding take tens of megabytes for a file of about a hundred bytes.
void PNGPictureTest::claimsBeyondItsBytesRefusedBeforeAllocating() {
    QFETCH(QByteArray, png);
    QVERIFY(png.size() < 200);
    // Made after the file is fetched and kept for both calls, so that decoding the whole and
    // decoding a band are measured together.
    const AllocationWatch watch(size_t(64) << 20);
    QVERIFY(TPNGPicture::fromPngBytes(png).isEmpty());
    QVERIFY(TPNGPicture::fromPngBand(png, 0, 4).isEmpty());
    // One megabyte lies well below what the claims would take: 2048 x 2048 pixels at three bytes
    // each are 12 MB, and even a quarter of them, the band, 3 MB.
    QCOMPARE_LT(watch.largestRequest(), size_t(1) << 20);
}

void PNGPictureTest::longAncillaryChunksAreSkipped_data() {
    QTest::addColumn<QByteArray>("chunk");
    // A profile and a text that would inflate to 16 MB each, from a few kilobytes.
    const QByteArray inflating = compressed(QByteArray(16 << 20, ' '));
    // The bytes are a one-letter name, its closing zero and compression method 0, followed by the
    // stream. The length 3 has to be passed, as a QByteArray made from the bare literal would end
    // at the first zero.
    QTest::newRow("compressed profile") << PngChunk("iCCP", QByteArray("p\0\0", 3) + inflating);
    QTest::newRow("compressed text") << PngChunk("zTXt", QByteArray("t\0\0", 3) + inflating);
    // Longer than any chunk the decoding keeps may be.
    QTest::newRow("text of 2 MB") << PngChunk("tEXt", QByteArray("t\0", 2) + QByteArray(2 << 20, 'x'));
    // The small first letter marks the chunk as ancillary, which lets a decoder pass over a type
    // it does not know. With a capital there, PNG would have it refuse the file.
    QTest::newRow("unknown chunk of 2 MB") << PngChunk("abCd", QByteArray(2 << 20, 'x'));
}

void PNGPictureTest::longAncillaryChunksAreSkipped() {
    QFETCH(QByteArray, chunk);
    const QByteArray plain = noisyPng();
    const qsizetype idat = FindChunk(plain, "IDAT");
    QVERIFY(idat > 0);
    // The chunk goes in front of the image data, the place PNG demands for a colour profile. It
    // therefore has to be got past before any pixel can be read, and the result must equal that of
    // the same file without it.
    const TPNGPicture picture = TPNGPicture::fromPngBytes(plain.left(idat) + chunk + plain.mid(idat));
    const TPNGPicture expected = TPNGPicture::fromPngBytes(plain);
    QCOMPARE(picture.width(), expected.width());
    QCOMPARE(picture.height(), expected.height());
    QCOMPARE(picture.pixel(15, 15), expected.pixel(15, 15));
}

// Follows one picture through its life: created black and without alpha, written to, then given an
// alpha channel that starts opaque and leaves the colours alone.
void PNGPictureTest::truecolorAndAlpha() {
    TPNGPicture picture = TPNGPicture::truecolor(4, 3, false);
    QCOMPARE(picture.width(), 4);
    QCOMPARE(picture.height(), 3);
    QCOMPARE(int(picture.colorType()), int(TPNGPicture::Truecolor));
    QVERIFY(!picture.hasAlpha());
    QCOMPARE(picture.pixel(3, 2), 0u);

    picture.setPixel(3, 2, 0xF2B632);
    picture.setPixel(0, 1, 0x14213D);
    QCOMPARE(picture.pixel(3, 2), 0xF2B632u);
    QCOMPARE(picture.pixel(0, 1), 0x14213Du);
    // rgbRow() holds bytes in the order red, green, blue, whatever the machine's byte order, while
    // pixel() returns them packed in one number.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(picture.rgbRow(1)), 3).toHex(), QByteArray("14213d"));
    // The neighbour right after the written pixel is still black, so setPixel() wrote three bytes
    // and no more.
    QCOMPARE(picture.pixel(1, 1), 0u);

    picture.addAlpha();
    QCOMPARE(int(picture.colorType()), int(TPNGPicture::TruecolorAlpha));
    QVERIFY(picture.hasAlpha());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(picture.alphaRow(2)), 4), QByteArray(4, '\xff'));
    QCOMPARE(picture.pixel(3, 2), 0xF2B632u);

    const TPNGPicture withAlpha = TPNGPicture::truecolor(2, 2, true);
    QCOMPARE(int(withAlpha.colorType()), int(TPNGPicture::TruecolorAlpha));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(withAlpha.alphaRow(1)), 2), QByteArray(2, '\xff'));
    QVERIFY(TPNGPicture::truecolor(0, 5, false).isEmpty());
    QVERIFY(TPNGPicture().isEmpty());
}

namespace {
/// A 6 x 4 picture with alpha whose pixel (x, y) is rgb(x, y, 7) with alpha 16 * x + y.
TPNGPicture coordinatePicture() {
    // Colour and alpha both tell where a pixel came from, so one read through a region shows which
    // source pixel it is. The alpha values do not collide, as y stays below 16, and the largest,
    // 16 * 5 + 3 = 83, fits a byte.
    TPNGPicture picture = TPNGPicture::truecolor(6, 4, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            picture.setPixel(x, y, rgb(x, y, 7));
            picture.alphaRow(y)[x] = uint8_t(16 * x + y);
        }
    return picture;
}

// The ways to write to a picture. Two of them hand out a pointer, so the pixels have to be made
// the picture's own before the pointer is returned, not when something is written through it.
enum class Change { SetPixel, ColourRow, AlphaRow };
} // namespace

// A copy or a region shares its source's pixels; whichever of them changes must change alone.
void PNGPictureTest::sharedPixelsChangeApart_data() {
    QTest::addColumn<bool>("region"); // the changed one is a region (2, 1, 3, 2) rather than a copy
    QTest::addColumn<bool>("changeSource");
    QTest::addColumn<Change>("change");
    for (const bool region : {false, true})
        for (const bool changeSource : {false, true})
            for (const auto& [change, name] :
                 {std::pair{Change::SetPixel, "setPixel"}, std::pair{Change::ColourRow, "colour row"},
                  std::pair{Change::AlphaRow, "alpha row"}})
                QTest::addRow("%s, %s changed by %s", region ? "region" : "copy",
                              changeSource ? "source" : "sharer", name)
                    << region << changeSource << change;
}

void PNGPictureTest::sharedPixelsChangeApart() {
    QFETCH(bool, region);
    QFETCH(bool, changeSource);
    QFETCH(Change, change);

    // The place in the source where the sharer begins. With a region, sharer pixel (1, 1) is
    // source pixel (3, 2) and must read rgb(3, 2, 7).
    const QPoint at = region ? QPoint(2, 1) : QPoint(0, 0);
    TPNGPicture source = coordinatePicture();
    TPNGPicture sharer = region ? source.region(2, 1, 3, 2) : source;
    QCOMPARE(sharer.width(), region ? 3 : 6);
    QCOMPARE(int(sharer.colorType()), int(TPNGPicture::TruecolorAlpha));
    QCOMPARE(sharer.pixel(1, 1), rgb(at.x() + 1, at.y() + 1, 7));
    QCOMPARE(int(sharer.alphaRow(1)[2]), 16 * (at.x() + 2) + at.y() + 1);

    // Pixel (1, 1) of the sharer is pixel at + (1, 1) of the source.
    TPNGPicture& changed = changeSource ? source : sharer;
    // The same pixel in the coordinates of whichever picture is written to: for a region, (3, 2)
    // when the source changes and (1, 1) when the region does.
    const QPoint point = changeSource ? at + QPoint(1, 1) : QPoint(1, 1);
    switch (change) {
    case Change::SetPixel:
        changed.setPixel(point.x(), point.y(), 0xC8323C);
        break;
    case Change::ColourRow:
        // Three bytes to a pixel, red first, so this changes red alone. The checks after the
        // switch therefore compare just the red byte.
        changed.rgbRow(point.y())[point.x() * 3] = 0xC8;
        break;
    case Change::AlphaRow:
        changed.alphaRow(point.y())[point.x()] = 0;
        break;
    }

    // as_const picks the read-only forms of the row methods. The writable ones may give the
    // picture pixels of its own, and a mere look must not do that.
    const TPNGPicture& untouched = changeSource ? std::as_const(sharer) : std::as_const(source);
    const QPoint untouchedPoint = changeSource ? QPoint(1, 1) : at + QPoint(1, 1);
    QCOMPARE(untouched.pixel(untouchedPoint.x(), untouchedPoint.y()), rgb(at.x() + 1, at.y() + 1, 7));
    // With a region the expected alpha is 16 * 3 + 2 = 50, the value that source pixel (3, 2) was
    // given.
    QCOMPARE(int(untouched.alphaRow(untouchedPoint.y())[untouchedPoint.x()]), 16 * (at.x() + 1) + at.y() + 1);
    const TPNGPicture& seen = std::as_const(changed);
    if (change == Change::AlphaRow) {
        QCOMPARE(int(seen.alphaRow(point.y())[point.x()]), 0);
    } else {
        QCOMPARE(seen.pixel(point.x(), point.y()) >> 16, 0xC8u);
    }
    // The rest of the changed picture keeps its pixels.
    QCOMPARE(seen.pixel(0, 0), rgb(changeSource ? 0 : at.x(), changeSource ? 0 : at.y(), 7));
}

namespace {
/// 4 x 3 stored samples whose pixel (x, y) is rgb(x, y, 9).
std::array<uint8_t, 36> storedSamples() {
    std::array<uint8_t, 36> samples{};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Rows follow one another without padding, so pixel (2, 1) starts at byte (1 * 4 + 2)
            // * 3 = 18.
            samples[size_t((y * 4 + x) * 3)] = uint8_t(x);
            samples[size_t((y * 4 + x) * 3 + 1)] = uint8_t(y);
            samples[size_t((y * 4 + x) * 3 + 2)] = 9;
        }
    return samples;
}

// Stored samples have no alpha row to write to, so adding a channel takes its place. It leaves the
// colours as they are and must still move them off the stored bytes.
enum class StoredChange { SetPixel, ColourRow, AddAlpha };

/// A truecolour picture (with alpha when asked) whose every pixel differs from its neighbours.
TestPng noisyPicture(int width, int height, bool withAlpha, bool interlaced) {
    TestPng p = noisyTruecolor(width, height);
    p.interlaced = interlaced;
    if (!withAlpha)
        return p;
    // The colour type and the rows have to change together, as type 6 takes four bytes a pixel
    // where the rows so far hold three.
    p.colorType = 6;
    QByteArray rows;
    // i is a byte offset and grows by 3, so alpha rises by 21 a pixel and wraps: 0, 21, 42, up to
    // 252, then 17. Neighbours in a row thus differ in alpha too.
    for (qsizetype i = 0; i < p.rows.size(); i += 3)
        rows += p.rows.mid(i, 3) + char(i * 7 & 0xFF);
    p.rows = rows;
    return p;
}
} // namespace

void PNGPictureTest::storedPixelsAreReadInPlace() {
    // The picture points into this array and does not own it, so the array has to outlive the
    // picture and its regions.
    static const std::array<uint8_t, 36> samples = storedSamples();
    const TPNGPicture picture = TPNGPicture::overStoredPixels(samples.data(), 4, 3);
    QCOMPARE(picture.width(), 4);
    QCOMPARE(picture.height(), 3);
    QCOMPARE(int(picture.colorType()), int(TPNGPicture::Truecolor));
    QVERIFY(!picture.hasAlpha());
    QCOMPARE(picture.pixel(3, 2), rgb(3, 2, 9));
    // Comparing addresses, not contents, is what shows that nothing was copied. Row 1 begins 4 * 3
    // = 12 bytes in.
    QCOMPARE(picture.rgbRow(1), samples.data() + 12);
    QCOMPARE(picture.rgbStride(), size_t(12));

    const TPNGPicture cell = picture.region(1, 1, 2, 2);
    QCOMPARE(cell.pixel(1, 1), rgb(2, 2, 9));
    // A region lies over the same bytes: one row down is 12 bytes and one pixel across 3 more.
    QCOMPARE(cell.rgbRow(0), samples.data() + 12 + 3);

    // A null pointer or a zero side gives an empty picture, so callers can test isEmpty() and need
    // no check beforehand.
    QVERIFY(TPNGPicture::overStoredPixels(nullptr, 4, 3).isEmpty());
    QVERIFY(TPNGPicture::overStoredPixels(samples.data(), 0, 3).isEmpty());
}

// The stored bytes are read-only: whatever changes a picture over them, even its only holder, gets
// pixels of its own first.
void PNGPictureTest::storedPixelsNeverChange_data() {
    QTest::addColumn<bool>("region");
    QTest::addColumn<StoredChange>("change");
    for (const bool region : {false, true})
        for (const auto& [change, name] :
             {std::pair{StoredChange::SetPixel, "setPixel"}, std::pair{StoredChange::ColourRow, "colour row"},
              std::pair{StoredChange::AddAlpha, "added alpha"}})
            QTest::addRow("%s changed by %s", region ? "region" : "whole picture", name) << region << change;
}

void PNGPictureTest::storedPixelsNeverChange() {
    QFETCH(bool, region);
    QFETCH(StoredChange, change);

    // Declared before the picture, so it is destroyed after it. The copy on the next line is a
    // separate array that shows any write to the first.
    const std::array<uint8_t, 36> samples = storedSamples();
    const std::array<uint8_t, 36> before = samples;
    TPNGPicture picture = TPNGPicture::overStoredPixels(samples.data(), 4, 3);
    // Assigning the region over the picture lets go of the whole, so no second picture is left
    // whose sharing could force a copy. What is over the stored bytes has to be known by other
    // means than a count of holders.
    if (region)
        picture = picture.region(1, 1, 3, 2);
    const QPoint origin = region ? QPoint(1, 1) : QPoint(0, 0);

    switch (change) {
    case StoredChange::SetPixel:
        picture.setPixel(1, 1, 0xC8323C);
        break;
    case StoredChange::ColourRow:
        // Byte 3 is the red of the row's second pixel, the same pixel (1, 1) that the other cases
        // look at.
        picture.rgbRow(1)[3] = 0xC8;
        break;
    case StoredChange::AddAlpha:
        picture.addAlpha();
        break;
    }

    QVERIFY(samples == before);
    const TPNGPicture& seen = std::as_const(picture);
    // The colours must now lie outside the stored array. Unchanged samples alone would not prove
    // this when alpha was added, since that writes no colour.
    QVERIFY(seen.rgbRow(0) < samples.data() || seen.rgbRow(0) >= samples.data() + samples.size());
    if (change == StoredChange::AddAlpha) {
        QVERIFY(seen.hasAlpha());
        QCOMPARE(int(seen.alphaRow(1)[1]), 0xFF);
        QCOMPARE(seen.pixel(1, 1), rgb(origin.x() + 1, origin.y() + 1, 9));
    } else {
        QCOMPARE(seen.pixel(1, 1) >> 16, 0xC8u);
    }
    // The rest of the picture keeps its pixels.
    QCOMPARE(seen.pixel(0, 0), rgb(origin.x(), origin.y(), 9));
    QCOMPARE(seen.width(), region ? 3 : 4);
}

// A band holds exactly the pixels a one-column sheet's cell of the whole picture holds, the extra rows
// of a height that does not divide belonging to no band.
void PNGPictureTest::bandIsTheCellOfTheWhole_data() {
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("band");
    QTest::newRow("first of two") << false << false << 2 << 0;
    QTest::newRow("second of two") << false << false << 2 << 1;
    QTest::newRow("last of three, a row left over") << false << false << 3 << 2;
    QTest::newRow("whole as one band") << false << false << 1 << 0;
    QTest::newRow("with alpha") << true << false << 3 << 1;
    // Interlacing spreads the rows of a band over several passes through the file, so they cannot
    // be had by reading on from the band's first row.
    QTest::newRow("interlaced") << false << true << 3 << 1;
    QTest::newRow("interlaced with alpha") << true << true << 2 << 1;
}

void PNGPictureTest::bandIsTheCellOfTheWhole() {
    QFETCH(bool, alpha);
    QFETCH(bool, interlaced);
    QFETCH(int, bands);
    QFETCH(int, band);
    const QByteArray png = EncodePng(noisyPicture(9, 10, alpha, interlaced));
    const TPNGPicture whole = TPNGPicture::fromPngBytes(png);
    QVERIFY(!whole.isEmpty());
    // The division rounds down, which is what leaves the extra rows out: 10 / 3 = 3.
    const int height = 10 / bands;

    const TPNGPicture part = TPNGPicture::fromPngBand(png, band, bands);
    QCOMPARE(part.width(), 9);
    QCOMPARE(part.height(), height);
    QCOMPARE(part.hasAlpha(), alpha);
    QCOMPARE(int(part.colorType()), int(whole.colorType()));
    // Row y of the band is row band * height + y of the whole: for band 1 of three, row 2 is row
    // 5. The 27 bytes are nine pixels of three.
    for (int y = 0; y < height; ++y) {
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(part.rgbRow(y)), 27),
                 QByteArray(reinterpret_cast<const char*>(whole.rgbRow(band * height + y)), 27));
        if (alpha)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(part.alphaRow(y)), 9),
                     QByteArray(reinterpret_cast<const char*>(whole.alphaRow(band * height + y)), 9));
    }
    // Bands count from 0, so an index equal to the number of bands is already outside. The last
    // case asks for 11 bands of 10 rows, which would leave each with no rows at all.
    QVERIFY(TPNGPicture::fromPngBand(png, bands, bands).isEmpty());
    QVERIFY(TPNGPicture::fromPngBand(png, -1, bands).isEmpty());
    QVERIFY(TPNGPicture::fromPngBand(png, 0, 11).isEmpty());
}

// The rows below the band are never read, so a file cut short there still gives the band, and one cut
// short inside the band gives nothing.
void PNGPictureTest::bandOfADamagedFile() {
    TestPng p = noisyTruecolor(64, 64);
    // Random rows, which deflate cannot shrink, so that the compressed stream follows the rows.
    QRandomGenerator random(12);
    // The generator has a fixed seed, so each run cuts the same bytes.
    for (qsizetype i = 0; i < p.rows.size(); ++i)
        p.rows[i] = char(random.bounded(256));
    const QByteArray png = EncodePng(p);
    const qsizetype idat = FindChunk(png, "IDAT");
    QVERIFY(idat > 0);
    // Keeps about three quarters of the file from the image data on. With rows that do not shrink,
    // the end falls near row 48 of 64: far beyond the first band, rows 0 to 15, and far short of
    // the end of the last, rows 48 to 63.
    const QByteArray cut = png.left(idat + 8 + (png.size() - idat) * 3 / 4);
    QVERIFY(!TPNGPicture::fromPngBand(cut, 0, 4).isEmpty());
    QVERIFY(TPNGPicture::fromPngBand(cut, 3, 4).isEmpty());
    QVERIFY(TPNGPicture::fromPngBytes(cut).isEmpty());
}
// The rows that give values are 8-bit palette and 8-bit grey pictures, one byte to a sample. Other
// depths and truecolour are refused with an empty result, not converted.
void PNGPictureTest::samplesAsStored_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QByteArray>("values"); // empty: refused
    {
        // A palette whose colours are not its indices: the indices come out, not the colours.
        TestPng p{3, 2, 3, 8, {}, {}, {}, false};
        p.palette = QByteArray::fromHex("ffffff 808080 000000");
        p.rows = QByteArray::fromHex("000102 020100");
        QTest::newRow("palette indices") << EncodePng(p) << QByteArray::fromHex("000102020100");
    }
    {
        // Interlaced, and the levels must still come out in picture order, row after row.
        TestPng p{2, 2, 0, 8, {}, {}, {}, true};
        p.rows = QByteArray::fromHex("00ff 7f80");
        QTest::newRow("grey levels, interlaced") << EncodePng(p) << QByteArray::fromHex("00ff7f80");
    }
    {
        TestPng p{1, 1, 2, 8, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("102030");
        QTest::newRow("truecolour refused") << EncodePng(p) << QByteArray();
    }
    {
        TestPng p{2, 1, 0, 16, {}, {}, {}, false};
        p.rows = QByteArray::fromHex("12345678");
        QTest::newRow("16-bit grey refused") << EncodePng(p) << QByteArray();
    }
    {
        TestPng p{4, 1, 3, 4, {}, {}, {}, false};
        p.palette = QByteArray::fromHex("000000 111111 222222 333333");
        p.rows = PackSamples({3, 2, 1, 0}, 4);
        QTest::newRow("4-bit palette refused") << EncodePng(p) << QByteArray();
    }
    {
        TestPng p{3, 2, 0, 8, {}, {}, {}, false};
        p.rows = QByteArray(6, '\x40');
        const QByteArray whole = EncodePng(p);
        // Ten bytes from the chunk on are its length, its type and two bytes of data, just the
        // header of the zlib stream, so not one sample can be read.
        QTest::newRow("cut inside the image data")
            << whole.left(FindChunk(whole, "IDAT") + 10) << QByteArray();
    }
    QTest::newRow("not a PNG") << QByteArray("GIF89a") << QByteArray();
}

void PNGPictureTest::samplesAsStored() {
    QFETCH(QByteArray, png);
    QFETCH(QByteArray, values);
    // An empty file would be refused as well, so a failed writer could pass for one of the
    // expected refusals.
    QVERIFY(png.size() > 0);
    const TPNGSamples samples = DecodePngSamples(png);
    QCOMPARE(
        QByteArray(reinterpret_cast<const char*>(samples.values.data()), qsizetype(samples.values.size())),
        values);
    QCOMPARE(samples.isEmpty(), values.isEmpty());
    // A refused file promises nothing about width and height, so they are checked only where
    // samples came out. There the count has to match the area exactly, with no padding at row
    // ends.
    if (!values.isEmpty())
        QCOMPARE(qsizetype(samples.width) * samples.height, values.size());
}

// No application object is made, as nothing here needs an event loop or a screen. The moc output
// is included below because the Q_OBJECT class is defined in this source file, and it has to come
// after that definition.
QTEST_APPLESS_MAIN(PNGPictureTest)
#include "PNGPicture_test.moc"
