/*
 * Builds packs in memory from small patterned pictures, layers and shapes and looks their entries
 * up again by name. Intact packs must give back the same pixels, read in place where the test asks
 * for it; a name that differs at all must find nothing. The damage tests overwrite single numbers
 * of a good pack or cut it short, relying on the byte offsets worked out here, so a change to the
 * pack's layout or to the order of the samples must be followed in those offsets. Other tests add
 * one unstorable item to good ones and expect build() to return an empty array.
 */
#include "controls/PixelPack.h"

#include <QTest>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace {

/// A truecolour picture whose pixel (x, y) is rgb(x, y, seed).
TPNGPicture patterned(int width, int height, int seed) {
    // For example, pixel (32, 16) with seed 3 is 0x201003. The seed is not masked, so it must stay
    // within 0 to 255 or it would spill into green.
    TPNGPicture picture = TPNGPicture::truecolor(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | uint32_t(seed));
    return picture;
}

// Sizes are compared first, so that memcmp never reads past a smaller picture. Going row by row
// compares just the three bytes of each pixel, wherever the rows lie in memory. A failed search
// gives an empty picture, which differs in size from any sample.
bool samePixels(const TPNGPicture& a, const TPNGPicture& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.rgbRow(y), b.rgbRow(y), size_t(a.width()) * 3) != 0)
            return false;
    return true;
}

// The picture found can point into the bytes of `pack`, so the pack must outlive it. A pack built
// within the same expression lasts until that expression ends, which is long enough for a
// comparison there.
TPNGPicture findIn(const QByteArray& pack, const QString& name) {
    return PixelPack::find(reinterpret_cast<const uint8_t*>(pack.constData()), size_t(pack.size()), name);
}

const std::vector<PixelPack::Picture>& samples() {
    // Other tests count on this order and these sizes: the first entry is the one damaged, and
    // samples()[2] is MainImg, 33 by 17. One name begins another, to catch a search by prefix, and
    // the last has 31 characters, the most that can be stored. The first two pictures take 45 and
    // 42 bytes; laid end to end after a header and table of 12 + 4 * 48 = 204 bytes they would put
    // MainImg at 291, so only padding brings it to a multiple of 16.
    static const std::vector<PixelPack::Picture> pictures{
        {QStringLiteral("PNGCells_Lic"), patterned(5, 3, 1)},
        {QStringLiteral("PNGCells_Lic_RU"), patterned(7, 2, 2)},
        {QStringLiteral("MainImg"), patterned(33, 17, 3)},
        {QStringLiteral("A23456789012345678901234567890B"), patterned(1, 1, 4)},
    };
    return pictures;
}

/// A layer whose pixel (x, y) is 0xAARRGGBB with alpha `seed`, red x, green y and blue their sum.
PixelPack::Layer patternedLayer(const QString& name, int width, int height, uint8_t seed) {
    // Pixel (2, 1) with seed 0x80 becomes 0x80020103. Values are appended row by row, so the
    // vector ends up with width * height of them, as build() demands.
    PixelPack::Layer layer{name, width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            layer.pixels.push_back(uint32_t(seed) << 24 | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 |
                                   uint32_t((x + y) & 0xFF));
    return layer;
}

const std::vector<PixelPack::Layer>& sampleLayers() {
    // ShadowLayer2 is the last thing in packed(), which the cut and the kind changes of the damage
    // test rely on.
    static const std::vector<PixelPack::Layer> layers{
        patternedLayer(QStringLiteral("ShadowLayer1"), 7, 5, 0x80),
        patternedLayer(QStringLiteral("ShadowLayer2"), 3, 9, 0xFF),
    };
    return layers;
}

QByteArray packed() {
    return PixelPack::build(samples(), sampleLayers());
}

// The pixels of the layer found point into `pack`, which must therefore outlive it.
PixelPack::StoredLayer findLayerIn(const QByteArray& pack, const QString& name) {
    return PixelPack::findLayer(reinterpret_cast<const uint8_t*>(pack.constData()), size_t(pack.size()),
                                name);
}

// The order matters: `pixels` is read only once the layer is known to be found and to have the
// expected size. Each value takes 4 bytes.
bool sameLayer(const PixelPack::StoredLayer& found, const PixelPack::Layer& layer) {
    return !found.isNull() && found.width == layer.width && found.height == layer.height &&
           std::memcmp(found.pixels, layer.pixels.data(), layer.pixels.size() * 4) == 0;
}

// Offsets within the pack built from samples(): the count, and the width and pixel offset of the first
// entry.
constexpr int CountAt = 8;
// A pack opens with 12 bytes: magic at 0, version at 4, count at 8. Entries of 48 bytes follow,
// each with a name field of 32 bytes, then width at 32, height at 36, offset at 40 and kind at 44.
// For the first entry that puts the width at 44 and the offset at 52.
constexpr int FirstWidthAt = 12 + 32;
constexpr int FirstOffsetAt = 12 + 40;

} // namespace

class PixelPackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPictureComesBack();
    void picturesAreReadInPlace();
    void layersAreReadInPlaceWhereAligned();
    void onlyTheWholeNameFinds_data();
    void onlyTheWholeNameFinds();
    void damagedPacksFindNothing_data();
    void damagedPacksFindNothing();
    void unstorablePicturesGiveNoPack_data();
    void unstorablePicturesGiveNoPack();
    void unstorableLayersGiveNoPack_data();
    void unstorableLayersGiveNoPack();
    void shapesComeBack();
    void unstorableShapesGiveNoPack_data();
    void unstorableShapesGiveNoPack();
    void damagedShapesFindNothing_data();
    void damagedShapesFindNothing();
};

void PixelPackTest::everyPictureComesBack() {
    const QByteArray pack = packed();
    QVERIFY(!pack.isEmpty());
    for (const PixelPack::Picture& stored : samples()) {
        const TPNGPicture found = findIn(pack, stored.name);
        QVERIFY2(samePixels(found, stored.picture), qPrintable(stored.name));
        QCOMPARE(int(found.colorType()), int(TPNGPicture::Truecolor));
        QVERIFY(!found.hasAlpha());
        // A picture is no layer.
        QVERIFY(findLayerIn(pack, stored.name).isNull());
    }
    for (const PixelPack::Layer& stored : sampleLayers()) {
        QVERIFY2(sameLayer(findLayerIn(pack, stored.name), stored), qPrintable(stored.name));
        QVERIFY(findIn(pack, stored.name).isEmpty());
    }
    // A pack of pictures only, as before there were layers.
    QVERIFY(samePixels(findIn(PixelPack::build(samples()), QStringLiteral("MainImg")), samples()[2].picture));
}

void PixelPackTest::layersAreReadInPlaceWhereAligned() {
    const QByteArray pack = packed();
    const PixelPack::StoredLayer found = findLayerIn(pack, QStringLiteral("ShadowLayer2"));
    const auto* start = reinterpret_cast<const uint8_t*>(pack.constData());
    const auto* pixels = reinterpret_cast<const uint8_t*>(found.pixels);
    // 3 by 9 pixels of 4 bytes make 108 bytes, all of which must lie within the pack; a copy would
    // lie elsewhere.
    QVERIFY(pixels >= start && pixels + 3 * 9 * 4 <= start + pack.size());
    QCOMPARE((pixels - start) % 16, 0);
    // A pack lying one byte off a 4-byte boundary: its values cannot be read in place.
    QByteArray shifted(pack.size() + 4, '\0');
    const int skew = 4 - int(reinterpret_cast<uintptr_t>(shifted.constData()) % 4) + 1;
    std::memcpy(shifted.data() + skew, pack.constData(), size_t(pack.size()));
    QVERIFY(PixelPack::findLayer(reinterpret_cast<const uint8_t*>(shifted.constData()) + skew,
                                 size_t(pack.size()), QStringLiteral("ShadowLayer2"))
                .isNull());
}

void PixelPackTest::picturesAreReadInPlace() {
    const QByteArray pack = PixelPack::build(samples());
    const TPNGPicture found = findIn(pack, QStringLiteral("MainImg"));
    const auto* start = reinterpret_cast<const uint8_t*>(pack.constData());
    // Row 16 is the last of 17, and its 33 pixels take 99 bytes: the first and last byte of the
    // picture both lie within the pack.
    QVERIFY(found.rgbRow(0) >= start && found.rgbRow(16) + 33 * 3 <= start + pack.size());
    // Each picture starts on a 16-byte boundary of the pack.
    QCOMPARE((found.rgbRow(0) - start) % 16, 0);
}

void PixelPackTest::onlyTheWholeNameFinds_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a longer stored name") << "PNGCells_Li";
    QTest::newRow("a shorter stored name") << "PNGCells_Lic_RU_X";
    QTest::newRow("another case") << "mainimg";
    QTest::newRow("not stored") << "PNGCells_Cars";
    QTest::newRow("empty") << "";
    // Its first 31 characters are a stored name in full, so a search that cut the name to what the
    // field can hold would wrongly find that entry.
    QTest::newRow("longer than any name can be") << "A23456789012345678901234567890BC";
}

void PixelPackTest::onlyTheWholeNameFinds() {
    QFETCH(QString, name);
    QVERIFY(findIn(PixelPack::build(samples()), name).isEmpty());
}

void PixelPackTest::damagedPacksFindNothing_data() {
    QTest::addColumn<QByteArray>("pack");
    QTest::addColumn<QString>("name"); // the picture or layer the damage reaches
    const QByteArray good = packed();
    // Changes one 32-bit little-endian number in a copy, so each row carries a single fault and
    // the good pack stays as it was.
    const auto patched = [&good](int at, uint32_t value) {
        QByteArray pack = good;
        qToLittleEndian(value, pack.data() + at);
        return pack;
    };
    const QString first = QStringLiteral("PNGCells_Lic");
    const QString last = QStringLiteral("ShadowLayer2");
    // Six entries, so the last one starts at 12 + 48 * 5 = 252 and its kind lies at 296.
    const int lastKindAt = 12 + 48 * int(samples().size() + sampleLayers().size() - 1) + 44;
    QTest::newRow("empty") << QByteArray() << first;
    QTest::newRow("header cut") << good.left(11) << first;
    // Keeps the header and the first entry only, while the count still says six.
    QTest::newRow("entries cut") << good.left(12 + 48) << last;
    QTest::newRow("last pixels cut") << good.left(good.size() - 1) << last;
    QTest::newRow("another magic") << QByteArray("TVPY") + good.mid(4) << first;
    QTest::newRow("an older version") << patched(4, 1) << first;
    // 0x10000000 entries of 48 bytes come to 0x300000000 bytes, whose low 32 bits are zero: a size
    // worked out in 32 bits would seem to fit.
    QTest::newRow("more entries than the pack holds") << patched(CountAt, 0x10000000) << first;
    QTest::newRow("zero width") << patched(FirstWidthAt, 0) << first;
    QTest::newRow("wider than a picture may be") << patched(FirstWidthAt, TPNGPicture::MaxSide + 1) << first;
    // Leaves 10 bytes for a picture of 5 * 3 * 3 = 45.
    QTest::newRow("pixels beyond the end") << patched(FirstOffsetAt, uint32_t(good.size()) - 10) << first;
    // Adding the picture's 45 bytes in 32 bits would wrap round to 29, an end that seems to lie
    // within the pack.
    QTest::newRow("offset far beyond the end") << patched(FirstOffsetAt, 0xFFFFFFF0) << first;
    QTest::newRow("a picture's kind changed") << patched(FirstOffsetAt + 4, 1) << first;
    QTest::newRow("a layer's kind changed") << patched(lastKindAt, 0) << last;
    QTest::newRow("an unknown kind") << patched(lastKindAt, 7) << last;
}

void PixelPackTest::damagedPacksFindNothing() {
    QFETCH(QByteArray, pack);
    QFETCH(QString, name);
    // Found as neither kind: a picture whose kind changed reads as no picture, a layer as no layer.
    const bool layer = name.startsWith(QLatin1String("ShadowLayer"));
    QVERIFY(layer ? findLayerIn(pack, name).isNull() : findIn(pack, name).isEmpty());
}

void PixelPackTest::unstorablePicturesGiveNoPack_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TPNGPicture>("picture");
    QTest::newRow("name of 32 characters") << "A23456789012345678901234567890BC" << patterned(2, 2, 0);
    QTest::newRow("empty name") << "" << patterned(2, 2, 0);
    QTest::newRow("empty picture") << "Empty" << TPNGPicture();
    QTest::newRow("picture with alpha") << "Alpha" << TPNGPicture::truecolor(2, 2, true);
}

void PixelPackTest::unstorablePicturesGiveNoPack() {
    QFETCH(QString, name);
    QFETCH(TPNGPicture, picture);
    // The bad picture comes after good ones: build() must give up the whole pack, not leave out
    // the one entry.
    std::vector<PixelPack::Picture> pictures = samples();
    pictures.push_back({name, picture});
    QVERIFY(PixelPack::build(pictures).isEmpty());
}

void PixelPackTest::unstorableLayersGiveNoPack_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("values");
    QTest::addColumn<QString>("name");
    // 3 by 2 makes six pixels, so five and seven values miss by one on either side.
    QTest::newRow("fewer values than pixels") << 3 << 2 << 5 << "Layer";
    QTest::newRow("more values than pixels") << 3 << 2 << 7 << "Layer";
    // Here and in the next two rows the number of values matches width times height, so only the
    // zero width, the side limit or the name can be the reason for refusal.
    QTest::newRow("no width") << 0 << 2 << 0 << "Layer";
    QTest::newRow("wider than a picture may be")
        << TPNGPicture::MaxSide + 1 << 1 << TPNGPicture::MaxSide + 1 << "Layer";
    QTest::newRow("name of 32 characters") << 1 << 1 << 1 << "A23456789012345678901234567890BC";
}

void PixelPackTest::unstorableLayersGiveNoPack() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, values);
    QFETCH(QString, name);
    std::vector<PixelPack::Layer> layers = sampleLayers();
    layers.push_back({name, width, height, std::vector<uint32_t>(size_t(values), 0xFF000000)});
    QVERIFY(PixelPack::build(samples(), layers).isEmpty());
}

namespace {

// The rectangles do not overlap and together span 7 by 5 pixels, the size of ShadowLayer1.
const QList<QRect> SampleShape{QRect(0, 0, 7, 2), QRect(2, 2, 3, 1), QRect(1, 3, 5, 2)};

// An empty optional means that no readable shape has this name; an empty list is never a stored
// shape, as build() refuses one.
std::optional<QList<QRect>> findShapeIn(const QByteArray& pack, const QString& name) {
    return PixelPack::findShape(reinterpret_cast<const uint8_t*>(pack.constData()), size_t(pack.size()),
                                name);
}

QByteArray packedWithShapes() {
    // Shapes take the table's entries after the pictures and layers, so ShadowShape1 is the
    // seventh and ShadowShape2 the eighth.
    return PixelPack::build(samples(), sampleLayers(),
                            {{QStringLiteral("ShadowShape1"), SampleShape},
                             {QStringLiteral("ShadowShape2"), {QRect(0, 0, 3, 9)}}});
}

} // namespace

// A shape comes back as it went in, beside the pictures and layers, each found only as its own kind.
void PixelPackTest::shapesComeBack() {
    const QByteArray pack = packedWithShapes();
    QCOMPARE(findShapeIn(pack, QStringLiteral("ShadowShape1")), std::optional<QList<QRect>>(SampleShape));
    QCOMPARE(findShapeIn(pack, QStringLiteral("ShadowShape2")),
             std::optional<QList<QRect>>(QList<QRect>{QRect(0, 0, 3, 9)}));
    QVERIFY(sameLayer(findLayerIn(pack, QStringLiteral("ShadowLayer1")), sampleLayers()[0]));
    QVERIFY(samePixels(findIn(pack, QStringLiteral("MainImg")), samples()[2].picture));
    QVERIFY(!findShapeIn(pack, QStringLiteral("ShadowLayer1")));
    QVERIFY(findLayerIn(pack, QStringLiteral("ShadowShape1")).isNull());
    QVERIFY(!findShapeIn(packed(), QStringLiteral("ShadowShape1")));
}

void PixelPackTest::unstorableShapesGiveNoPack_data() {
    QTest::addColumn<QList<QRect>>("rectangles");
    QTest::newRow("no rectangle") << QList<QRect>{};
    // The first rectangle is good: one empty rectangle is enough to refuse the shape.
    QTest::newRow("an empty rectangle") << QList<QRect>{QRect(0, 0, 2, 2), QRect(1, 1, 0, 3)};
    QTest::newRow("left of the picture") << QList<QRect>{QRect(-1, 0, 2, 2)};
    // Its left edge is still inside, but MaxSide - 1 + 2 ends one pixel past the limit.
    QTest::newRow("past the largest picture") << QList<QRect>{QRect(TPNGPicture::MaxSide - 1, 0, 2, 1)};
}

void PixelPackTest::unstorableShapesGiveNoPack() {
    QFETCH(QList<QRect>, rectangles);
    QVERIFY(PixelPack::build(samples(), sampleLayers(), {{QStringLiteral("Shape"), rectangles}}).isEmpty());
}

// A shape whose numbers were damaged is not read: the program finds the visible pixels itself then.
void PixelPackTest::damagedShapesFindNothing_data() {
    QTest::addColumn<QByteArray>("pack");
    const QByteArray good = packedWithShapes();
    // The table's entry of the first shape, and where its first rectangle lies.
    const int entryAt = 12 + 48 * int(samples().size() + sampleLayers().size());
    const int rectangleAt = int(qFromLittleEndian<uint32_t>(good.constData() + entryAt + 40));
    const auto patched = [&good](int at, uint32_t value) {
        QByteArray pack = good;
        qToLittleEndian(value, pack.data() + at);
        return pack;
    };
    QTest::newRow("a rectangle without width") << patched(rectangleAt + 8, 0);
    // With its width of 7 left alone, the rectangle would end at MaxSide + 4.
    QTest::newRow("a rectangle past the largest picture")
        << patched(rectangleAt, uint32_t(TPNGPicture::MaxSide) - 3);
    // Taken as a signed number this is -1, so a check of x + width against the limit alone would
    // let it through.
    QTest::newRow("a width that wraps around") << patched(rectangleAt + 8, 0xFFFFFFFF);
    QTest::newRow("two rows of rectangles") << patched(entryAt + 36, 2);
    // That is 4096 rectangles, while the pixels of all the samples come to about 2 KB.
    QTest::newRow("more rectangles than the pack holds") << patched(entryAt + 32, 0x1000);
    QTest::newRow("its kind changed") << patched(entryAt + 44, 1);
}

void PixelPackTest::damagedShapesFindNothing() {
    QFETCH(QByteArray, pack);
    QVERIFY(!findShapeIn(pack, QStringLiteral("ShadowShape1")));
    // Only the damaged one is lost.
    QVERIFY(findShapeIn(pack, QStringLiteral("ShadowShape2")));
}

// Nothing tested here needs an application object, so this main creates none.
QTEST_APPLESS_MAIN(PixelPackTest)
#include "PixelPack_test.moc"
