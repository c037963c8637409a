/*
 * Tests how a control places, blends and sizes its picture, reports the mouse, and how a picture
 * becomes a QImage. The drawing tests show a real form, grab single pixels and compare them with
 * pictures whose colours encode their coordinates, so a wrong offset shows up as a wrong colour.
 * Most tests take their cases from the matching _data method, whose columns must agree in name and
 * type with the QFETCH lines.
 */
#include "FormFixture.h"

#include <QPalette>

namespace {

// TopLeft sets neither centring nor stretching; Hidden does the same and also makes the control
// invisible.
enum class Mode { TopLeft, Center, Stretch, Hidden };

const QColor Backdrop(0x14, 0x21, 0x3D);
// Away from the form's corner, so that a probe just outside the control, such as (-1, 0), still
// lands on the form, at (19, 20).
const QPoint ControlOrigin(20, 20);

/// A shown form of a known background colour.
void PrepareForm(TImageForm& form) {
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, Backdrop);
    form.setPalette(palette);
    form.setAutoFillBackground(true);
}

QRgb FormPixel(TImageForm& form, const QPoint& local) {
    return form.grab(QRect(local, QSize(1, 1))).toImage().pixel(0, 0);
}

// Leaves out the alpha byte, so comparisons through this text cover colour alone, and a failure
// prints readable channels.
QString Rgb(QRgb rgb) {
    return QStringLiteral("%1,%2,%3").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
}

} // namespace

// Lets QtTest carry a Mode in a data column.
Q_DECLARE_METATYPE(Mode)

class ControlTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsPicture_data();
    void drawsPicture();
    void blendsAlphaOverWhatLiesBeneath_data();
    void blendsAlphaOverWhatLiesBeneath();
    void size_data();
    void size();
    void pictureLessControlStillReports();
    void toImage_data();
    void toImage();
    void imageOfARegionOutlivesItsPicture();
};

void ControlTest::drawsPicture_data() {
    QTest::addColumn<QSize>("rect");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QPoint>("probe");    // relative to the control
    QTest::addColumn<QPoint>("expected"); // pixel of the picture, or (-1, -1) for the backdrop

    const QPoint none(-1, -1);
    QTest::newRow("top-left: origin")
        << QSize(8, 8) << QSize(4, 4) << Mode::TopLeft << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("top-left: beyond a smaller picture")
        << QSize(8, 8) << QSize(4, 4) << Mode::TopLeft << QPoint(5, 5) << none;
    // Column 4 exists in the picture but is the first one outside a control 4 wide, so the
    // backdrop must show.
    QTest::newRow("top-left: larger picture cut at the right edge")
        << QSize(4, 4) << QSize(6, 6) << Mode::TopLeft << QPoint(4, 1) << none;
    QTest::newRow("top-left: last pixel of the rectangle")
        << QSize(4, 4) << QSize(6, 6) << Mode::TopLeft << QPoint(3, 3) << QPoint(3, 3);
    // The margin is (8 - 4) / 2 = 2 on each side, so the picture starts at (2, 2).
    QTest::newRow("centre: smaller picture, first pixel")
        << QSize(8, 8) << QSize(4, 4) << Mode::Center << QPoint(2, 2) << QPoint(0, 0);
    QTest::newRow("centre: smaller picture, margin")
        << QSize(8, 8) << QSize(4, 4) << Mode::Center << QPoint(1, 6) << none;
    // The offset is (4 - 8) / 2 = -2, so the control's first pixel shows picture pixel (2, 2) and
    // its last, (3, 3), shows (5, 5).
    QTest::newRow("centre: larger picture cropped, first pixel")
        << QSize(4, 4) << QSize(8, 8) << Mode::Center << QPoint(0, 0) << QPoint(2, 2);
    QTest::newRow("centre: larger picture cropped, last pixel")
        << QSize(4, 4) << QSize(8, 8) << Mode::Center << QPoint(3, 3) << QPoint(5, 5);
    QTest::newRow("centre: larger picture does not spill out")
        << QSize(4, 4) << QSize(8, 8) << Mode::Center << QPoint(-1, 0) << none;
    // (4 - 7) / 2 is -1 when truncated, giving picture pixel (1, 1); rounding down would give -2
    // and pixel (2, 2).
    QTest::newRow("centre: odd difference truncates towards zero")
        << QSize(4, 4) << QSize(7, 7) << Mode::Center << QPoint(0, 0) << QPoint(1, 1);
    QTest::newRow("stretch: first pixel")
        << QSize(8, 8) << QSize(4, 4) << Mode::Stretch << QPoint(0, 0) << QPoint(0, 0);
    // Each picture pixel covers two control pixels, so 7 maps to 7 * 4 / 8 = 3.
    QTest::newRow("stretch: last pixel")
        << QSize(8, 8) << QSize(4, 4) << Mode::Stretch << QPoint(7, 7) << QPoint(3, 3);
    QTest::newRow("hidden control draws nothing")
        << QSize(8, 8) << QSize(4, 4) << Mode::Hidden << QPoint(0, 0) << none;
}

void ControlTest::drawsPicture() {
    QFETCH(QSize, rect);
    QFETCH(QSize, picture);
    QFETCH(Mode, mode);
    QFETCH(QPoint, probe);
    QFETCH(QPoint, expected);

    TImageForm form;
    PrepareForm(form);
    auto* control = new TImageMouse(&form);
    control->SetBounds(ControlOrigin.x(), ControlOrigin.y(), rect.width(), rect.height());
    control->SetCenter(mode == Mode::Center);
    control->SetStretch(mode == Mode::Stretch);
    control->SetVisible(mode != Mode::Hidden);
    const TPNGPicture cells = CoordinatePicture(picture.width(), picture.height());
    control->SetPicture(&cells);
    QVERIFY(ShowForm(form, QSize(60, 60)));

    // A negative x stands for the backdrop. Otherwise the colour follows from the coordinates:
    // pixel (3, 3) is 35,35,200. CoordinateColour() has no alpha, so an opaque one is added.
    const QRgb want =
        expected.x() < 0 ? Backdrop.rgb() : (0xFF000000u | CoordinateColour(expected.x(), expected.y()));
    QCOMPARE(Rgb(FormPixel(form, ControlOrigin + probe)), Rgb(want));
}

void ControlTest::blendsAlphaOverWhatLiesBeneath_data() {
    QTest::addColumn<int>("alpha");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("opaque covers") << 255 << QColor(0xC8, 0x32, 0x3C);
    QTest::newRow("transparent shows what lies beneath") << 0 << QColor(0x2E, 0x4A, 0x6F);
    // The plain average of the two colours, 123,62,85 in whole numbers.
    QTest::newRow("half blends") << 128 << QColor((0xC8 + 0x2E) / 2, (0x32 + 0x4A) / 2, (0x3C + 0x6F) / 2);
}

// Two pictures of 10 by 10 lie on each other, the control made later on top, and the probe at (5,
// 5) reads the mix.
void ControlTest::blendsAlphaOverWhatLiesBeneath() {
    QFETCH(int, alpha);
    QFETCH(QColor, expected);

    TImageForm form;
    PrepareForm(form);
    const TPNGPicture steel = PlainPicture(10, 10, 0x2E4A6F);
    const TPNGPicture red = PlainPicture(10, 10, 0xC8323C, alpha);
    auto* beneath = new TControl(&form);
    beneath->SetAutoSize(true);
    beneath->SetPicture(&steel);
    auto* above = new TControl(&form);
    above->SetAutoSize(true);
    above->SetPicture(&red);
    QVERIFY(ShowForm(form, QSize(30, 30)));

    const QColor seen(FormPixel(form, QPoint(5, 5)));
    // Alpha 128 is slightly more than half of 255 and blending rounds, so each channel may be off
    // by 2.
    QVERIFY2(qAbs(seen.red() - expected.red()) <= 2 && qAbs(seen.green() - expected.green()) <= 2 &&
                 qAbs(seen.blue() - expected.blue()) <= 2,
             qPrintable(Rgb(seen.rgb()) + " instead of " + Rgb(expected.rgb())));
}

void ControlTest::size_data() {
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QList<QSize>>("pictures"); // in turn; an invalid size clears the picture
    QTest::addColumn<bool>("autoSizeAfterwards");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("hasPicture");

    QTest::newRow("auto size takes the picture's size")
        << true << QList<QSize>{{30, 20}} << true << QSize(30, 20) << true;
    QTest::newRow("auto size follows every new picture")
        << true << QList<QSize>{{30, 20}, {57, 58}} << true << QSize(57, 58) << true;
    QTest::newRow("without auto size the size stays")
        << false << QList<QSize>{{30, 20}} << false << QSize(50, 40) << true;
    // QSize() is invalid and makes the test pass a null picture. The control must then keep the 30
    // by 20 it took from the picture before.
    QTest::newRow("cleared picture leaves the size alone")
        << true << QList<QSize>{{30, 20}, QSize()} << true << QSize(30, 20) << false;
    // A size of 0 by 0 is valid but empty, so this row passes a real picture object without
    // pixels, not null. The control must keep its starting size of 50 by 40.
    QTest::newRow("empty picture counts as none")
        << true << QList<QSize>{{0, 0}} << true << QSize(50, 40) << false;
    // No picture is set after the switch, so SetAutoSize() itself has to apply the size of the one
    // already there.
    QTest::newRow("auto size switched on later sizes at once")
        << false << QList<QSize>{{30, 20}} << true << QSize(30, 20) << true;
}

// Starts from 50 by 40, which differs from every picture used, so an unchanged size can be told
// from an adopted one. The position (7, 9) has to survive every case.
void ControlTest::size() {
    QFETCH(bool, autoSize);
    QFETCH(QList<QSize>, pictures);
    QFETCH(bool, autoSizeAfterwards);
    QFETCH(QSize, expected);
    QFETCH(bool, hasPicture);

    TImageForm form;
    TControl control(&form);
    control.SetBounds(7, 9, 50, 40);
    control.SetAutoSize(autoSize);
    for (const QSize& size : pictures) {
        if (!size.isValid()) {
            control.SetPicture(nullptr);
            continue;
        }
        const TPNGPicture picture =
            size.isEmpty() ? TPNGPicture() : CoordinatePicture(size.width(), size.height());
        control.SetPicture(&picture);
    }
    control.SetAutoSize(autoSizeAfterwards);
    QCOMPARE(control.BoundsRect(), QRect(QPoint(7, 9), expected));
    QCOMPARE(control.HasPicture(), hasPicture);
}

// A control without a picture works as an invisible hotspot: it must still report the mouse over
// its whole rectangle.
void ControlTest::pictureLessControlStillReports() {
    TImageForm form;
    EventLog log;
    auto* hotspot = new TImageMouse(&form);
    hotspot->SetBounds(10, 20, 120, 26);
    hotspot->SetPicture(nullptr);
    log.Watch(hotspot, "hotspot");
    QVERIFY(ShowForm(form));

    // The far corner of the rectangle counts as much as the middle.
    PointAt(form, QPoint(129, 45));
    // The events carry coordinates relative to the control: (129, 45) less its origin (10, 20) is
    // (119, 25), the last pixel of 120 by 26.
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(129, 45));
    PointAway(form);
    QCOMPARE(hotspot->BoundsRect(), QRect(10, 20, 120, 26));
    QCOMPARE(log.entries, (QStringList{"enter hotspot", "down hotspot L 119,25", "up hotspot L 119,25",
                                       "click hotspot", "leave hotspot"}));
}

void ControlTest::toImage_data() {
    QTest::addColumn<int>("alpha"); // negative: no alpha channel
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QRgb>("pixel");

    QTest::newRow("no alpha: opaque") << -1 << QImage::Format_RGB888 << QRgb(0xFF123456);
    // Each channel is scaled by 128 / 255, so 18,52,86 is stored as 9,26,43.
    QTest::newRow("alpha: premultiplied")
        << 0x80 << QImage::Format_ARGB32_Premultiplied << qPremultiply(qRgba(0x12, 0x34, 0x56, 0x80));
    // Premultiplying by zero clears the colour too, so the whole pixel is 0.
    QTest::newRow("alpha: transparent") << 0 << QImage::Format_ARGB32_Premultiplied << QRgb(0);
    QTest::newRow("alpha: opaque") << 255 << QImage::Format_ARGB32_Premultiplied << QRgb(0xFF123456);
}

void ControlTest::toImage() {
    QFETCH(int, alpha);
    QFETCH(QImage::Format, format);
    QFETCH(QRgb, pixel);

    TPNGPicture picture = CoordinatePicture(3, 2);
    picture.setPixel(2, 1, 0x123456);
    if (alpha >= 0) {
        picture.addAlpha();
        // Row 1, column 2: the alpha belongs to the pixel (2, 1) coloured above, and the other
        // pixels keep what addAlpha() gave them.
        picture.alphaRow(1)[2] = uint8_t(alpha);
    }
    const QImage image = ToImage(picture);
    QCOMPARE(image.size(), QSize(3, 2));
    QCOMPARE(image.format(), format);
    // An untouched pixel must keep its full colour, 15,5,200, so adding the alpha channel has to
    // leave it opaque.
    QCOMPARE(Rgb(image.pixel(1, 0)), Rgb(0xFF000000u | CoordinateColour(1, 0)));
    QCOMPARE(image.pixel(2, 1), pixel);
    // A picture without pixels gives a null image.
    QVERIFY(ToImage(TPNGPicture()).isNull());
}

// The image draws the picture's own pixels: it must show the region it was made from, and keep showing
// it after the picture and its sheet are gone or changed.
void ControlTest::imageOfARegionOutlivesItsPicture() {
    QImage image;
    {
        // The sheet lives only in this inner block, and the region is a temporary that ends with
        // its statement, so the checks below run with the image alone.
        TPNGPicture sheet = CoordinatePicture(8, 6);
        image = ToImage(sheet.region(3, 2, 4, 3));
        // Only the image still shares the sheet's pixels now.
        sheet.setPixel(4, 3, 0x000000);
    }
    QCOMPARE(image.size(), QSize(4, 3));
    // The region's first and last pixels and the one overwritten in the sheet. Adding (3, 2) leads
    // back to sheet coordinates: (3, 2) is sheet pixel (6, 4), coloured 65,45,200.
    for (const QPoint point : {QPoint(0, 0), QPoint(1, 1), QPoint(3, 2)})
        QCOMPARE(Rgb(image.pixel(point)), Rgb(0xFF000000u | CoordinateColour(point.x() + 3, point.y() + 2)));
}

QTEST_MAIN(ControlTest)
#include "Control_test.moc"
