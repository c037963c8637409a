#include "platform/FrameWatch.h"
#include "platform/PrivateDisplay.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <thread>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#undef None
#undef Bool
#undef Status

namespace {

/// Shows `client` as the watched window: a frameless top-level window at a place of its own. True once
/// the server has shown it.
bool ShowClient(QWidget& client) {
    client.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    client.setGeometry(30, 40, 120, 90);
    client.show();
    return QTest::qWaitForWindowExposed(&client);
}

/// Plays a window manager on a connection of its own: a frame with a border, holding the client at a
/// place of its own inside it, which it can keep moving from another thread.
class FakeFrame {
public:
    static constexpr int Border = 2;
    static constexpr QPoint ClientInside{7, 23};

    explicit FakeFrame(unsigned long client)
        : m_display(XOpenDisplay(nullptr)) {
        if (!m_display)
            return;
        m_frame =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 100, 80, 400, 300, Border, 0, 0);
        XReparentWindow(m_display, client, m_frame, ClientInside.x(), ClientInside.y());
        XMapWindow(m_display, client);
        XMapWindow(m_display, m_frame);
        XSync(m_display, False);
    }
    ~FakeFrame() {
        StopMoving();
        if (m_display)
            XCloseDisplay(m_display);
    }
    Q_DISABLE_COPY_MOVE(FakeFrame)

    unsigned long Window() const { return m_frame; }

    /// Moves the frame over and over, as a window manager does while the user drags it, until stopped.
    void StartMoving() {
        m_moving = true;
        m_mover = std::thread([this] {
            Display* display = XOpenDisplay(nullptr);
            if (!display)
                return;
            for (int step = 0; m_moving; ++step) {
                XMoveWindow(display, m_frame, 100 + step % 97, 80 + step % 89);
                XSync(display, False);
            }
            XCloseDisplay(display);
        });
    }
    void StopMoving() {
        m_moving = false;
        if (m_mover.joinable())
            m_mover.join();
    }

private:
    Display* m_display;
    unsigned long m_frame = 0;
    std::atomic<bool> m_moving{false};
    std::thread m_mover;
};

} // namespace

class FrameWatchTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without a window manager the window is its own frame.
    void unframedWindowIsItsOwnFrame() {
        QWidget client;
        QVERIFY(ShowClient(client));
        FrameWatch watch(&client, {});
        QVERIFY(watch.Active());
        const WindowFrame frame = watch.FindFrame();
        QCOMPARE(frame.window, watch.Client());
        QCOMPARE(frame.clientPosition, frame.position);
        QVERIFY(frame.viewable);
    }

    // Asked over the watch's connection, whether a compositing manager runs is whether one owns the
    // screen's selection; its coming or going after the answer reaches the handler.
    void compositorAskedOverTheWatch_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("none runs") << false;
        QTest::newRow("one runs") << true;
    }
    void compositorAskedOverTheWatch() {
        QFETCH(bool, running);
        // This test plays the compositing manager, on a connection of its own.
        Display* manager = XOpenDisplay(nullptr);
        QVERIFY(manager);
        const auto closeManager = qScopeGuard([manager] { XCloseDisplay(manager); });
        const Atom selection = XInternAtom(
            manager, ("_NET_WM_CM_S" + QByteArray::number(DefaultScreen(manager))).constData(), False);
        const auto claim = [manager, selection] {
            const Window owner =
                XCreateSimpleWindow(manager, DefaultRootWindow(manager), 0, 0, 1, 1, 0, 0, 0);
            XSetSelectionOwner(manager, selection, owner, CurrentTime);
            XSync(manager, False);
            return owner;
        };
        Window owner = running ? claim() : 0;
        QWidget client;
        QVERIFY(ShowClient(client));
        QList<bool> told;
        const FrameWatch watch(&client, {{}, [&told](bool now) { told.append(now); }});
        QVERIFY(watch.Active());
        QCOMPARE(watch.CompositorRunning(), running);

        if (running) {
            XDestroyWindow(manager, owner);
            XSync(manager, False);
        } else {
            owner = claim();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 10000);
        QCOMPARE(told.last(), !running);
        QCOMPARE(watch.CompositorRunning(), !running);
        if (!running)
            XDestroyWindow(manager, owner);
    }

    // Over a connection lent to it, the watch hears the window's moves as over its own; ended, it leaves
    // the connection open, and nothing it asked for queues notices there any more.
    void leavesABorrowedConnectionOpenAndQuiet() {
        int screen = 0;
        xcb_connection_t* lent = xcb_connect(nullptr, &screen);
        QVERIFY(xcb_connection_has_error(lent) == 0);
        const auto cleanUp = qScopeGuard([lent] { xcb_disconnect(lent); });
        QWidget client;
        QVERIFY(ShowClient(client));
        Display* mover = XOpenDisplay(nullptr);
        QVERIFY(mover);
        const auto closeMover = qScopeGuard([mover] { XCloseDisplay(mover); });
        {
            QList<QPoint> moves;
            const FrameWatch watch(&client,
                                   {[&moves](const WindowNotice& notice) {
                                        if (notice.kind == WindowNotice::Kind::Configured)
                                            moves.append(notice.position);
                                    },
                                    {}},
                                   {lent, screen});
            QVERIFY(watch.Active());
            // What the watch asked for reaches the server before the move, which comes over another
            // connection.
            free(xcb_get_input_focus_reply(lent, xcb_get_input_focus(lent), nullptr));
            XMoveWindow(mover, client.winId(), 61, 52);
            XSync(mover, False);
            QTRY_VERIFY_WITH_TIMEOUT(moves.contains(QPoint(61, 52)), 10000);
        }
        // Notices of the first move that came while the watch read them but after it last looked stay
        // queued: a round trip brings the last of them in (and the watch's leaving to the server), then
        // they are dropped, so that only what comes after the watch ended counts.
        free(xcb_get_input_focus_reply(lent, xcb_get_input_focus(lent), nullptr));
        while (xcb_generic_event_t* before = xcb_poll_for_event(lent))
            free(before);
        XMoveWindow(mover, client.winId(), 75, 66);
        XSync(mover, False);
        // A round trip on the lent connection: any notice of that move would have come before its answer.
        free(xcb_get_input_focus_reply(lent, xcb_get_input_focus(lent), nullptr));
        QVERIFY(xcb_connection_has_error(lent) == 0);
        xcb_generic_event_t* queued = xcb_poll_for_event(lent);
        const int type = queued ? queued->response_type & 0x7F : 0;
        free(queued);
        QCOMPARE(type, 0);
    }

    // A look-up answers for every notice of the client that came before it: those are not told after it,
    // where they would undo what it found (hide the shadow it showed, then show it again). What comes
    // after the look-up is told, and without a look-up everything is.
    void noticesOfTheClientBeforeALookUpAreNotTold_data() {
        QTest::addColumn<bool>("lookedUp");
        QTest::newRow("looked up after the window manager framed it") << true;
        QTest::newRow("never looked up") << false;
    }

    void noticesOfTheClientBeforeALookUpAreNotTold() {
        QFETCH(bool, lookedUp);
        QWidget client;
        client.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        client.resize(120, 90);
        client.winId();
        QList<WindowNotice> told;
        FrameWatch watch(&client, {[&told](const WindowNotice& notice) { told.append(notice); }, {}});
        QVERIFY(watch.Active());
        // Framed and mapped over another connection, done by the server before the look-up's first request.
        FakeFrame frame(client.winId());
        QVERIFY(frame.Window());
        if (lookedUp)
            QCOMPARE(watch.FindFrame().window, uint32_t(frame.Window()));
        Display* other = XOpenDisplay(nullptr);
        QVERIFY(other);
        const auto closeOther = qScopeGuard([other] { XCloseDisplay(other); });
        XUnmapWindow(other, client.winId());
        XSync(other, False);
        auto toldOfClient = [&told, &watch](WindowNotice::Kind kind) {
            return std::any_of(told.cbegin(), told.cend(), [&watch, kind](const WindowNotice& notice) {
                return notice.window == watch.Client() && notice.kind == kind;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(toldOfClient(WindowNotice::Kind::Unmapped), 10000);
        QCOMPARE(toldOfClient(WindowNotice::Kind::Reparented), !lookedUp);
        QCOMPARE(toldOfClient(WindowNotice::Kind::Mapped), !lookedUp);
        // Notices of other windows are told either way: the frame's own mapping.
        QVERIFY(std::any_of(told.cbegin(), told.cend(), [&frame](const WindowNotice& notice) {
            return notice.window == uint32_t(frame.Window()) && notice.kind == WindowNotice::Kind::Mapped;
        }));
    }

    // The client's place in its frame is read whole, even while a window manager keeps moving the frame:
    // a place taken on the screen before the frame's own would put the two apart, and everything that
    // follows the frame's moves from then on would stand off by as much.
    void clientStaysInPlaceInAMovingFrame() {
        QWidget client;
        client.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        client.resize(120, 90);
        client.winId();
        FakeFrame frame(client.winId());
        QVERIFY(frame.Window());
        FrameWatch watch(&client, {});
        QVERIFY(watch.Active());
        const QPoint inFrame = FakeFrame::ClientInside + QPoint(FakeFrame::Border, FakeFrame::Border);

        const WindowFrame still = watch.FindFrame();
        QCOMPARE(still.window, uint32_t(frame.Window()));
        QCOMPARE(still.position, QPoint(100, 80));
        QCOMPARE(still.clientPosition, QPoint(100, 80) + inFrame);
        QVERIFY(still.viewable);

        frame.StartMoving();
        int apart = 0;
        for (int look = 0; look < 300; ++look) {
            const WindowFrame moving = watch.FindFrame();
            QCOMPARE(moving.window, uint32_t(frame.Window()));
            if (moving.clientPosition - moving.position != inFrame)
                ++apart;
        }
        frame.StopMoving();
        QCOMPARE(apart, 0);
    }
};

int main(int argc, char** argv) {
    // Frames are X11's: the test runs on an X server of its own.
    PrivateDisplay display;
    QApplication application(argc, argv);
    FrameWatchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FrameWatch_test.moc"
