#include "shadow/Alpha.h"

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstring>

namespace {

/// A window that counts its own paintings: once it is layered it must show the picture only.
class CountingWindow final : public QWidget {
public:
    CountingWindow() { setWindowFlags(Qt::Window); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

/// A 5 x 3 colour picture whose pixels all differ.
QImage Colours() {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x + 15, 90 * y + 7, 255 - 30 * x - 60 * y));
    return image;
}

/// A 7 x 4 mask (larger than the picture) whose palette runs backwards, grey 255 − i at index i: the
/// raw indices must count, not the colours they stand for.
QImage BackwardsMask() {
    QImage mask(7, 4, QImage::Format_Indexed8);
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(255 - i, 255 - i, 255 - i));
    mask.setColorTable(palette);
    const uchar values[4][7] = {{0, 255, 128, 1, 254, 9, 9},
                                {255, 255, 255, 255, 255, 9, 9},
                                {0, 0, 0, 77, 200, 9, 9},
                                {9, 9, 9, 9, 9, 9, 9}};
    for (int y = 0; y < 4; ++y)
        std::memcpy(mask.scanLine(y), values[y], 7);
    return mask;
}

/// The premultiplied pixel the layered window must get for colour `rgb` under mask value `m`, worked
/// out here with the product itself.
QRgb Expected(QRgb rgb, int m, bool invert) {
    const int a = invert ? 255 - m : m;
    return qRgba((a * qRed(rgb)) >> 8, (a * qGreen(rgb)) >> 8, (a * qBlue(rgb)) >> 8, a);
}

} // namespace

class AlphaTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layersTheWindow_data() {
        QTest::addColumn<bool>("invert");
        QTest::newRow("inverted") << true;
        QTest::newRow("not inverted") << false;
    }

    void layersTheWindow() {
        QFETCH(bool, invert);
        CountingWindow window;
        const QImage colours = Colours();
        const QImage mask = BackwardsMask();
        auto* splash = new TAlphaSplash(&window, colours, mask, invert);
        QCOMPARE(splash->parent(), &window);
        QCOMPARE(splash->Form(), &window);
        QCOMPARE(splash->InvertMask(), invert);
        QCOMPARE(splash->Size(), QSize(5, 3));

        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.size(), QSize(5, 3));
        QCOMPARE(window.frameGeometry().size(), QSize(5, 3));
        QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(window.testAttribute(Qt::WA_WState_Created));

        const QImage& layer = splash->Layer();
        QCOMPARE(layer.size(), QSize(5, 3));
        QCOMPARE(layer.format(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(layer.pixel(x, y), Expected(colours.pixel(x, y), mask.pixelIndex(x, y), invert));

        // Clicks are taken where alpha is above 0: the inverted mask's 255 row lets them all through.
        const QList<QRect> clickable =
            invert ? QList<QRect>{QRect(0, 0, 1, 1), QRect(2, 0, 3, 1), QRect(0, 2, 5, 1)}
                   : QList<QRect>{QRect(1, 0, 4, 1), QRect(0, 1, 5, 1), QRect(3, 2, 2, 1)};
        QCOMPARE(splash->InputShape(), clickable);

        // What the window paints is the picture, byte for byte, and nothing of its own.
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown, layer);
        QCOMPARE(window.paints, 0);
    }

    // A mask that is no indexed picture gives its grey levels.
    void greyMask() {
        QWidget window;
        QImage grey(2, 1, QImage::Format_Grayscale8);
        grey.scanLine(0)[0] = 0;
        grey.scanLine(0)[1] = 100;
        QImage white(2, 1, QImage::Format_RGB888);
        white.fill(Qt::white);
        const TAlphaSplash splash(&window, white, grey.convertToFormat(QImage::Format_RGB32), true);
        QCOMPARE(splash.Layer().pixel(0, 0), qRgba(254, 254, 254, 255));
        QCOMPARE(splash.Layer().pixel(1, 0), qRgba(154, 154, 154, 155));
    }

    // A mask smaller than the picture cannot be composed: the window stays layered and empty, taking
    // no clicks.
    void maskTooSmall() {
        CountingWindow window;
        const TAlphaSplash splash(&window, Colours(), BackwardsMask().copy(0, 0, 4, 4), true);
        QVERIFY(splash.Layer().isNull());
        QVERIFY(splash.InputShape().isEmpty());
        QCOMPARE(window.size(), QSize(5, 3));
        QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
        const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.pixel(2, 1), qRgba(0, 0, 0, 0));
        QCOMPARE(window.paints, 0);
    }
};

QTEST_MAIN(AlphaTest)
#include "Alpha_test.moc"
