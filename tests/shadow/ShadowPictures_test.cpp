// The shadow window's two stored pictures: the mask with the geometry the window relies on, and the
// category sheet, which must show the main menu window exactly as it looks.
#include "common/ScopedXdg.h"
#include "controls/PNGPicture.h"
#include "menu/Main_U.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// The opaque parts in the mask: the window's rectangle, the top of the year ribbon above it, the
/// outer edge of the start button to its right.
const QRect Window(9, 18, 720, 480);
const QRect RibbonTop(77, 9, 97, 9);
const QRect StartEdge(729, 208, 9, 77);

/// The window's corners are rounded with a radius of 10 pixels, as its outline without the shadow: a
/// pixel of a corner square whose centre lies outside the corner's circle is cut off.
constexpr int CornerRadius = 10;

bool CutCorner(int x, int y) {
    if (!Window.contains(x, y))
        return false;
    const int fromSide = qMin(x - Window.left(), Window.right() - x);
    const int fromEnd = qMin(y - Window.top(), Window.bottom() - y);
    if (fromSide >= CornerRadius || fromEnd >= CornerRadius)
        return false;
    const double dx = CornerRadius - (fromSide + 0.5), dy = CornerRadius - (fromEnd + 0.5);
    return dx * dx + dy * dy > CornerRadius * CornerRadius;
}

bool TopCorner(int x, int y) {
    return CutCorner(x, y) && y < Window.top() + CornerRadius;
}

bool Opaque(int x, int y) {
    return (Window.contains(x, y) && !CutCorner(x, y)) || RibbonTop.contains(x, y) ||
           StartEdge.contains(x, y);
}

/// Where the shadow may lie: right of the shape up to column 767 and below it down to row 524, with the
/// 45-degree ends (a part's right band starts at its top row next to it and one row lower per column
/// outwards; its bottom band one column in from its left edge and one column further per row down).
bool InBand(int x, int y) {
    if (x > 767 || y > 524 || Window.contains(x, y) || RibbonTop.contains(x, y) || StartEdge.contains(x, y))
        return false;
    for (const QRect& part : {Window, RibbonTop, StartEdge}) {
        const int dx = x - part.right() - 1, dy = y - part.bottom() - 1;
        if ((dx >= 0 || dy >= 0) && x > part.left() && y >= part.top() && y - part.top() >= qMax(dx, 0) &&
            x - part.left() - 1 >= qMax(dy, 0))
            return true;
    }
    return false;
}

QByteArray Stored(const QString& name) {
    QFile file(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ShadowPicturesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void maskGeometry() {
        const QImage mask = QImage::fromData(Stored(QStringLiteral("ImgShadow")));
        QCOMPARE(mask.size(), QSize(773, 542));
        QCOMPARE(mask.format(), QImage::Format_Indexed8);
        QCOMPARE(mask.colorCount(), 256);
        for (int i = 0; i < 256; ++i)
            QCOMPARE(mask.color(i), qRgb(i, i, i));

        int wrong = 0;
        for (int y = 0; y < 542; ++y)
            for (int x = 0; x < 773; ++x) {
                const int m = mask.pixelIndex(x, y);
                if (Opaque(x, y))
                    wrong += m != 0;
                else if (TopCorner(x, y))
                    // The desktop shows through the top corners, beside the ribbon's top.
                    wrong += m != 255;
                else if (CutCorner(x, y))
                    // The bottom corners lie in the shadow the window casts below it.
                    wrong += m == 0;
                else if (InBand(x, y))
                    wrong += m == 0;
                else
                    wrong += m != 255;
            }
        QCOMPARE(wrong, 0);

        // Next to the shape, on its right and below it, the shadow is at its strongest: 70 to 115.
        QList<QPoint> next;
        for (int y = 18; y <= 497; ++y)
            next.append(QPoint(StartEdge.top() <= y && y <= StartEdge.bottom() ? 738 : 729, y));
        for (int y = 9; y <= 17; ++y)
            next.append(QPoint(174, y));
        for (int x = 10; x <= 728; ++x)
            next.append(QPoint(x, 498));
        for (int x = 730; x <= 737; ++x)
            next.append(QPoint(x, 285));
        for (const QPoint& p : next) {
            const int m = mask.pixelIndex(p);
            if (m < 70 || m > 115)
                QFAIL(qPrintable(
                    QStringLiteral("%1 next to the shape at %2, %3").arg(m).arg(p.x()).arg(p.y())));
        }

        // Outwards the shadow only fades: along every row to the right and every column down.
        for (int y = 18; y <= 524; ++y)
            for (int x = 730; x <= 768; ++x)
                if (!Opaque(x - 1, y) && mask.pixelIndex(x, y) < mask.pixelIndex(x - 1, y))
                    QFAIL(qPrintable(QStringLiteral("darker outwards at %1, %2").arg(x).arg(y)));
        for (int x = 10; x <= 767; ++x)
            for (int y = 499; y <= 525; ++y)
                if (mask.pixelIndex(x, y) < mask.pixelIndex(x, y - 1))
                    QFAIL(qPrintable(QStringLiteral("darker downwards at %1, %2").arg(x).arg(y)));
    }

    // The 45-degree ends, pixel by pixel.
    void bandEnds_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shadow");
        QTest::newRow("top right, beside the corner") << QPoint(729, 18) << true;
        QTest::newRow("top right, one out") << QPoint(730, 18) << false;
        QTest::newRow("top right, one out and down") << QPoint(730, 19) << true;
        QTest::newRow("bottom left, under the corner") << QPoint(9, 498) << false;
        QTest::newRow("bottom left, one in") << QPoint(10, 498) << true;
        QTest::newRow("bottom left, one in and down") << QPoint(10, 499) << false;
        QTest::newRow("bottom left, two in and down") << QPoint(11, 499) << true;
        QTest::newRow("beside the ribbon top") << QPoint(174, 9) << true;
        QTest::newRow("beside the ribbon top, one out") << QPoint(175, 9) << false;
        QTest::newRow("above the window") << QPoint(400, 17) << false;
        QTest::newRow("left of the window") << QPoint(8, 300) << false;
        QTest::newRow("under the start button's edge") << QPoint(733, 285) << true;
        QTest::newRow("far corner") << QPoint(767, 524) << false;
    }

    void bandEnds() {
        QFETCH(QPoint, at);
        QFETCH(bool, shadow);
        const QImage mask = QImage::fromData(Stored(QStringLiteral("ImgShadow")));
        QCOMPARE(mask.pixelIndex(at) < 255, shadow);
    }

    // Both cells show the real window in its Russian look, AB and BC chosen, drawn with the shadow off
    // (which shows its whole background picture, 9 pixels wider on every side) with the background's
    // top-left corner at (0, 9); black outside the shape.
    void categorySheetShowsTheWindow() {
        const TPNGPicture sheet = TPNGPicture::fromPngBytes(Stored(QStringLiteral("PNGCells_Category")));
        QCOMPARE(sheet.width(), 773);
        QCOMPARE(sheet.height(), 1084);
        QCOMPARE(int(sheet.colorType()), int(TPNGPicture::Truecolor));
        const QImage mask = QImage::fromData(Stored(QStringLiteral("ImgShadow")));

        QTemporaryDir programFolder;
        QVERIFY(QFile::copy(QFINDTESTDATA("../../assets/Zider.map"), programFolder.filePath("Zider.map")));
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(programFolder.path()));
        const ScopedXdg xdg;
        Session session;
        session.Settle().shadowOff = true;
        TARFrm form(session);
        form.show();
        form.TimerInit.stop();
        form.clearMask();
        form.LTip->SetCaption(QString());
        for (const uint8_t category : {Category::AB, Category::BC}) {
            session.Settle().category = category;
            form.ShowCategory();
            const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(window.size(), QSize(738, 498));
            const int top = (category - 1) * 542;
            int wrong = 0;
            for (int y = 0; y < 542; ++y)
                for (int x = 0; x < 773; ++x) {
                    const uint32_t expected =
                        mask.pixelIndex(x, y) == 0 ? window.pixel(x, y - 9) & 0xFFFFFF : 0x000000;
                    wrong += sheet.pixel(x, top + y) != expected;
                }
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels of category %2 differ from the window; "
                                                           "draw the pictures anew (tools/gen-pictures)")
                                                .arg(wrong)
                                                .arg(category)));
        }
        QDir::setCurrent(current);
    }
};

QTEST_MAIN(ShadowPicturesTest)
#include "ShadowPictures_test.moc"
