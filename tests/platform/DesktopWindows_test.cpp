#include "platform/DesktopWindows.h"
#include "platform/DisplayCheck.h"
#include "platform/PrivateDisplay.h"
#include "platform/ServerPicture.h"
#include "platform/ServerPixels.h"
#include "platform/WindowManager.h"
#include "startup/SystemBoxes.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegion>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#undef None
#undef Bool
#undef Status

namespace {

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

/// A picture with a different colour at every pixel, opaque: the screen keeps no alpha to compare.
QImage Pattern(int width, int height, int blue) {
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(x * 6, y * 8, blue, 255));
    return picture;
}

/// `window`'s property `name` as 32-bit cardinals, read over Xlib's own connection; empty where unset.
QList<unsigned long> Cardinals(unsigned long window, const char* name) {
    Display* display = XDisplay();
    XSync(display, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QList<unsigned long> values;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, Window(window), property, 0, 16, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.append(longs[i]);
    }
    if (data)
        XFree(data);
    return values;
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

    // The window manager's name, read over a display check's connection as the shadow window asks it, is
    // the one the toolkit's connection reads; the check answers once for the whole start.
    void windowManagerNamedOverTheCheck_data() {
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("gone");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("none runs") << false << false << QByteArray();
        QTest::newRow("xfwm4") << true << false << QByteArray("xfwm4");
        QTest::newRow("a name not in ASCII") << true << false << QByteArray("Менеджар вокнаў");
        QTest::newRow("gone, its property left behind") << true << true << QByteArray("Metacity");
    }
    void windowManagerNamedOverTheCheck() {
        QFETCH(bool, runs);
        QFETCH(bool, gone);
        QFETCH(QByteArray, name);
        Display* display = XDisplay();
        const Window root = DefaultRootWindow(display);
        const Atom supporting = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        const Atom wmName = XInternAtom(display, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        // This test plays the window manager: its check window names it, and the root names the window.
        Window check = 0;
        if (runs) {
            check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
            XChangeProperty(display, check, wmName, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(name.constData()), int(name.size()));
            XChangeProperty(display, root, supporting, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&check), 1);
            if (gone)
                XDestroyWindow(display, check);
        }
        XSync(display, False);
        const auto cleanUp = qScopeGuard([&] {
            XDeleteProperty(display, root, supporting);
            if (runs && !gone)
                XDestroyWindow(display, check);
            XSync(display, False);
        });
        const QString expected = gone ? QString() : QString::fromUtf8(name);

        const DisplayCheck asked;
        QCOMPARE(asked.windowManagerName(), std::optional<QString>(expected));
        QCOMPARE(WindowManager::Name(), expected);
        // Asked again after the window manager has gone, the check keeps its first answer.
        XDeleteProperty(display, root, supporting);
        XSync(display, False);
        QCOMPARE(asked.windowManagerName(), std::optional<QString>(expected));
        QCOMPARE(DisplayCheck().windowManagerName(), std::optional<QString>(QString()));
    }

    void x11WindowsPlaceThemselves() { QVERIFY(DesktopWindows::WindowsPlaceThemselves()); }

    // Every window and frame declined, one after another, bears both properties a desktop reads, each
    // with its own values: the names asked for once serve the windows after.
    void compositorShadowDeclined() {
        QWidget menu, shadow;
        for (QWidget* window : {&menu, &shadow}) {
            window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            window->resize(40, 30);
        }
        QWidget frame;
        frame.resize(60, 50);
        const auto frameId = uint32_t(frame.winId());
        DesktopWindows::DeclineCompositorShadow(&menu);
        DesktopWindows::DeclareOwnBand(&shadow, QMargins(3, 4, 5, 6));
        DesktopWindows::DeclineCompositorShadow(frameId);
        const QList<unsigned long> none{0, 0, 0, 0};
        QCOMPARE(Cardinals(menu.winId(), "_GTK_FRAME_EXTENTS"), none);
        QCOMPARE(Cardinals(frameId, "_GTK_FRAME_EXTENTS"), none);
        QCOMPARE(Cardinals(shadow.winId(), "_GTK_FRAME_EXTENTS"), (QList<unsigned long>{3, 5, 4, 6}));
        for (const unsigned long window : {menu.winId(), shadow.winId(), WId(frameId)})
            QCOMPARE(Cardinals(window, "_COMPTON_SHADOW"), QList<unsigned long>{0});
    }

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

    // The window system keeps the picture and draws the window from it each time it shows, with the
    // toolkit painting nothing; one kept while the window shows replaces it at once. A window without
    // alpha, or a picture of another size, is left to paint itself.
    void keptPicture() {
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setGeometry(60, 40, 40, 30);
        const QImage picture = Pattern(40, 30, 200);
        QVERIFY(!DesktopWindows::KeepPicture(&window, picture.copy(0, 0, 39, 30)));
        QVERIFY(!DesktopWindows::KeepPicture(&window, picture.convertToFormat(QImage::Format_RGB32)));
        QVERIFY(DesktopWindows::KeepPicture(&window, picture));
        window.setUpdatesEnabled(false);
        for (int round = 0; round < 2; ++round) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(50);
            QCOMPARE(Shown(window), picture.convertToFormat(QImage::Format_RGB32));
            window.hide();
            QTRY_VERIFY(!window.isVisible());
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage another = Pattern(40, 30, 40);
        QVERIFY(DesktopWindows::KeepPicture(&window, another));
        QCOMPARE(Shown(window), another.convertToFormat(QImage::Format_RGB32));

        QWidget opaque;
        opaque.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        opaque.resize(40, 30);
        opaque.winId();
        QVERIFY(!DesktopWindows::KeepPicture(&opaque, picture));
    }

    // A picture read in place from a file the program maps, as the shadow's is from the program's own,
    // shows as it lies there, kept by the window or sent ahead: the server is handed the file and reads
    // the pixels at their place in it, inside a page, not at its start. A file replaced since it was
    // mapped must not be read: the program still sees the old pixels.
    void keptPictureReadFromItsFile_data() {
        QTest::addColumn<bool>("sentAhead");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("overTcp");
        QTest::newRow("kept") << false << false << false;
        QTest::newRow("sent ahead") << true << false << false;
        QTest::newRow("kept, the file replaced since") << false << true << false;
        // A display forwarded from another machine is reached over TCP, which cannot carry the file: the
        // pixels are sent, and the connection stays whole.
        QTest::newRow("sent ahead over TCP") << true << false << true;
    }

    void keptPictureReadFromItsFile() {
        QFETCH(bool, sentAhead);
        QFETCH(bool, replaced);
        QFETCH(bool, overTcp);
        const QImage picture = Pattern(40, 30, 90);
        const qsizetype bytes = picture.sizeInBytes();
        // The pixels lie 16 bytes into the file's second page, after bytes that would show as another
        // picture if they were read instead.
        constexpr qsizetype At = 4096 + 16;
        const QImage before = Pattern(40, 30, 10);
        QByteArray contents(reinterpret_cast<const char*>(before.constBits()), bytes);
        contents = contents.left(At).leftJustified(At, '\x55');
        contents.append(reinterpret_cast<const char*>(picture.constBits()), bytes);
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pixels"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        file.close();
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
        void* mapped = ::mmap(nullptr, size_t(contents.size()), PROT_READ, MAP_PRIVATE, descriptor, 0);
        ::close(descriptor);
        QVERIFY(mapped != MAP_FAILED);
        const auto* pixels = static_cast<const uchar*>(mapped) + At;
        const QImage inPlace(pixels, 40, 30, 40 * 4, QImage::Format_ARGB32_Premultiplied);
        if (replaced) {
            QByteArray other = contents;
            other.replace(At, bytes, QByteArray(bytes, '\x33'));
            QFile beside(path + QStringLiteral(".new"));
            QVERIFY(beside.open(QIODevice::WriteOnly) && beside.write(other) == other.size());
            beside.close();
            QVERIFY(::rename(QFile::encodeName(beside.fileName()).constData(),
                             QFile::encodeName(path).constData()) == 0);
        }

        const QByteArray display = qgetenv("DISPLAY");
        if (overTcp)
            qputenv("DISPLAY", "127.0.0.1" + display);
        const DisplayCheck check;
        qputenv("DISPLAY", display);
        QVERIFY(check.connected());
        ServerPicture copy;
        if (sentAhead) {
            copy = check.copyPicture(reinterpret_cast<const uint32_t*>(pixels), QSize(40, 30));
            QVERIFY(!copy.isNull());
            QVERIFY(xcb_connection_has_error(check.connection()) == 0);
        }
        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.setAttribute(Qt::WA_TranslucentBackground);
        window.setGeometry(160, 40, 40, 30);
        window.setUpdatesEnabled(false);
        // The one handed over differs from the one sent ahead: the window must show the one sent.
        QVERIFY(DesktopWindows::KeepPicture(&window, sentAhead ? Pattern(40, 30, 0) : inPlace, &copy));
        // The copy's name goes over the other connection, which may reach the server first: the window must
        // hold the picture by then.
        XSync(XDisplay(), False);
        copy = ServerPicture();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shown = Shown(window);
        ::munmap(mapped, size_t(contents.size()));
        QCOMPARE(shown, picture.convertToFormat(QImage::Format_RGB32));
    }

    // A picture sent to the server ahead, over the display check's connection, is what the window shows:
    // its pixels are not sent again (the picture handed over with it differs here, to tell them apart).
    // The window keeps it when the copy is let go. A copy of another size is not taken: the picture handed
    // over is sent then.
    void keptPictureSentAhead() {
        const DisplayCheck check;
        QVERIFY(check.connected());
        const QImage ahead = Pattern(40, 30, 120);
        const QImage handedOver = Pattern(40, 30, 60);
        const auto* pixels = reinterpret_cast<const uint32_t*>(ahead.constBits());
        ServerPicture copy = check.copyPicture(pixels, ahead.size());
        QVERIFY(!copy.isNull());
        QCOMPARE(copy.size(), QSize(40, 30));
        // Once the copy is made the server holds its pixels: the toolkit's connection, which names the
        // pixmap next, finds them there, with nothing more sent over the check's connection meanwhile.
        QCOMPARE(Drawn(copy.id(), ahead.size()), ahead.convertToFormat(QImage::Format_RGB32));
        const ServerPicture smaller = check.copyPicture(pixels, QSize(20, 30));
        QVERIFY(!smaller.isNull());

        QWidget window, other;
        for (QWidget* w : {&window, &other}) {
            w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
            w->setAttribute(Qt::WA_TranslucentBackground);
            w->setGeometry(120, 40, 40, 30);
            w->setUpdatesEnabled(false);
        }
        QVERIFY(DesktopWindows::KeepPicture(&window, handedOver, &copy));
        QVERIFY(DesktopWindows::KeepPicture(&other, handedOver, &smaller));
        XSync(XDisplay(), False);
        copy = ServerPicture();
        const std::pair<QWidget*, QImage> expected[] = {{&window, ahead}, {&other, handedOver}};
        for (const auto& [w, picture] : expected) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(Shown(*w), picture.convertToFormat(QImage::Format_RGB32));
            w->hide();
        }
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

    // The window manager is asked to move the window from where the button went down, however far the
    // pointer has gone since, and only while the button is still down: a move begun after the release
    // would hold the pointer until the next one.
    void systemMoveFromThePress_data() {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("held");
        QTest::addColumn<DesktopWindows::SystemMove>("expected");
        QTest::newRow("held, the pointer gone on") << true << true << DesktopWindows::SystemMove::Started;
        QTest::newRow("released before the press was handled")
            << true << false << DesktopWindows::SystemMove::ButtonUp;
        QTest::newRow("no window manager offers it")
            << false << true << DesktopWindows::SystemMove::NotOffered;
    }

    void systemMoveFromThePress() {
        QFETCH(bool, offered);
        QFETCH(bool, held);
        QFETCH(DesktopWindows::SystemMove, expected);
        // This test plays the window manager: it names the move among what it supports and hears what is
        // sent to the root window's substructure.
        Display* manager = XOpenDisplay(nullptr);
        QVERIFY(manager);
        const Window root = DefaultRootWindow(manager);
        const Atom supported = XInternAtom(manager, "_NET_SUPPORTED", False);
        const Atom moveResize = XInternAtom(manager, "_NET_WM_MOVERESIZE", False);
        if (offered)
            XChangeProperty(manager, root, supported, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&moveResize), 1);
        XSelectInput(manager, root, SubstructureNotifyMask);
        xcb_connection_t* input = XGetXCBConnection(manager);
        // Over the root window, away from every window of the test's.
        XWarpPointer(manager, 0, root, 0, 0, 0, 0, 500, 400);
        if (held)
            xcb_test_fake_input(input, XCB_BUTTON_PRESS, XCB_BUTTON_INDEX_1, XCB_CURRENT_TIME, root, 0, 0, 0);
        XWarpPointer(manager, 0, root, 0, 0, 0, 0, 530, 420);
        XSync(manager, False);

        QWidget window;
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        window.resize(40, 30);
        const auto id = static_cast<unsigned long>(window.winId());
        const DesktopWindows::SystemMove started =
            DesktopWindows::StartSystemMove(window.windowHandle(), QPoint(500, 400));

        // Whatever the toolkit's connection sent has reached the server once a question over it is
        // answered; then the test's own connection reads everything the server sent it.
        auto* toolkit = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        std::free(xcb_get_input_focus_reply(toolkit, xcb_get_input_focus(toolkit), nullptr));
        if (held)
            xcb_test_fake_input(input, XCB_BUTTON_RELEASE, XCB_BUTTON_INDEX_1, XCB_CURRENT_TIME, root, 0, 0,
                                0);
        XDeleteProperty(manager, root, supported);
        XSync(manager, False);
        QList<XClientMessageEvent> asked;
        XEvent event;
        while (XCheckTypedEvent(manager, ClientMessage, &event))
            if (event.xclient.message_type == moveResize)
                asked.append(event.xclient);
        XCloseDisplay(manager);

        QCOMPARE(started, expected);
        QCOMPARE(asked.size(), expected == DesktopWindows::SystemMove::Started ? 1 : 0);
        if (asked.isEmpty())
            return;
        QCOMPARE(asked[0].window, id);
        QCOMPARE(asked[0].data.l[0], 500L);
        QCOMPARE(asked[0].data.l[1], 400L);
        QCOMPARE(asked[0].data.l[2], 8L); // a move by the pointer
        QCOMPARE(asked[0].data.l[3], long(XCB_BUTTON_INDEX_1));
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
    PrivateDisplay display(PrivateDisplay::Reach::AlsoTcp);
    QApplication application(argc, argv);
    DesktopWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DesktopWindows_test.moc"
