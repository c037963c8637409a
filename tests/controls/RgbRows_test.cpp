/*
 * Each data row names a target format, a picture format, a position and a painter setup, and says
 * whether DrawOpaqueRgbRows should accept the job. The test body paints the same picture onto two
 * copies of one target, once with QPainter::drawImage and once with DrawOpaqueRgbRows, each
 * painter prepared by the same setup. An accepted job must match the toolkit's result, and a
 * declined one must leave its copy as it was.
 */
#include "controls/RgbRows.h"

#include <QPainter>
#include <QTest>
#include <functional>

/// The rows drawn by hand against the toolkit's own drawing of the same picture with the same painter:
/// equal to the pixel where they draw, nothing drawn where they decline.
class RgbRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sameAsThePainter_data();
    void sameAsThePainter();
};

namespace {

using Setup = std::function<void(QPainter&)>;

/// An odd width, so that its rows of three bytes a pixel end in padding.
QImage Picture(QImage::Format format = QImage::Format_RGB888) {
    // 37 pixels of three bytes make 111 bytes, and QImage aligns rows to four, so each row has one
    // byte of padding.
    QImage picture(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 11 + 3 * x) & 0xFF, (x * y + 40) & 0xFF));
    }
    return picture.convertToFormat(format);
}

QImage Target(QImage::Format format) {
    QImage target(60, 40, format);
    // Half alpha in the targets that have it shows whether drawing an opaque picture also raises
    // the alpha to 255.
    target.fill(QColor(10, 200, 30, format == QImage::Format_RGB32 ? 255 : 128));
    return target;
}

} // namespace

void RgbRowsTest::sameAsThePainter_data() {
    QTest::addColumn<int>("targetFormat");
    QTest::addColumn<int>("pictureFormat");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("drawn");

    const auto none = Setup([](QPainter&) {});
    // The columns are declared as int and QTest checks the type of each value streamed in, so the
    // formats go in as int and the lambdas wrapped in Setup.
    const int rgb32 = QImage::Format_RGB32;
    const int rgb888 = QImage::Format_RGB888;
    QTest::newRow("inside, opaque target") << rgb32 << rgb888 << QPoint(4, 5) << none << true;
    // Picture columns 20 to 36 and rows 9 to 22 remain, landing at the target's top left corner.
    QTest::newRow("premultiplied target, half off the top left")
        << int(QImage::Format_ARGB32_Premultiplied) << rgb888 << QPoint(-20, -9) << none << true;
    QTest::newRow("straight alpha target, over the bottom right")
        << int(QImage::Format_ARGB32) << rgb888 << QPoint(40, 30) << none << true;
    QTest::newRow("clipped to a rectangle")
        << rgb32 << rgb888 << QPoint(4, 5) << Setup([](QPainter& p) { p.setClipRect(QRect(10, 8, 12, 30)); })
        << true;
    QTest::newRow("clipped to two rectangles")
        << rgb32 << rgb888 << QPoint(0, 0)
        << Setup([](QPainter& p) { p.setClipRegion(QRegion(2, 2, 9, 9) + QRegion(20, 12, 30, 4)); }) << true;
    // The clip is set in moved coordinates: it covers x 5 to 24 and y 7 to 16 of the target, while
    // the picture starts at (8, 8).
    QTest::newRow("moved, then clipped") << rgb32 << rgb888 << QPoint(3, 1) << Setup([](QPainter& p) {
        p.translate(5, 7);
        p.setClipRect(QRect(0, 0, 20, 10), Qt::ReplaceClip);
    }) << true;
    QTest::newRow("source composition")
        << rgb32 << rgb888 << QPoint(1, 1)
        << Setup([](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Source); }) << true;

    QTest::newRow("declined: scaled")
        << rgb32 << rgb888 << QPoint(1, 1) << Setup([](QPainter& p) { p.scale(2, 2); }) << false;
    QTest::newRow("declined: moved by half a pixel")
        << rgb32 << rgb888 << QPoint(1, 1) << Setup([](QPainter& p) { p.translate(0.5, 0); }) << false;
    QTest::newRow("declined: half opacity")
        << rgb32 << rgb888 << QPoint(1, 1) << Setup([](QPainter& p) { p.setOpacity(0.5); }) << false;
    QTest::newRow("declined: multiplied")
        << rgb32 << rgb888 << QPoint(1, 1)
        << Setup([](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }) << false;
    // The conversion leaves every pixel opaque, so it is the format that is declined, not any
    // transparency in the picture.
    QTest::newRow("declined: a picture with alpha")
        << rgb32 << int(QImage::Format_ARGB32_Premultiplied) << QPoint(1, 1) << none << false;
    QTest::newRow("declined: a 24-bit target") << rgb888 << rgb888 << QPoint(1, 1) << none << false;
}

void RgbRowsTest::sameAsThePainter() {
    QFETCH(int, targetFormat);
    QFETCH(int, pictureFormat);
    QFETCH(QPoint, origin);
    QFETCH(Setup, setup);
    QFETCH(bool, drawn);

    const QImage picture = Picture(QImage::Format(pictureFormat));
    const QImage before = Target(QImage::Format(targetFormat));

    QImage expected = before;
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&expected);
        setup(painter);
        painter.drawImage(origin, picture);
    }
    QImage actual = before;
    bool took = false;
    {
        QPainter painter(&actual);
        setup(painter);
        took = DrawOpaqueRgbRows(painter, origin, picture);
    }
    QCOMPARE(took, drawn);
    QCOMPARE(actual, drawn ? expected : before);
    // What is compared must differ from the untouched target, or the comparison would show nothing.
    QVERIFY(expected != before);
}

QTEST_GUILESS_MAIN(RgbRowsTest)
#include "RgbRows_test.moc"
