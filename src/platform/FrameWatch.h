#pragma once

#include "platform/WindowNotice.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class QPoint;
class QSocketNotifier;
class QWidget;
struct xcb_connection_t;

/// A connection to the toolkit's display opened earlier, with its screen, for a FrameWatch to use instead
/// of opening one the moment the shadow is to show. Not the watch's: it must outlive it.
struct FrameWatchConnection {
    xcb_connection_t* connection = nullptr;
    int screen = 0;
};

/// Listens to what the display server says of one window of the program, of its frame and of the
/// other windows of the screen, and of the compositing manager coming and going; and puts another
/// window of the program directly below that frame. On X11 the server tells every move and restacking
/// of the root's children to whoever asks (the window manager may tell the program nothing while it
/// moves a window), and the compositing manager is the owner of the selection _NET_WM_CM_S<screen>.
/// Elsewhere (Wayland, the offscreen platform) it is inactive and says nothing.
///
/// It talks to the server over a connection apart from the toolkit's, its own or one borrowed that nothing
/// else reads notices from: the toolkit's merges the notices of one window's children into the last one,
/// and would hand the program every request sent to the window manager.
class FrameWatch final {
public:
    struct Handlers {
        std::function<void(const WindowNotice&)> notice;
        /// Whether a compositing manager runs now.
        std::function<void(bool)> compositor;
    };

    using Connection = FrameWatchConnection;

    /// Watches `client`, whose native window is made when it has none yet, over `borrowed` when given
    /// and over a connection of its own otherwise. The handlers run on the windows' thread, from its
    /// event loop.
    FrameWatch(QWidget* client, Handlers handlers, Connection borrowed = {});
    ~FrameWatch();
    Q_DISABLE_COPY_MOVE(FrameWatch)

    bool Active() const { return m_connection != nullptr; }
    uint32_t Root() const { return m_root; }
    uint32_t Client() const { return m_client; }

    /// The client's frame as the server has it now (a few round trips); an empty one when inactive or
    /// when the client is gone. The client's own notices from before the look-up are not told any more:
    /// its answer holds what they said, and a notice told late would undo it (a reparenting told after
    /// the look-up that found the new frame would hide and show the shadow again).
    WindowFrame FindFrame();

    /// Puts `window`, a top-level window of the program that no window manager manages, directly below
    /// `sibling` in the stacking order, and waits until the server has done so: the toolkit may map the
    /// window next, over its own connection.
    void StackBelow(QWidget* window, uint32_t sibling) const;

    /// Where `window` lies against `sibling` in the stacking order, both children of the root, as the
    /// server has it now (a round trip).
    StackedAgainst Stacking(QWidget* window, uint32_t sibling) const;

    /// Whether a compositing manager runs now, asked over the watch's connection (a round trip), which
    /// already listens for its coming and going: a change after the answer reaches the handler. False
    /// when inactive.
    bool CompositorRunning() const;

    /// Moves `window`, a top-level window of the program that no window manager manages, to `place` on
    /// the screen at once, whatever the toolkit believes of its place.
    void Place(QWidget* window, QPoint place) const;

    /// The native window of `window`, 0 when it has none.
    static uint32_t NativeId(const QWidget* window);

private:
    /// Hands every notice the connection holds to the handlers.
    void Drain();
    /// Drains once the windows' thread is back in its event loop: a round trip may have queued notices
    /// that the connection's descriptor will not announce again.
    void DrainSoon() const;
    /// One event of the connection (an xcb_generic_event_t).
    void Handle(const void* event);

    /// Ends a connection of the watch's own; leaves a borrowed one.
    void LetGo(xcb_connection_t* connection) const;

    xcb_connection_t* m_connection = nullptr;
    bool m_borrowed = false;
    std::unique_ptr<QSocketNotifier> m_readable;
    uint32_t m_root = 0;
    uint32_t m_client = 0;
    uint32_t m_compositorSelection = 0;
    uint32_t m_windowState = 0;
    uint8_t m_selectionEvent = 0;
    /// The sequence number of the last look-up's first request; 0 before the first.
    uint32_t m_lookedUpFrom = 0;
    Handlers m_handlers;
};
