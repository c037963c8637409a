#pragma once

#include "platform/ServerPicture.h"

#include <QString>
#include <QtGlobal>
#include <mutex>
#include <optional>

class QSize;
struct xcb_connection_t;

/// Whether the windows can be shown at all. The toolkit's X11 platform ends the process with an abort
/// when it cannot open its display, after one line the user may never see, so the program asks first
/// and ends in order with a message of its own.
class DisplayCheck final {
public:
    /// Opens the display of the platform the toolkit will pick (`QT_QPA_PLATFORM`, X11 when unset). The
    /// connection stays open as long as this object: an X server that resets when its last client leaves
    /// (a bare Xvfb does) would otherwise be resetting just when the toolkit connects, and refuse it.
    DisplayCheck();
    ~DisplayCheck();
    Q_DISABLE_COPY_MOVE(DisplayCheck)

    /// Why no display could be opened, as one line for the user; empty when it opened, or when another
    /// platform is picked, which reports its own failures.
    const QString& problem() const { return m_problem; }

    /// Whether the check opened the display the toolkit will use (an X11 display that answered).
    bool connected() const { return m_connection != nullptr && m_problem.isEmpty(); }
    /// The check's connection, open as long as this object, and its screen; nullptr when not connected.
    /// The windows' thread may watch the server over it once the start is done with it.
    xcb_connection_t* connection() const { return connected() ? m_connection : nullptr; }
    int screen() const { return m_screen; }

    /// Whether a compositing manager runs on the display's screen, asked over this object's connection
    /// once, the first time, and answered the same from then on; false without a connection. May be asked
    /// from another thread while this object lives: the start guesses with it whether the shadow will show
    /// before the toolkit has connected (a second connection opened on another thread meanwhile would race
    /// the toolkit's inside the X authority library), and the start-up checks take the same answer.
    bool compositorRunning() const;

    /// The window manager's name (WindowManager::Name), asked over this object's connection once, the
    /// first time, and answered the same from then on; nothing without a connection. The shadow window
    /// asks it as it is made, just before the menu shows: over the toolkit's connection each of the round
    /// trips would wait on the toolkit's event thread as well.
    std::optional<QString> windowManagerName() const;

    /// Copies the premultiplied 0xAARRGGBB `pixels` of a picture of `size` into the display's server over
    /// this object's connection, for a window with alpha to keep (DesktopWindows::KeepPicture), and waits
    /// until the server holds it. For the thread that makes a window's picture before the toolkit has a
    /// window; the copy must end before this object. Null without a connection, or where the server cannot
    /// hold such a picture.
    ServerPicture copyPicture(const uint32_t* pixels, QSize size) const;

private:
    xcb_connection_t* m_connection = nullptr;
    int m_screen = 0;
    QString m_problem;
    mutable std::once_flag m_compositorAsked;
    mutable bool m_compositorRunning = false;
    mutable std::once_flag m_windowManagerAsked;
    mutable QString m_windowManager;
};
