/*
 * Tests how a picture sheet is cut into a grid of cells and how the cells are looked up. Many
 * tests build a sheet whose colours encode their own position, hand it over with SetPNG() or
 * Load(), call Slice() and compare the cells with the sheet. Storing a picture and cutting it are
 * separate steps, so the cells of the earlier cut stay until the next successful Slice(). Tables
 * cover the limits on columns and rows, remainders, lookups outside the grid and regions past the
 * edges.
 */
#include "controls/PNGCells.h"
#include "controls/TestPng.h"

#include <QPoint>
#include <QSet>
#include <QTest>
#include <climits>

namespace {

/// Every pixel of a test sheet carries its own place: red the low byte of x, green the low byte of y,
/// blue the high bits of both. Any cell taken from the wrong place or shifted by a pixel shows.
quint32 placeColour(int x, int y) {
    // Unique for coordinates below 4096, since 8 low and 4 high bits of each are kept. The place
    // (858, 180) is 0x35A and 0xB4 and gives the colour 0x5AB430.
    return quint32(x & 0xFF) << 16 | quint32(y & 0xFF) << 8 | quint32((x >> 8) & 0xF) << 4 |
           quint32((y >> 8) & 0xF);
}

TPNGPicture sheet(int width, int height) {
    TPNGPicture picture = TPNGPicture::truecolor(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, placeColour(x, y));
    return picture;
}

QByteArray sheetPng(int width, int height) {
    // Colour type 2 at 8 bits is PNG's truecolour, so each pixel takes three bytes in the order
    // red, green, blue.
    TestPng p{width, height, 2, 8, {}, {}, {}, false};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const quint32 c = placeColour(x, y);
            p.rows.append(char(c >> 16)).append(char(c >> 8)).append(char(c));
        }
    return EncodePng(p);
}

/// Empty when `cell` shows exactly the sheet's pixels (and alpha) of the rectangle at `origin`,
/// otherwise a description of the first difference.
QString differenceFromSheet(const TPNGPicture& cell, const TPNGPicture& sheet, QPoint origin) {
    // For an empty cell the loops do not run and no difference is found, so callers have to check
    // the size themselves.
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixel(x, y) != sheet.pixel(origin.x() + x, origin.y() + y))
                return QString("colour differs at %1,%2 of the cell").arg(x).arg(y);
            // A cell without alpha is compared by colour alone. Whether it ought to have alpha has
            // to be checked separately.
            if (cell.hasAlpha() && cell.alphaRow(y)[x] != sheet.alphaRow(origin.y() + y)[origin.x() + x])
                return QString("alpha differs at %1,%2 of the cell").arg(x).arg(y);
        }
    }
    return {};
}

// The owner deletes the returned object. Columns are set while Rows still has its initial 4, so
// more than 62 of them would be refused here even for a sheet of one row. The local picture dies
// on return, which works because SetPNG() keeps a copy.
TPNGCells* slicedSheet(QObject* owner, int width, int height, int cols, int rows) {
    auto* cells = new TPNGCells(owner);
    const TPNGPicture picture = sheet(width, height);
    cells->SetCols(cols);
    cells->SetRows(rows);
    cells->SetPNG(&picture);
    cells->Slice();
    return cells;
}

} // namespace

class PNGCellsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void created();
    void setters_data();
    void setters();
    void loadAppliesColsThenRows_data();
    void loadAppliesColsThenRows();
    void slices_data();
    void slices();
    void getCell_data();
    void getCell();
    void emptyPictureKeepsEarlierCells();
    void setPngCopiesAndDoesNotCut();
    void resliceReplacesCells();
    void colourTypes_data();
    void colourTypes();
    void copyRegion_data();
    void copyRegion();
};

// The initial grid of 1 column by 4 rows matters to later tests, as the first value set is judged
// against it.
void PNGCellsTest::created() {
    TPNGCells cells;
    QCOMPARE(cells.Cols(), 1);
    QCOMPARE(cells.Rows(), 4);
    QCOMPARE(cells.CellCount(), 0);
    QVERIFY(cells.PNG().isEmpty());
    QVERIFY(cells.GetCell(1, 1) == nullptr);

    QObject owner;
    auto* owned = new TPNGCells(&owner);
    QCOMPARE(owned->parent(), &owner);

    // Loaded but not cut yet: still nothing to hand out.
    cells.Load(1, 2, sheetPng(4, 4));
    QCOMPARE(cells.PNG().width(), 4);
    QVERIFY(cells.GetCell(1, 1) == nullptr);
}

// A value is first brought into the range 1 to 64 and then falls to 1 if its product with the
// other side exceeds 250. The other side is left alone. Cols 63 beside Rows 4 makes 252 and
// becomes 1, while Cols 62 makes 248 and stays.
void PNGCellsTest::setters_data() {
    // Each step is "Cols=n" or "Rows=n", applied in order to a fresh sheet (Cols 1, Rows 4).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");

    QTest::newRow("Cols 63 beside Rows 4 is over 250") << QStringList{"Cols=63"} << 1 << 4;
    QTest::newRow("Cols 62 beside Rows 4 fits") << QStringList{"Cols=62"} << 62 << 4;
    QTest::newRow("Cols 0") << QStringList{"Cols=0"} << 1 << 4;
    QTest::newRow("Cols -5") << QStringList{"Cols=-5"} << 1 << 4;
    // 100 becomes 64, and 64 × 4 = 256 is over the limit.
    QTest::newRow("Cols 100 clamps to 64, over 250 beside Rows 4") << QStringList{"Cols=100"} << 1 << 4;
    // With Rows lowered first, the clamped 64 makes 192 and is kept.
    QTest::newRow("Cols 100 clamps to 64 beside Rows 3") << QStringList{"Rows=3", "Cols=100"} << 64 << 3;
    QTest::newRow("Rows 0") << QStringList{"Rows=0"} << 1 << 1;
    QTest::newRow("Rows -5") << QStringList{"Rows=-5"} << 1 << 1;
    QTest::newRow("Rows 100 beside Cols 1 clamps to 64") << QStringList{"Rows=100"} << 1 << 64;
    QTest::newRow("Rows 100 beside Cols 3 clamps to 64") << QStringList{"Cols=3", "Rows=100"} << 3 << 64;
    QTest::newRow("Rows 100 beside Cols 4 falls back to 1") << QStringList{"Cols=4", "Rows=100"} << 4 << 1;
    QTest::newRow("Rows 63 beside Cols 4 falls back, not down to 62")
        << QStringList{"Cols=4", "Rows=63"} << 4 << 1;
    QTest::newRow("exactly 250") << QStringList{"Rows=5", "Cols=50"} << 50 << 5;
    // 50 × 6 = 300 is too many, so Rows falls to 1 and does not return to the 5 it had.
    QTest::newRow("a refused value keeps the other side")
        << QStringList{"Rows=5", "Cols=50", "Rows=6"} << 50 << 1;
    // The upper limit becomes 64 and fails beside Rows 4, and the lower one is raised to 1.
    QTest::newRow("int limits") << QStringList{"Cols=2147483647", "Rows=-2147483648"} << 1 << 1;
}

void PNGCellsTest::setters() {
    QFETCH(QStringList, steps);
    QFETCH(int, cols);
    QFETCH(int, rows);

    TPNGCells cells;
    for (const QString& step : steps) {
        const QStringList parts = step.split('=');
        const int value = parts[1].toInt();
        if (parts[0] == "Cols")
            cells.SetCols(value);
        else
            cells.SetRows(value);
    }
    QCOMPARE(cells.Cols(), cols);
    QCOMPARE(cells.Rows(), rows);
    QVERIFY(cells.Cols() * cells.Rows() <= TPNGCells::MaxCells);
}

void PNGCellsTest::loadAppliesColsThenRows_data() {
    QTest::addColumn<int>("storedCols");
    QTest::addColumn<int>("storedRows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");

    // 63 × 3 would fit, but Cols is judged while Rows still holds 4.
    QTest::newRow("Cols 63 judged against the fresh Rows 4") << 63 << 3 << 1 << 3;
    QTest::newRow("Cols 62 then Rows 4") << 62 << 4 << 62 << 4;
    // Cols is already 4 when Rows is judged, and 100 clamped to 64 makes 256, so Rows becomes 1.
    QTest::newRow("Rows judged against the new Cols") << 4 << 100 << 4 << 1;
    QTest::newRow("a sheet of the menu") << 3 << 2 << 3 << 2;
}

void PNGCellsTest::loadAppliesColsThenRows() {
    QFETCH(int, storedCols);
    QFETCH(int, storedRows);
    QFETCH(int, cols);
    QFETCH(int, rows);

    TPNGCells cells;
    cells.Load(storedCols, storedRows, sheetPng(12, 8));
    QCOMPARE(cells.Cols(), cols);
    QCOMPARE(cells.Rows(), rows);
    QCOMPARE(cells.PNG().width(), 12);
    QCOMPARE(cells.PNG().height(), 8);
    // This is the last pixel of the 12 by 8 picture, where a sheet read short or shifted would
    // differ.
    QCOMPARE(cells.PNG().pixel(11, 7), placeColour(11, 7));
}

void PNGCellsTest::slices_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("cellSize");
    QTest::addColumn<int>("count");

    QTest::newRow("close button 93x108 in 1x3") << 93 << 108 << 1 << 3 << QSize(93, 36) << 3;
    // 361 rows in 2: the last pixel row belongs to no cell.
    QTest::newRow("cars 1287x361 in 3x2") << 1287 << 361 << 3 << 2 << QSize(429, 180) << 6;
    QTest::newRow("starting animation 372x20 in 6x1") << 372 << 20 << 6 << 1 << QSize(62, 20) << 6;
    // 11 / 3 = 3 and 9 / 2 = 4, so two columns at the right and one row at the bottom belong to no
    // cell.
    QTest::newRow("remainder columns and rows left over") << 11 << 9 << 3 << 2 << QSize(3, 4) << 6;
    QTest::newRow("one pixel a cell") << 4 << 4 << 4 << 4 << QSize(1, 1) << 16;
    // 5 / 6 gives a width of 0, and then no cells are made, rather than empty ones.
    QTest::newRow("narrower than Cols") << 5 << 20 << 6 << 1 << QSize() << 0;
    QTest::newRow("lower than Rows") << 20 << 3 << 1 << 4 << QSize() << 0;
}

void PNGCellsTest::slices() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(QSize, cellSize);
    QFETCH(int, count);

    QObject owner;
    TPNGCells* cells = slicedSheet(&owner, width, height, cols, rows);
    QCOMPARE(cells->CellCount(), count);
    if (count == 0) {
        for (int c = 0; c <= cols + 1; ++c)
            for (int r = 0; r <= rows + 1; ++r)
                QVERIFY(cells->GetCell(r, c) == nullptr);
        return;
    }

    for (int c = 1; c <= cols; ++c) {
        for (int r = 1; r <= rows; ++r) {
            const TPNGPicture* cell = cells->GetCell(r, c);
            QVERIFY(cell != nullptr);
            QCOMPARE(QSize(cell->width(), cell->height()), cellSize);
            QCOMPARE(int(cell->colorType()), int(TPNGPicture::Truecolor));
            QVERIFY(!cell->hasAlpha());
            // Rows and columns count from 1, so the cell in row 2, column 3 of the 429 by 180 grid
            // starts at (858, 180).
            const QPoint origin((c - 1) * cellSize.width(), (r - 1) * cellSize.height());
            const QString difference = differenceFromSheet(*cell, cells->PNG(), origin);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QString("cell (%1, %2): %3").arg(r).arg(c).arg(difference)));
        }
    }
    // In the last column the row after the last has a number one above the cell count. In an
    // earlier column it would reach the next column's first cell.
    QVERIFY(cells->GetCell(rows + 1, cols) == nullptr);
}

// The expected cells follow a running number, (column - 1) × Rows + row, which counts down the
// columns from 1. A row outside the grid is not refused as such: it finds a cell of another column
// if the number lies between 1 and the cell count, and nothing otherwise.
void PNGCellsTest::getCell_data() {
    QTest::addColumn<QSize>("sheetSize");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QPoint>("origin"); // of the cell in the sheet; (-1, -1) for nothing

    const QPoint nothing(-1, -1);
    QTest::newRow("bottom of three") << QSize(93, 108) << 1 << 3 << 3 << 1 << QPoint(0, 72);
    QTest::newRow("below the last of one column") << QSize(93, 108) << 1 << 3 << 4 << 1 << nothing;
    QTest::newRow("cars: left cell of the lower row")
        << QSize(1287, 361) << 3 << 2 << 2 << 1 << QPoint(0, 180);
    QTest::newRow("cars: middle cell of the upper row")
        << QSize(1287, 361) << 3 << 2 << 1 << 2 << QPoint(429, 0);
    QTest::newRow("cars: right cell of the lower row")
        << QSize(1287, 361) << 3 << 2 << 2 << 3 << QPoint(858, 180);
    QTest::newRow("fourth frame from the left") << QSize(372, 20) << 6 << 1 << 1 << 4 << QPoint(186, 0);
    QTest::newRow("sixth frame from the left") << QSize(372, 20) << 6 << 1 << 1 << 6 << QPoint(310, 0);
    QTest::newRow("seventh frame is nothing") << QSize(372, 20) << 6 << 1 << 1 << 7 << nothing;
    // 1 × 3 + 0 = 3, the third cell of column 1, which starts at y 20.
    QTest::newRow("row 0 of column 2 is the last of column 1")
        << QSize(20, 30) << 2 << 3 << 0 << 2 << QPoint(0, 20);
    // 0 × 3 + 4 = 4, the first cell of column 2.
    QTest::newRow("row past Rows reaches into the next column")
        << QSize(20, 30) << 2 << 3 << 4 << 1 << QPoint(10, 0);
    // 1 × 3 - 1 = 2, the middle cell of column 1.
    QTest::newRow("negative row counts back from the column")
        << QSize(20, 30) << 2 << 3 << -1 << 2 << QPoint(0, 10);
    QTest::newRow("row 0 of column 1") << QSize(20, 30) << 2 << 3 << 0 << 1 << nothing;
    // -1 × 3 + 1 = -2, which is below the first number.
    QTest::newRow("column 0") << QSize(20, 30) << 2 << 3 << 1 << 0 << nothing;
    // 2 × 3 + 1 = 7, one more than the six cells.
    QTest::newRow("past the cell count") << QSize(20, 30) << 2 << 3 << 1 << 3 << nothing;
    // 2^26 columns of 64 rows is 2^32 cells: with 32-bit arithmetic this would wrap round to cell 1.
    QTest::newRow("a far-off column does not wrap onto a cell")
        << QSize(10, 64) << 1 << 64 << 1 << (1 << 26) + 1 << nothing;
    QTest::newRow("largest row") << QSize(10, 64) << 1 << 64 << INT_MAX << 1 << nothing;
    // Taking 1 from this column already overflows a 32-bit int, so the wider arithmetic is needed
    // from the first step on.
    QTest::newRow("smallest column") << QSize(10, 64) << 1 << 64 << 1 << INT_MIN << nothing;
}

void PNGCellsTest::getCell() {
    QFETCH(QSize, sheetSize);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QPoint, origin);

    QObject owner;
    TPNGCells* cells = slicedSheet(&owner, sheetSize.width(), sheetSize.height(), cols, rows);
    // Shows that the sheet was cut, so that an expected nothing stems from the lookup and not from
    // a sheet without cells.
    QCOMPARE(cells->CellCount(), cols * rows);
    const TPNGPicture* cell = cells->GetCell(row, column);
    if (origin == QPoint(-1, -1)) {
        QVERIFY(cell == nullptr);
        return;
    }
    QVERIFY(cell != nullptr);
    QCOMPARE(cell->width(), sheetSize.width() / cols);
    QCOMPARE(cell->height(), sheetSize.height() / rows);
    QCOMPARE(cell->pixel(0, 0), placeColour(origin.x(), origin.y()));
    const QString difference = differenceFromSheet(*cell, cells->PNG(), origin);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void PNGCellsTest::emptyPictureKeepsEarlierCells() {
    TPNGCells fresh;
    fresh.Slice();
    QCOMPARE(fresh.CellCount(), 0);
    QVERIFY(fresh.GetCell(1, 1) == nullptr);

    TPNGCells cells;
    cells.Load(1, 3, sheetPng(6, 9));
    cells.Slice();
    QCOMPARE(cells.CellCount(), 3);

    // A damaged picture loads as an empty one; cutting it leaves the cells as they were.
    cells.Load(2, 2, QByteArray("\x89PNG\r\n\x1a\n broken", 15));
    // The failed load still replaces the stored picture, so the earlier one is no longer there to
    // be cut.
    QVERIFY(cells.PNG().isEmpty());
    cells.Slice();
    QCOMPARE(cells.CellCount(), 3);
    // The grid was set to 2 by 2, but these cells come from the 1 by 3 cut. In column 1 the
    // running number is the row itself, so cell 3 is found whatever Rows says.
    const TPNGPicture* third = cells.GetCell(3, 1);
    QVERIFY(third != nullptr);
    QCOMPARE(third->width(), 6);
    QCOMPARE(third->height(), 3);
    // The third cell starts at y 6, so its row 2 is row 8 of the first sheet.
    QCOMPARE(third->pixel(5, 2), placeColour(5, 8));

    const TPNGPicture empty;
    cells.SetPNG(&empty);
    cells.Slice();
    QCOMPARE(cells.CellCount(), 3);
    QCOMPARE(cells.GetCell(1, 1)->pixel(0, 0), placeColour(0, 0));
}

void PNGCellsTest::setPngCopiesAndDoesNotCut() {
    TPNGCells cells;
    cells.SetRows(2);
    TPNGPicture first = sheet(4, 6);
    cells.SetPNG(&first);
    cells.Slice();
    QCOMPARE(cells.CellCount(), 2);

    // A null picture is ignored and does not empty the sheet.
    cells.SetPNG(nullptr);
    QCOMPARE(cells.PNG().width(), 4);
    QCOMPARE(cells.PNG().height(), 6);

    // The sheet keeps its own copy: changing the caller's picture changes neither sheet nor cells.
    first.setPixel(0, 0, 0xABCDEF);
    QCOMPARE(cells.PNG().pixel(0, 0), placeColour(0, 0));
    QCOMPARE(cells.GetCell(1, 1)->pixel(0, 0), placeColour(0, 0));

    TPNGPicture second = TPNGPicture::truecolor(8, 2, false);
    second.setPixel(7, 1, 0x123456);
    cells.SetPNG(&second);
    QCOMPARE(cells.PNG().width(), 8);
    QCOMPARE(cells.PNG().pixel(7, 1), 0x123456u);
    // Not cut anew until asked.
    QCOMPARE(cells.GetCell(2, 1)->width(), 4);
    QCOMPARE(cells.GetCell(2, 1)->height(), 3);

    cells.Slice();
    QCOMPARE(cells.GetCell(2, 1)->width(), 8);
    QCOMPARE(cells.GetCell(2, 1)->height(), 1);
    // Rows is still 2, so the 8 by 2 picture gives cells one row high, and the pixel (7, 1) of the
    // sheet is (7, 0) of the lower cell.
    QCOMPARE(cells.GetCell(2, 1)->pixel(7, 0), 0x123456u);
}

// Cuts the same 10 by 8 pixels first 1 by 4, then 2 by 1. The four cells must give way to two of 5
// by 8, with nothing of the first cut left at number 3.
void PNGCellsTest::resliceReplacesCells() {
    QObject owner;
    TPNGCells* cells = slicedSheet(&owner, 10, 8, 1, 4);
    QCOMPARE(cells->CellCount(), 4);
    cells->SetCols(2);
    cells->SetRows(1);
    cells->Slice();
    QCOMPARE(cells->CellCount(), 2);
    QVERIFY(cells->GetCell(3, 1) == nullptr);
    QCOMPARE(cells->GetCell(1, 2)->width(), 5);
    QCOMPARE(cells->GetCell(1, 2)->height(), 8);
    QCOMPARE(cells->GetCell(1, 2)->pixel(0, 7), placeColour(5, 7));
}

// Whatever the colour type of the sheet, the cells come out as truecolour, with alpha where the
// type stores an alpha value for each pixel.
void PNGCellsTest::colourTypes_data() {
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("cellsHaveAlpha");

    // Every sheet is 4 × 4 with pixels (and alpha values) that differ, cut 2 × 2.
    {
        // The alpha i × 17 runs from 0 to 255 in 16 different values.
        TestPng p{4, 4, 6, 8, {}, {}, {}, false};
        for (int i = 0; i < 16; ++i)
            p.rows.append(char(i * 16)).append(char(255 - i)).append(char(i * 3)).append(char(i * 17));
        QTest::newRow("truecolour with alpha") << EncodePng(p) << true;
    }
    {
        // The alpha 255 - i × 16 runs from 255 down to 15, again without a repeat.
        TestPng p{4, 4, 4, 8, {}, {}, {}, false};
        for (int i = 0; i < 16; ++i)
            p.rows.append(char(i * 15)).append(char(255 - i * 16));
        QTest::newRow("grey with alpha") << EncodePng(p) << true;
    }
    {
        TestPng p{4, 4, 3, 8, {}, {}, {}, false};
        for (int i = 0; i < 16; ++i)
            p.palette.append(char(i * 16)).append(char(i)).append(char(200 - i));
        // Every palette entry is fully transparent, yet the cells are expected to have no alpha
        // channel: transparency given by the palette is not carried into them.
        p.trns = QByteArray(16, '\0');
        for (int i = 0; i < 16; ++i)
            p.rows.append(char(15 - i));
        QTest::newRow("palette with transparent entries") << EncodePng(p) << false;
    }
    {
        TestPng p{4, 4, 0, 16, {}, {}, {}, false};
        QList<int> samples;
        // Steps of 4000 are larger than 256, so the shades differ even in their high byte, and the
        // largest, 60000, still fits 16 bits.
        for (int i = 0; i < 16; ++i)
            samples << i * 4000;
        p.rows = PackSamples(samples, 16);
        QTest::newRow("grey 16-bit") << EncodePng(p) << false;
    }
}

void PNGCellsTest::colourTypes() {
    QFETCH(QByteArray, png);
    QFETCH(bool, cellsHaveAlpha);
    QVERIFY2(!png.isEmpty(), "the test picture could not be written");

    TPNGCells cells;
    cells.Load(2, 2, png);
    cells.Slice();
    QCOMPARE(cells.CellCount(), 4);
    for (int c = 1; c <= 2; ++c) {
        for (int r = 1; r <= 2; ++r) {
            const TPNGPicture* cell = cells.GetCell(r, c);
            QVERIFY(cell != nullptr);
            QCOMPARE(cell->hasAlpha(), cellsHaveAlpha);
            QCOMPARE(int(cell->colorType()),
                     int(cellsHaveAlpha ? TPNGPicture::TruecolorAlpha : TPNGPicture::Truecolor));
            const QString difference =
                differenceFromSheet(*cell, cells.PNG(), QPoint((c - 1) * 2, (r - 1) * 2));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
    if (cellsHaveAlpha) {
        // The sheets above carry alpha values that differ from place to place: the cells must show them.
        QSet<uchar> seen;
        // With two rows, the numbers 3 and 4 run on from column 1 into column 2, so this visits
        // the four cells. Their 4 pixels each make up the 16 values.
        for (int n = 1; n <= 4; ++n)
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    seen.insert(cells.GetCell(n, 1)->alphaRow(y)[x]);
        QCOMPARE(seen.size(), 16);
    }
}

void PNGCellsTest::copyRegion_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<bool>("succeeds");

    // The sheet is 10 × 8.
    QTest::newRow("the whole picture") << QRect(0, 0, 10, 8) << true;
    // 7 + 3 = 10 and 5 + 3 = 8 meet the edges exactly, which still counts as inside.
    QTest::newRow("up to the right and bottom edges") << QRect(7, 5, 3, 3) << true;
    QTest::newRow("one column past the right edge") << QRect(8, 0, 3, 1) << false;
    QTest::newRow("one row past the bottom edge") << QRect(0, 6, 1, 3) << false;
    // An empty region is a success and gives an empty picture that keeps the height of 4.
    QTest::newRow("zero width at the edge") << QRect(10, 0, 0, 4) << true;
    QTest::newRow("negative left") << QRect(-1, 0, 2, 2) << false;
    QTest::newRow("negative top") << QRect(0, -1, 2, 2) << false;
    QTest::newRow("negative width") << QRect(4, 0, -2, 2) << false;
    // Made from its corners: QRect's own sum of left and width would overflow here.
    QTest::newRow("a left so far out that x + w overflows")
        << QRect(QPoint(INT_MAX, 0), QPoint(INT_MAX, 0)) << false;
}

void PNGCellsTest::copyRegion() {
    QFETCH(QRect, region);
    QFETCH(bool, succeeds);

    TPNGCells cells;
    const TPNGPicture picture = sheet(10, 8);
    cells.SetPNG(&picture);
    TPNGPicture target;
    QCOMPARE(cells.CopyRegion(region.x(), region.y(), region.width(), region.height(), target), succeeds);
    // What the target holds after a refusal is left open here.
    if (!succeeds)
        return;
    QCOMPARE(target.width(), region.width());
    QCOMPARE(target.height(), region.height());
    QCOMPARE(target.isEmpty(), region.isEmpty());
    const QString difference = differenceFromSheet(target, picture, region.topLeft());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// No application object is created, so what is tested here must work without an event loop or a
// GUI.
QTEST_APPLESS_MAIN(PNGCellsTest)
#include "PNGCells_test.moc"
