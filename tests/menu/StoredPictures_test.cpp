/*
 * Checks the embedded pictures and the map of the window's outline as plain data, with no window
 * involved. Picture tests read PNG headers, decode whole files or cut single cells out of sheets,
 * and hold the results against expected sizes, the sheet table, the stored pixels and one another.
 * The visual comparisons go through picture and cellOf, which give RGB32 images, and then through
 * a mean or a first-mismatch measure. The last two tests read the map byte by byte: one checks its
 * structure, the other which pixels it makes visible.
 */
#include "menu/StoredPictureDecoder.h"
#include "menu/StoredSheets.h"

#include <QFile>
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QTest>
#include <QtEndian>
#include <cstring>

namespace {

/// Width, height, bit depth and colour type as the PNG header states them.
struct Header {
    // Zero stands for data that was refused: everySheetOfTheTableIsStored takes a width of 0 as a
    // missing picture.
    quint32 width = 0;
    quint32 height = 0;
    // No PNG states -1, so a refused header cannot pass for a real depth or colour type.
    int depth = -1;
    int colourType = -1;
};

// Reads the fields at fixed offsets, which works because IHDR must be the first chunk. Anything
// that is too short or starts differently gives the default Header.
Header readHeader(const QByteArray& png) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    Header h;
    // 33 bytes are the 8 of the signature and the whole first chunk: 4 for its length, 4 for its
    // name, 13 of content and 4 of checksum. The size is tested first, so the reads below stay
    // inside the data.
    if (png.size() < 33 || !png.startsWith(signature) || png.mid(12, 4) != "IHDR")
        return h;
    // Unsigned bytes, so that a value above 127 does not turn negative. The multi-byte numbers in
    // a PNG are big-endian.
    const auto* b = reinterpret_cast<const uchar*>(png.constData());
    h.width = qFromBigEndian<quint32>(b + 16);
    h.height = qFromBigEndian<quint32>(b + 20);
    h.depth = b[24];
    h.colourType = b[25];
    return h;
}

// Converting to one format lets pixels of different pictures be compared directly. An unknown name
// gives a null image rather than an error, so callers have to notice that by its size.
QImage picture(const QString& name) {
    return QImage::fromData(StoredPicture(name), "PNG").convertToFormat(QImage::Format_RGB32);
}

/// Cell (row, column), both from 1, of a sheet whose cells are `cell` large.
QImage cellOf(const QString& sheet, QSize cell, int row, int column) {
    // Cell (2, 1) of a sheet with 264 × 52 cells starts at (0, 52). Row and column must lie within
    // the sheet: QImage::copy fills an area outside the picture with zeros and still returns the
    // full size.
    return picture(sheet).copy((column - 1) * cell.width(), (row - 1) * cell.height(), cell.width(),
                               cell.height());
}

// The largest of the three differences, with alpha left out: (10, 20, 30) against (12, 20, 25)
// gives 5.
int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

/// Average of the largest channel difference over all pixels; both pictures of one size.
double meanDistance(const QImage& a, const QImage& b) {
    // The second picture is read at the first one's coordinates, hence the need for equal sizes.
    // For empty pictures the result is 0 / 0, not a number, which fails a test for being greater
    // than a limit.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += channelDistance(a.pixel(x, y), b.pixel(x, y));
    return sum / (double(a.width()) * a.height());
}

/// The first pixel where the two pictures differ by more than `tolerance`, or (-1, -1).
QPoint firstMismatch(const QImage& a, const QImage& b, int tolerance) {
    // Goes row by row, so the point reported is the leftmost one in the topmost row that differs.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (channelDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance)
                return {x, y};
    // No pixel has negative coordinates, so this cannot be mistaken for a find. An empty picture
    // ends here as well.
    return {-1, -1};
}

constexpr int Margin = 9; // the strip of the background that lies outside the 720 × 480 window

// The folder macro is joined to the file name at compile time, so the build has to define it as a
// quoted string.
QString distMap() {
    return QStringLiteral(TAVIMOR_DIST_DIR "/Zider.map");
}

} // namespace

// The tests share no members, so each can be run alone and in any order.
class StoredPicturesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureFormat_data();
    void pictureFormat();
    void everySheetOfTheTableIsStored();
    void unknownNamesFindNothing();
    void storedPixelsAreTheDecodedPngs();
    void picturesOutsideThePixelStoreDecode();
    void looksAreTellable_data();
    void looksAreTellable();
    void startButtonEdgeContinuesOutsideTheWindow();
    void startingFramesSitOnTheStartButton();
    void tipLineGroundIsDark();
    void shapeMapIsAValidRegionBlock();
    void shapeMapCoversTheVisibleArea();
};

void StoredPicturesTest::pictureFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("grid"); // columns × rows; 0 × 0 for a picture that is not a sheet
    QTest::addColumn<QSize>("cell");
    QTest::addColumn<int>("colourType");

    // The PNG colour types for three channels without and with alpha; pictureFormat derives from
    // them whether the decoded image may have an alpha channel.
    const int truecolour = 2, truecolourAlpha = 6;
    const QSize none(0, 0);
    QTest::newRow("background") << "MainImg" << QSize(738, 498) << none << none << truecolour;
    // The sheets of the two languages must have the same measures, since the same control shows
    // either of them.
    for (const char* lang : {"_RU", "_BY"}) {
        const QString l = QString::fromLatin1(lang);
        // Drops the underscore, so that rows are called "site RU" and "site BY".
        const QByteArray tag = QByteArray(lang).mid(1);
        QTest::newRow("site " + tag) << "PNGCells_Velquor" + l << QSize(264, 156) << QSize(1, 3)
                                     << QSize(264, 52) << truecolour;
        QTest::newRow("licence " + tag)
            << "PNGCells_Lic" + l << QSize(166, 156) << QSize(1, 3) << QSize(166, 52) << truecolour;
        QTest::newRow("description " + tag)
            << "PNGCells_Readme" + l << QSize(138, 156) << QSize(1, 3) << QSize(138, 52) << truecolour;
        QTest::newRow("links " + tag)
            << "PNGCells_Info" + l << QSize(152, 156) << QSize(1, 3) << QSize(152, 52) << truecolour;
        // Three looks stacked in one column: 108 / 3 = 36 rows each.
        QTest::newRow("close " + tag)
            << "PNGCells_Close" + l << QSize(93, 108) << QSize(1, 3) << QSize(93, 36) << truecolour;
        // The text buttons have only two looks, so the height is halved: 50 / 2 = 25.
        QTest::newRow("rule changes " + tag)
            << "PNGCells_ChangePDD" + l << QSize(195, 50) << QSize(1, 2) << QSize(195, 25) << truecolour;
        QTest::newRow("responsibility " + tag)
            << "PNGCells_Adm" + l << QSize(195, 50) << QSize(1, 2) << QSize(195, 25) << truecolour;
        QTest::newRow("exit " + tag) << "PNGCells_Exit" + l << QSize(195, 50) << QSize(1, 2) << QSize(195, 25)
                                     << truecolour;
        // Four rows, since the looks combine which category is chosen with whether the other tab
        // is lit: 168 / 4 = 42.
        QTest::newRow("category tabs " + tag)
            << "PNGCells_Cat" + l << QSize(400, 168) << QSize(1, 4) << QSize(400, 42) << truecolour;
    }
    QTest::newRow("start") << "PNGCells_Tavimor" << QSize(274, 231) << QSize(1, 3) << QSize(274, 77)
                           << truecolour;
    QTest::newRow("VK group") << "PNGCells_VK" << QSize(57, 116) << QSize(1, 2) << QSize(57, 58)
                              << truecolour;
    QTest::newRow("OK group") << "PNGCells_OK" << QSize(57, 116) << QSize(1, 2) << QSize(57, 58)
                              << truecolour;
    QTest::newRow("language switch") << "PNGCells_Lang" << QSize(201, 188) << QSize(1, 4) << QSize(201, 47)
                                     << truecolour;
    QTest::newRow("title") << "PNGCells_PDDTitle" << QSize(320, 190) << QSize(1, 2) << QSize(320, 95)
                           << truecolour;
    // One pixel row taller than its grid: the last row belongs to no cell.
    QTest::newRow("cars") << "PNGCells_Cars" << QSize(1287, 361) << QSize(3, 2) << QSize(429, 180)
                          << truecolour;
    // The only sheet laid out as a single row: six frames side by side, 372 / 6 = 62 columns each.
    QTest::newRow("starting animation")
        << "PNGCells_StartingAni" << QSize(372, 20) << QSize(6, 1) << QSize(62, 20) << truecolour;
    QTest::newRow("alert icon") << "ImgIcoAlert" << QSize(48, 48) << none << none << truecolourAlpha;
    QTest::newRow("info icon") << "ImgIcoInfo" << QSize(48, 48) << none << none << truecolourAlpha;
    QTest::newRow("question icon") << "ImgIcoAsk" << QSize(48, 48) << none << none << truecolourAlpha;
    QTest::newRow("font icon") << "ImgIcoTTF" << QSize(48, 48) << none << none << truecolourAlpha;
    QTest::newRow("reader icon") << "ImgIcoAdobe" << QSize(48, 48) << none << none << truecolourAlpha;
    QTest::newRow("envelope") << "Img_Letter" << QSize(64, 64) << none << none << truecolourAlpha;
    QTest::newRow("notepad") << "IconNotepad" << QSize(16, 16) << none << none << truecolourAlpha;
}

void StoredPicturesTest::pictureFormat() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, grid);
    QFETCH(QSize, cell);
    QFETCH(int, colourType);

    const QByteArray png = StoredPicture(name);
    // Tested before the header is read, so that a missing picture is reported by name and not as a
    // wrong width.
    QVERIFY2(!png.isEmpty(), qPrintable(name + " is not embedded"));
    const Header h = readHeader(png);
    QCOMPARE(h.width, quint32(size.width()));
    QCOMPARE(h.height, quint32(size.height()));
    QCOMPARE(h.depth, 8);
    QCOMPARE(h.colourType, colourType);

    // The whole file decodes, not only its header.
    const QImage image = QImage::fromData(png, "PNG");
    QCOMPARE(image.size(), size);
    // Whether the decoder finds alpha must agree with the colour type in the header.
    QCOMPARE(image.hasAlphaChannel(), colourType == 6);

    const StoredSheet* sheet = FindStoredSheet(name);
    // A grid of 0 × 0 marks a single picture. It must be absent from the sheet table, and there
    // are no cells left to measure.
    if (grid.isEmpty()) {
        QVERIFY(sheet == nullptr);
        return;
    }
    QVERIFY2(sheet != nullptr, qPrintable(name + " is missing from the sheet table"));
    QCOMPARE(QSize(sheet->cols, sheet->rows), grid);
    // The divisions drop the remainder, which the sheet of cars needs: 361 / 2 = 180, with one row
    // left over.
    QCOMPARE(QSize(size.width() / sheet->cols, size.height() / sheet->rows), cell);
}

// Goes the opposite way to pictureFormat: from the table to the pictures, so that an entry with no
// picture behind it is found as well.
void StoredPicturesTest::everySheetOfTheTableIsStored() {
    QSet<QString> seen;
    for (const StoredSheet& sheet : StoredSheets()) {
        const QString name = QString::fromLatin1(sheet.name);
        // Sheets are looked up by name, so a second entry under the same name would be ambiguous.
        QVERIFY2(!seen.contains(name), qPrintable(name + " is listed twice"));
        seen.insert(name);
        const Header h = readHeader(StoredPicture(name));
        QVERIFY2(h.width > 0, qPrintable(name + " has no stored picture"));
        // This also protects the remainder below from a division by zero, because a failed check
        // leaves the function.
        QVERIFY(sheet.cols >= 1 && sheet.rows >= 1 && sheet.cols * sheet.rows <= 250);
        // Only the width has to divide evenly. The height may leave a remainder, as it does for
        // the sheet of cars.
        QVERIFY2(h.width % quint32(sheet.cols) == 0, qPrintable(name));
        QCOMPARE(h.colourType, 2);
    }
}

void StoredPicturesTest::unknownNamesFindNothing() {
    QVERIFY(StoredPicture(QStringLiteral("PNGCells_Nothing")).isEmpty());
    QVERIFY(StoredPicture(QString()).isEmpty());
    // A name is not treated as a path: a detour through a folder must not reach a picture that
    // exists.
    QVERIFY(StoredPicture(QStringLiteral("../pictures/MainImg")).isEmpty());
    // The background is stored as a picture but is no sheet, so the table must not know it.
    QVERIFY(FindStoredSheet(QStringLiteral("MainImg")) == nullptr);
    // Differs from an existing sheet only in case, so the lookup has to tell upper and lower case
    // apart.
    QVERIFY(FindStoredSheet(QStringLiteral("pngcells_vk")) == nullptr);
}

void StoredPicturesTest::storedPixelsAreTheDecodedPngs() {
    // The background is not in the sheet table, so it is added by hand.
    QStringList names{QStringLiteral("MainImg")};
    for (const StoredSheet& sheet : StoredSheets())
        names << QString::fromLatin1(sheet.name);
    for (const QString& name : names) {
        // Three ways to the same picture: decoded here from the PNG as the reference, read from
        // the pixel store, and taken through the decoder class.
        const TPNGPicture decoded = TPNGPicture::fromPngBytes(StoredPicture(name));
        const TPNGPicture stored = StoredPixels(name);
        const TPNGPicture taken = StoredPictureDecoder::Take(name);
        // With an empty reference the loop over the rows would run zero times and check no pixels.
        QVERIFY2(!decoded.isEmpty(), qPrintable(name));
        for (const TPNGPicture* picture : {&stored, &taken}) {
            QCOMPARE(picture->width(), decoded.width());
            QCOMPARE(picture->height(), decoded.height());
            QCOMPARE(int(picture->colorType()), int(decoded.colorType()));
            // Compared row by row over the visible bytes alone, three for each pixel, so that the
            // two pictures may space their rows differently. For the background that is 738 · 3 =
            // 2214 bytes a row.
            for (int y = 0; y < decoded.height(); ++y)
                QVERIFY2(std::memcmp(picture->rgbRow(y), decoded.rgbRow(y), size_t(decoded.width()) * 3) == 0,
                         qPrintable(QStringLiteral("%1, row %2").arg(name).arg(y)));
        }
        // The window reads the stored pixels themselves; nothing is decoded for it.
        QCOMPARE(taken.rgbRow(0), stored.rgbRow(0));
    }
}

void StoredPicturesTest::picturesOutsideThePixelStoreDecode() {
    // The dialog icons carry alpha and are kept as PNG only.
    QVERIFY(StoredPixels(QStringLiteral("ImgIcoAlert")).isEmpty());
    // The pixel store has just been shown not to hold this name, so here Take has to get the
    // picture from its PNG.
    const TPNGPicture icon = StoredPictureDecoder::Take(QStringLiteral("ImgIcoAlert"));
    QCOMPARE(icon.width(), 48);
    QVERIFY(icon.hasAlpha());
    QVERIFY(StoredPixels(QStringLiteral("PNGCells_Nothing")).isEmpty());
    // A name found in neither place gives an empty picture, not an error.
    QVERIFY(StoredPictureDecoder::Take(QStringLiteral("PNGCells_Nothing")).isEmpty());
}

void StoredPicturesTest::looksAreTellable_data() {
    // Two cells that the user must be able to tell apart at a glance.
    QTest::addColumn<QString>("sheetA");
    QTest::addColumn<QPoint>("cellA"); // (column, row), both from 1
    QTest::addColumn<QString>("sheetB");
    QTest::addColumn<QPoint>("cellB");
    QTest::addColumn<QSize>("cell");

    // These are (column, row), so the row is the second number: all four lie in the first column,
    // at rows 1 to 4.
    const QPoint normal(1, 1), lit(1, 2), third(1, 3), fourth(1, 4);
    QTest::newRow("site lit") << "PNGCells_Velquor_RU" << normal << "PNGCells_Velquor_RU" << lit
                              << QSize(264, 52);
    QTest::newRow("licence lit") << "PNGCells_Lic_BY" << normal << "PNGCells_Lic_BY" << lit << QSize(166, 52);
    QTest::newRow("description lit") << "PNGCells_Readme_RU" << normal << "PNGCells_Readme_RU" << lit
                                     << QSize(138, 52);
    QTest::newRow("links lit") << "PNGCells_Info_BY" << normal << "PNGCells_Info_BY" << lit << QSize(152, 52);
    QTest::newRow("close lit") << "PNGCells_Close_RU" << normal << "PNGCells_Close_RU" << lit
                               << QSize(93, 36);
    QTest::newRow("close pressed") << "PNGCells_Close_RU" << lit << "PNGCells_Close_RU" << third
                                   << QSize(93, 36);
    QTest::newRow("start lit") << "PNGCells_Tavimor" << normal << "PNGCells_Tavimor" << lit << QSize(274, 77);
    QTest::newRow("rule changes lit")
        << "PNGCells_ChangePDD_RU" << normal << "PNGCells_ChangePDD_RU" << lit << QSize(195, 25);
    QTest::newRow("exit lit") << "PNGCells_Exit_BY" << normal << "PNGCells_Exit_BY" << lit << QSize(195, 25);
    QTest::newRow("VK lit") << "PNGCells_VK" << normal << "PNGCells_VK" << lit << QSize(57, 58);
    QTest::newRow("OK lit") << "PNGCells_OK" << normal << "PNGCells_OK" << lit << QSize(57, 58);
    QTest::newRow("language chosen") << "PNGCells_Lang" << normal << "PNGCells_Lang" << lit << QSize(201, 47);
    // Row 4 is the lit look that belongs to row 1, so these two are what the user sees before and
    // during a hover.
    QTest::newRow("language lit") << "PNGCells_Lang" << normal << "PNGCells_Lang" << fourth << QSize(201, 47);
    QTest::newRow("category chosen") << "PNGCells_Cat_RU" << normal << "PNGCells_Cat_RU" << third
                                     << QSize(400, 42);
    // Row 2 keeps the first category chosen and lights the second tab, while row 3 above has the
    // second one chosen.
    QTest::newRow("other category lit")
        << "PNGCells_Cat_RU" << normal << "PNGCells_Cat_RU" << lit << QSize(400, 42);
    QTest::newRow("title language") << "PNGCells_PDDTitle" << normal << "PNGCells_PDDTitle" << lit
                                    << QSize(320, 95);
    // In this sheet the row selects the vehicle and the column the frame, with column 1 at rest.
    QTest::newRow("car and lorry") << "PNGCells_Cars" << normal << "PNGCells_Cars" << lit << QSize(429, 180);
    QTest::newRow("car moving") << "PNGCells_Cars" << normal << "PNGCells_Cars" << QPoint(2, 1)
                                << QSize(429, 180);
    QTest::newRow("car frames") << "PNGCells_Cars" << QPoint(2, 1) << "PNGCells_Cars" << QPoint(3, 1)
                                << QSize(429, 180);
    QTest::newRow("lorry frames") << "PNGCells_Cars" << QPoint(2, 2) << "PNGCells_Cars" << QPoint(3, 2)
                                  << QSize(429, 180);
    // The twin rows compare the same cell in both languages, which finds one picture stored under
    // two names.
    QTest::newRow("site twins") << "PNGCells_Velquor_RU" << normal << "PNGCells_Velquor_BY" << normal
                                << QSize(264, 52);
    QTest::newRow("exit twins") << "PNGCells_Exit_RU" << normal << "PNGCells_Exit_BY" << normal
                                << QSize(195, 25);
    QTest::newRow("tab twins") << "PNGCells_Cat_RU" << normal << "PNGCells_Cat_BY" << normal
                               << QSize(400, 42);
}

void StoredPicturesTest::looksAreTellable() {
    QFETCH(QString, sheetA);
    QFETCH(QPoint, cellA);
    QFETCH(QString, sheetB);
    QFETCH(QPoint, cellB);
    QFETCH(QSize, cell);

    // cellOf takes the row first, so y comes before x.
    const QImage a = cellOf(sheetA, cell, cellA.y(), cellA.x());
    const QImage b = cellOf(sheetB, cell, cellB.y(), cellB.x());
    // An unknown sheet gives a null image, whose size of 0 × 0 fails here before the distance is
    // measured.
    QCOMPARE(a.size(), cell);
    QCOMPARE(b.size(), cell);
    // Anything but a change of a few pixels: on average more than one level in every pixel.
    const double distance = meanDistance(a, b);
    // A 264 × 52 cell has 13728 pixels. Fifty of them changed by the full 255 give 12750 / 13728 ≈
    // 0.93, still too little; a real change of look has to reach further.
    QVERIFY2(distance > 1.0, qPrintable(QStringLiteral("mean difference %1").arg(distance)));
}

void StoredPicturesTest::startButtonEdgeContinuesOutsideTheWindow() {
    // The start button's last 9 columns lie outside the 720-pixel window; the background shows the same
    // edge there, so the shadow's picture and the window without the shadow agree with the button.
    const QImage background = picture(QStringLiteral("MainImg"));
    const QImage start = cellOf(QStringLiteral("PNGCells_Tavimor"), QSize(274, 77), 1, 1);
    // Columns 265 to 273 of the button, as 274 − 9 = 265.
    const QImage edgeOfButton = start.copy(274 - Margin, 0, Margin, 77);
    // The same strip in the background's coordinates: from column 738 − 9 = 729, and from row 190
    // in the window, which is 199 in the picture.
    const QImage edgeOnBackground = background.copy(738 - Margin, 190 + Margin, Margin, 77);
    // A difference of up to 2 levels in a channel passes, so the two need not be equal to the last
    // bit.
    QCOMPARE(firstMismatch(edgeOfButton, edgeOnBackground, 2), QPoint(-1, -1));
}

void StoredPicturesTest::startingFramesSitOnTheStartButton() {
    // Each frame is cut from the resting start button at its own place, so its rim matches the button
    // and only the track inside changes from frame to frame.
    const QImage start = cellOf(QStringLiteral("PNGCells_Tavimor"), QSize(274, 77), 1, 1);
    // Integer arithmetic: 38 − 10 − 1 = 27, so a frame covers columns 130 to 191 and rows 27 to 46
    // of the button.
    const QImage under = start.copy(130, 77 / 2 - 20 / 2 - 1, 62, 20);
    QImage previous;
    for (int frame = 1; frame <= 6; ++frame) {
        const QImage f = cellOf(QStringLiteral("PNGCells_StartingAni"), QSize(62, 20), 1, frame);
        // The four sides of the frame, each one pixel thick: rows 0 and 19, columns 0 and 61. The
        // inside is left out because that is where frames differ.
        for (const QRect& rim :
             {QRect(0, 0, 62, 1), QRect(0, 19, 62, 1), QRect(0, 0, 1, 20), QRect(61, 0, 1, 20)})
            QCOMPARE(firstMismatch(f.copy(rim), under.copy(rim), 2), QPoint(-1, -1));
        // The first frame has no predecessor. Each later one must differ visibly from the frame
        // before it, or the animation would seem to stand still.
        if (!previous.isNull())
            QVERIFY2(meanDistance(f, previous) > 1.0, qPrintable(QStringLiteral("frame %1").arg(frame)));
        previous = f;
    }
}

void StoredPicturesTest::tipLineGroundIsDark() {
    // The tip line writes light steel (179, 203, 224) straight onto the background.
    const QImage ground = picture(QStringLiteral("MainImg")).copy(45 + Margin, 371 + Margin, 360, 32);
    int brightest = 0;
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            brightest = std::max(brightest, qGray(ground.pixel(x, y)));
    // By qGray the text colour has a grey of about 198, so a limit of 90 keeps even the brightest
    // pixel of the ground more than 100 levels darker.
    QVERIFY2(brightest < 90, qPrintable(QStringLiteral("brightest grey %1").arg(brightest)));
}

void StoredPicturesTest::shapeMapIsAValidRegionBlock() {
    QFile file(distMap());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(distMap()));
    const QByteArray data = file.readAll();
    // The header takes 32 bytes. The lambda below reads without checking, so the size has to be
    // established first.
    QVERIFY(data.size() >= 32);
    const auto* b = reinterpret_cast<const uchar*>(data.constData());
    auto at = [b](int offset) { return qFromLittleEndian<qint32>(b + offset); };

    QCOMPARE(at(0), 32);
    QCOMPARE(at(4), 1);
    const int count = at(8);
    QVERIFY(count > 0);
    // Each rectangle is four 4-byte numbers, so 2 rectangles make 32 + 32 = 64 bytes. This match
    // also keeps the reads in the loop inside the data.
    QCOMPARE(data.size(), 32 + 16 * count);
    // The fourth number is the length of the rectangles in bytes, or 0.
    QVERIFY(at(12) == 16 * count || at(12) == 0);

    QRect bound;
    QRegion seen;
    for (int i = 0; i < count; ++i) {
        const int o = 32 + 16 * i;
        // The file stores the first column and row past the rectangle, while QRect counts its last
        // ones, hence the − 1. A stored 9, 0, 738, 489 becomes columns 9 to 737 and rows 0 to 488.
        const QRect r(QPoint(at(o), at(o + 4)), QPoint(at(o + 8) - 1, at(o + 12) - 1));
        QVERIFY2(r.isValid(), qPrintable(QStringLiteral("rectangle %1 is empty").arg(i)));
        // Tested before the rectangle is added, since afterwards it would overlap itself.
        QVERIFY2(!seen.intersects(r), qPrintable(QStringLiteral("rectangle %1 overlaps another").arg(i)));
        seen += r;
        bound = bound.united(r);
    }
    // The rectangle in the header must be exactly the union of the listed ones, neither wider nor
    // tighter.
    QCOMPARE(QRect(QPoint(at(16), at(20)), QPoint(at(24) - 1, at(28) - 1)), bound);
    // Columns 9 to 737 and rows 0 to 488: something visible reaches the top and right edges of the
    // picture, but the strips on the left and at the bottom stay empty.
    QCOMPARE(bound, QRect(9, 0, 729, 489));
}

void StoredPicturesTest::shapeMapCoversTheVisibleArea() {
    QFile file(distMap());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.size() >= 32);
    const auto* b = reinterpret_cast<const uchar*>(data.constData());
    const int count = qFromLittleEndian<qint32>(b + 8);
    // The rectangles are read straight from memory below, so the number the file states must fit
    // its length here too.
    QCOMPARE(data.size(), 32 + 16 * count);
    QRegion area;
    for (int i = 0; i < count; ++i) {
        const uchar* r = b + 32 + 16 * i;
        area += QRect(QPoint(qFromLittleEndian<qint32>(r), qFromLittleEndian<qint32>(r + 4)),
                      QPoint(qFromLittleEndian<qint32>(r + 8) - 1, qFromLittleEndian<qint32>(r + 12) - 1));
    }

    // The map uses the coordinates of the 738 × 498 picture, so the window starts at (9, 9).
    const QRect window(Margin, Margin, 720, 480);
    const QRect ribbonTop(77, 0, 97, Margin);    // columns 77 to 173 above the window
    const QRect startEdge(729, 199, Margin, 77); // rows 199 to 275 right of the window
    const int corner = 10;

    // Everything of the window but its four corner squares, and both decorations, is visible.
    QRegion body = QRegion(window);
    // QRect::right is the last column, 9 + 720 − 1 = 728. A corner square of 10 therefore starts
    // at 728 − 10 + 1 = 719.
    for (const QPoint& c : {window.topLeft(), QPoint(window.right() - corner + 1, window.top()),
                            QPoint(window.left(), window.bottom() - corner + 1),
                            QPoint(window.right() - corner + 1, window.bottom() - corner + 1)})
        body -= QRect(c, QSize(corner, corner));
    // What is left after taking the map away would be pixels that should be visible but are not,
    // so the remainder must be empty.
    QCOMPARE(QRegion(body).subtracted(area), QRegion());
    QCOMPARE(QRegion(ribbonTop).subtracted(area), QRegion());
    QCOMPARE(QRegion(startEdge).subtracted(area), QRegion());

    // Nothing outside them is.
    QCOMPARE(area.subtracted(QRegion(window) + ribbonTop + startEdge), QRegion());

    // Each corner is rounded the same way: mirror images of one quarter circle, cut off at the very
    // corner pixel, missing about 100 − π·100/4 ≈ 21 pixels, and never convex inwards (a pixel is
    // visible when the next one towards the inside is).
    auto visible = [&](int cornerIndex, int dx, int dy) {
        // An odd index means a right corner and an index of 2 or 3 a bottom one. The offsets count
        // inwards from the corner, so index 1 with dx = 0 is column 728.
        const int x = cornerIndex % 2 == 0 ? window.left() + dx : window.right() - dx;
        const int y = cornerIndex / 2 == 0 ? window.top() + dy : window.bottom() - dy;
        return area.contains(QPoint(x, y));
    };
    for (int c = 0; c < 4; ++c) {
        int missing = 0;
        for (int dy = 0; dy < corner; ++dy) {
            for (int dx = 0; dx < corner; ++dx) {
                // The first corner is the model: the others must match it once mirrored.
                QCOMPARE(visible(c, dx, dy), visible(0, dx, dy));
                // Swapping the two offsets mirrors the corner along its diagonal, so its curve
                // must be the same seen from either side.
                QCOMPARE(visible(c, dx, dy), visible(c, dy, dx));
                // The square ends at offset 9, so the last column has no neighbour to compare.
                // Together with the diagonal symmetry this covers the vertical direction as well.
                if (visible(c, dx, dy) && dx + 1 < corner)
                    QVERIFY(visible(c, dx + 1, dy));
                missing += visible(c, dx, dy) ? 0 : 1;
            }
        }
        QVERIFY(!visible(c, 0, 0));
        // The range around 21 allows for different ways of rounding the curve to pixels, but not
        // for a square or an almost uncut corner.
        QVERIFY2(missing >= 15 && missing <= 30, qPrintable(QStringLiteral("%1 pixels cut").arg(missing)));
    }
}

// Decoding and comparing QImage objects needs no GUI application, so these tests run without a
// display.
QTEST_GUILESS_MAIN(StoredPicturesTest)
#include "StoredPictures_test.moc"
