#include "platform/DesktopWindows.h"
#include "platform/DisplayCheck.h"
#include "platform/PrivateDisplay.h"
#include "startup/SystemBoxes.h"

#include <QApplication>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#undef None
#undef Bool
#undef Status

namespace {

Display* XDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

/// The top-level windows in their stacking order, bottom first.
QList<unsigned long> Stacking() {
    Display* display = XDisplay();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    QList<unsigned long> order;
    XSync(display, False);
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            order.append(children[i]);
        XFree(children);
    }
    return order;
}

/// Restores an environment variable however the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : m_name(name)
        , m_set(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name)) {}
    ~SavedVariable() {
        if (m_set)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    Q_DISABLE_COPY_MOVE(SavedVariable)

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

} // namespace

class DesktopWindowsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY2(XDisplay(), "the test needs an X server (Xvfb)"); }

    // Translucent windows show only while a compositing manager holds the screen's selection.
    void translucencyNeedsACompositingManager() {
        Display* display = XDisplay();
        const Atom selection = XInternAtom(
            display, ("_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display))).constData(), False);
        QVERIFY(!DesktopWindows::TranslucentWindowsShow());
        const DisplayCheck before;
        QVERIFY(!before.compositorRunning());

        // This test plays the compositing manager: it takes the selection with a window of its own.
        const Window manager = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, selection, manager, CurrentTime);
        XSync(display, False);
        QVERIFY(DesktopWindows::TranslucentWindowsShow());
        // Asked over a display check's connection, as before the toolkit starts, the display says the same.
        const DisplayCheck during;
        QVERIFY(during.compositorRunning());
        // A display check answers once for the whole start: the decoder's guess and the start-up checks
        // must not disagree.
        QVERIFY(!before.compositorRunning());

        XDestroyWindow(display, manager);
        XSync(display, False);
        QVERIFY(!DesktopWindows::TranslucentWindowsShow());
        QVERIFY(!DisplayCheck().compositorRunning());
        QVERIFY(during.compositorRunning());
    }

    // The start-up checks take the answer the display check gave the shadow's decoder, so both decide
    // alike; without a display check they ask the toolkit's connection.
    void startupChecksTakeTheDisplayChecksAnswer() {
        Display* display = XDisplay();
        const Atom selection = XInternAtom(
            display, ("_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display))).constData(), False);
        const DisplayCheck check;
        QVERIFY(check.connected());
        QVERIFY(!check.compositorRunning());

        const Window manager = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, selection, manager, CurrentTime);
        XSync(display, False);
        const bool withCheck = SystemBoxes(&check).desktopShowsShadow();
        const bool withoutCheck = SystemBoxes().desktopShowsShadow();
        XDestroyWindow(display, manager);
        XSync(display, False);
        QVERIFY(!withCheck);
        QVERIFY(withoutCheck);
    }

    void x11WindowsPlaceThemselves() { QVERIFY(DesktopWindows::WindowsPlaceThemselves()); }

    // The input shape takes exactly the rectangles given, and the bounding shape (what shows) stays whole.
    void inputShape() {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.resize(40, 30);
        const QRegion clickable = QRegion(0, 0, 10, 5) + QRegion(20, 5, 20, 25);
        DesktopWindows::SetInputShape(&window, clickable);

        Display* display = XDisplay();
        int count = 0, ordering = 0;
        XRectangle* rects =
            XShapeGetRectangles(display, Window(window.winId()), ShapeInput, &count, &ordering);
        QRegion input;
        for (int i = 0; i < count; ++i)
            input += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        XFree(rects);
        QCOMPARE(input, clickable);

        rects = XShapeGetRectangles(display, Window(window.winId()), ShapeBounding, &count, &ordering);
        QCOMPARE(count, 1);
        QCOMPARE(QRect(rects[0].x, rects[0].y, rects[0].width, rects[0].height), QRect(0, 0, 40, 30));
        XFree(rects);
    }

    // A raise from outside any event's handling reaches the server at once, without a window manager.
    void raiseWithoutActivating() {
        QWidget lower, upper;
        for (QWidget* w : {&lower, &upper}) {
            w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            w->setGeometry(50, 50, 100, 100);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        const auto lowerId = static_cast<unsigned long>(lower.winId());
        const auto upperId = static_cast<unsigned long>(upper.winId());
        QVERIFY(Stacking().indexOf(lowerId) < Stacking().indexOf(upperId));
        QWindow* active = QGuiApplication::focusWindow();

        DesktopWindows::RaiseWithoutActivating(&lower);
        // Asked the server directly, on a connection of its own, with no event processed in between.
        Display* other = XOpenDisplay(nullptr);
        QVERIFY(other);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(other, DefaultRootWindow(other), &root, &parent, &children, &count);
        QList<unsigned long> order(children, children + count);
        XFree(children);
        XCloseDisplay(other);
        QVERIFY(order.indexOf(lowerId) > order.indexOf(upperId));
        QCOMPARE(QGuiApplication::focusWindow(), active);
    }

    void preferPlaceableWindows_data() {
        QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM before, "-" for unset
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("platform"); // QT_QPA_PLATFORM after, "-" for unset
        QTest::newRow("Wayland with XWayland")
            << QByteArray("-") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray("xcb;wayland");
        QTest::newRow("Wayland session named only") << QByteArray("-") << QByteArray(":0") << QByteArray("")
                                                    << QByteArray("wayland") << QByteArray("xcb;wayland");
        QTest::newRow("the user's choice stays")
            << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland-0") << QByteArray("wayland")
            << QByteArray("wayland");
        QTest::newRow("Wayland without X11") << QByteArray("-") << QByteArray("") << QByteArray("wayland-0")
                                             << QByteArray("wayland") << QByteArray("-");
        QTest::newRow("X11 session") << QByteArray("-") << QByteArray(":0") << QByteArray("")
                                     << QByteArray("x11") << QByteArray("-");
    }

    void preferPlaceableWindows() {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, platform);
        const SavedVariable savedPlatform("QT_QPA_PLATFORM"), savedDisplay("DISPLAY"),
            savedWayland("WAYLAND_DISPLAY"), savedSession("XDG_SESSION_TYPE");
        const auto set = [](const char* name, const QByteArray& value) {
            if (value == "-")
                qunsetenv(name);
            else
                qputenv(name, value);
        };
        set("QT_QPA_PLATFORM", chosen);
        set("DISPLAY", display);
        set("WAYLAND_DISPLAY", wayland);
        set("XDG_SESSION_TYPE", session);
        DesktopWindows::PreferPlaceableWindows();
        QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM") : QByteArray("-"),
                 platform);
    }
};

int main(int argc, char** argv) {
    // Compositing, shapes and stacking are X11's: the test runs on an X server of its own.
    PrivateDisplay display;
    QApplication application(argc, argv);
    DesktopWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopWindows_test.moc"
