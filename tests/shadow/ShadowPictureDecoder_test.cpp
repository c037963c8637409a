#include "common/ScopedXdg.h"
#include "controls/PNGCells.h"
#include "shadow/ShadowPictureDecoder.h"
#include "startup/Settings.h"

#include <QFile>
#include <QTest>

namespace {

/// Row `row` of the stored category sheet, cut the way every sheet is cut.
QByteArray CellBytes(int row) {
    TPNGCells sheet;
    QFile file(QStringLiteral(":/pictures/PNGCells_Category.png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    sheet.Load(1, 2, file.readAll());
    sheet.Slice();
    const TPNGPicture* cell = sheet.GetCell(row, 1);
    QByteArray bytes;
    for (int y = 0; cell && y < cell->height(); ++y)
        bytes.append(reinterpret_cast<const char*>(cell->rgbRow(y)), qsizetype(cell->width()) * 3);
    return bytes;
}

QByteArray Bytes(const TPNGPicture& picture) {
    QByteArray bytes;
    for (int y = 0; y < picture.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(picture.rgbRow(y)), qsizetype(picture.width()) * 3);
    return bytes;
}

} // namespace

class ShadowPictureDecoderTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Whatever the decoder guessed at the start, the shadow window gets the cell of the category it
    // reads when it is created; a right guess is taken once, later calls decode anew.
    void takesTheCellOfTheCategory_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("stored"); // 0: nothing stored
        QTest::addColumn<int>("category");
        QTest::newRow("stored AB") << QStringList{} << 1 << 1;
        QTest::newRow("stored BC") << QStringList{} << 2 << 2;
        QTest::newRow("nothing stored") << QStringList{} << 0 << 1;
        QTest::newRow("stored 3") << QStringList{} << 3 << 3;
        QTest::newRow("/BC over a stored AB") << QStringList{"/bc"} << 1 << 2;
        QTest::newRow("/B and /BC: BC") << QStringList{"/B", "/BC"} << 1 << 2;
        QTest::newRow("guessed wrong: the store changed") << QStringList{} << 1 << 2;
        QTest::newRow("/NOSHADOW decodes nothing ahead") << QStringList{"/NOSHADOW"} << 2 << 2;
    }

    void takesTheCellOfTheCategory() {
        QFETCH(QStringList, arguments);
        QFETCH(int, stored);
        QFETCH(int, category);
        const ScopedXdg xdg;
        if (stored != 0)
            Settings::setCategory(uint8_t(stored));
        const ShadowPictureDecoder decoder(arguments);
        const QByteArray expected = CellBytes(ShadowPictureDecoder::CategoryRow(uint8_t(category)));
        QCOMPARE(expected.size(), 773 * 542 * 3);

        const TPNGPicture first = ShadowPictureDecoder::Take(uint8_t(category));
        QCOMPARE(first.width(), 773);
        QCOMPARE(first.height(), 542);
        QVERIFY(Bytes(first) == expected);
        QVERIFY(Bytes(ShadowPictureDecoder::Take(uint8_t(category))) == expected);
    }

    // With the shadow off the picture decoded ahead is let go; a later request still gets its cell.
    void releaseThenTake() {
        const ScopedXdg xdg;
        Settings::setCategory(2);
        const ShadowPictureDecoder decoder(QStringList{});
        ShadowPictureDecoder::Release();
        ShadowPictureDecoder::Release();
        QVERIFY(Bytes(ShadowPictureDecoder::Take(2)) == CellBytes(2));
    }

    void rows_data() {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("row");
        QTest::newRow("AB") << 1 << 1;
        QTest::newRow("BC") << 2 << 2;
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("3") << 3 << 2;
        QTest::newRow("255") << 255 << 2;
    }

    void rows() {
        QFETCH(int, category);
        QFETCH(int, row);
        QCOMPARE(ShadowPictureDecoder::CategoryRow(uint8_t(category)), row);
    }
};

QTEST_GUILESS_MAIN(ShadowPictureDecoderTest)
#include "ShadowPictureDecoder_test.moc"
