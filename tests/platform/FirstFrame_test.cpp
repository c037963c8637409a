#include "common/TipOverPicture.h"
#include "platform/FirstFrame.h"
#include "platform/FirstFrameMemory.h"
#include "platform/PrivateDisplay.h"
#include "platform/ServerPixels.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <memory>

#include <X11/Xlib.h>

#undef None
#undef Bool
#undef Status

namespace {

/// An opaque frameless window that the toolkit never paints: what shows in it is the server's alone.
class UnpaintedWindow final : public QWidget {
public:
    UnpaintedWindow() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setUpdatesEnabled(false);
        setGeometry(80, 60, 40, 30);
        winId();
    }
};

/// A frame with a different colour at every pixel.
void DrawPattern(QImage& canvas) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            canvas.setPixel(x, y, qRgb(x * 6, y * 8, 90));
}

/// Draws a plain colour straight into the window, as another drawing of the window's would, then has the
/// server draw the window's background over all of it (XClearArea): what it draws then is the frame, if
/// the window still has it.
QImage ShownAfterClearing(const QWidget& window) {
    Display* display = XDisplay();
    const Window id = Window(window.winId());
    GC gc = XCreateGC(display, id, 0, nullptr);
    XSetForeground(display, gc, 0x3C8C3C);
    XFillRectangle(display, id, gc, 0, 0, unsigned(window.width()), unsigned(window.height()));
    XFreeGC(display, gc);
    XClearArea(display, id, 0, 0, 0, 0, 0);
    return Shown(window);
}

} // namespace

class FirstFrameTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(XDisplay(), "the test needs an X server (Xvfb)"); }

    void shownWithTheMapUntilLetGo_data() {
        QTest::addColumn<int>("ahead"); // bytes of memory made ahead; the window's frame takes 40 × 30 × 4
        QTest::addColumn<bool>("taken");
        QTest::newRow("no memory made ahead") << 0 << false;
        QTest::newRow("memory ahead of the frame's size") << 40 * 30 * 4 << true;
        QTest::newRow("memory ahead for a larger frame") << 738 * 498 * 4 << true;
        QTest::newRow("memory ahead too small") << 40 * 30 * 4 - 1 << false;
    }

    // The server draws the frame as it maps the window, with the toolkit painting nothing; once the frame
    // is let go the server draws nothing of its own again, and the window keeps what it shows. Memory
    // made ahead serves a frame that fits in it, once.
    void shownWithTheMapUntilLetGo() {
        QFETCH(int, ahead);
        QFETCH(bool, taken);
        const FirstFrameMemory memory{size_t(ahead)};
        UnpaintedWindow window;
        auto frame = std::make_unique<FirstFrame>(&window);
        QCOMPARE(memory.Taken(), taken);
        // Handed over once: the next frame makes its own.
        if (taken)
            QVERIFY(FirstFrameMemory::Take(1).isNull());
        QImage& canvas = frame->Canvas();
        QVERIFY(!canvas.isNull());
        QCOMPARE(canvas.size(), window.size());
        DrawPattern(canvas);
        const QImage drawn = canvas.copy();
        QVERIFY(frame->Show());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(Shown(window), drawn);
        // Uncovered while kept, the window shows the frame again.
        QCOMPARE(ShownAfterClearing(window), drawn);

        frame.reset();
        QCOMPARE(Shown(window), drawn);
        const QImage cleared = ShownAfterClearing(window);
        QVERIFY(cleared != drawn);
        QCOMPARE(cleared.pixel(20, 15), qRgb(0x3C, 0x8C, 0x3C));
    }

    // The first frame the server shows copies the tip the font thread drew, and it is the frame the toolkit
    // then paints, the tip drawn on the main thread, to the pixel.
    void tipDrawnAheadIsTheToolkitsOwn_data() {
        QTest::addColumn<QString>("caption");
        QTest::newRow("Russian") << QStringLiteral("©  ООО «Velquor», 2019-2020\rБеларусь, г. Минск");
        QTest::newRow("Belarusian") << QStringLiteral("©  ТАА «Velquor», 2019-2020\rБеларусь, г. Мінск");
    }

    void tipDrawnAheadIsTheToolkitsOwn() {
        QFETCH(QString, caption);
        FontDatabaseWarmUp fonts;
        fonts.FillDatabase(TipOverPicture::TipFont());
        TipOverPicture form(QRect(12, 40, 200, 32));
        form.move(80, 60);
        form.DrawTipAhead(caption);
        form.tip->SetCaption(caption);
        // What shows is the first frame alone until the toolkit may paint.
        form.setUpdatesEnabled(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.tip->PaintedAhead());
        const QImage first = Shown(form);
        QVERIFY(first.copy(form.tip->BoundsRect()) != form.behind->picture.copy(form.tip->BoundsRect()));

        form.setUpdatesEnabled(true);
        form.repaint();
        QVERIFY(!form.tip->PaintedAhead());
        QCOMPARE(Shown(form), first);
    }

    // A window with alpha is left to the toolkit: there is no frame to draw.
    void translucentWindowsPaintThemselves() {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.resize(40, 30);
        window.winId();
        FirstFrame frame(&window);
        QVERIFY(frame.Canvas().isNull());
        QVERIFY(!frame.Show());
    }
};

int main(int argc, char** argv) {
    // The frame is the X server's to draw: the test runs on a server of its own.
    PrivateDisplay display;
    QApplication application(argc, argv);
    FirstFrameTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FirstFrame_test.moc"
