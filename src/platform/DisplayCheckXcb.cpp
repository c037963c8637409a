/*
 * Opens one X11 connection on construction, when the toolkit would pick X11, and asks every later
 * question over it. A failure leaves its text in `m_problem`, which makes `connected()` false and
 * turns the other calls into empty answers. The two answers about the desktop are cached behind
 * once-flags.
 */
#include "platform/DisplayCheck.h"

#include "platform/DesktopWindows.h"
#include "platform/WindowManager.h"

#include <QByteArray>
#include <QImage>
#include <QList>

#include <xcb/xcb.h>

namespace {

/// The toolkit tries the platforms named in the variable, separated by ";", each with its options
/// after a ":"; the first is the one that matters here.
bool toolkitPicksX11() {
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM").trimmed();
    if (platforms.isEmpty())
        return true;
    // "xcb:a;wayland" gives "xcb:a" here and "xcb" below; "wayland;xcb" gives "wayland", so no
    // connection is tried.
    const QByteArray first = platforms.split(';').first();
    return first.split(':').first().trimmed() == "xcb";
}

} // namespace

DisplayCheck::DisplayCheck() {
    if (!toolkitPicksX11())
        return;
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        m_problem = QStringLiteral("Tavimor: no display could be opened (DISPLAY is not set).");
        return;
    }
    // `m_screen` comes from the name: ":0.1" gives 1. On failure xcb still returns an object, not
    // null, so the error must be queried.
    m_connection = xcb_connect(name.constData(), &m_screen);
    if (xcb_connection_has_error(m_connection) != 0)
        m_problem = QStringLiteral("Tavimor: no display could be opened (DISPLAY=%1).")
                        .arg(QString::fromLocal8Bit(name));
}

DisplayCheck::~DisplayCheck() {
    // Even a connection that failed has to be given back.
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool DisplayCheck::compositorRunning() const {
    // A second thread asking meanwhile waits here until the answer is written.
    std::call_once(m_compositorAsked, [this] {
        m_compositorRunning = connected() && DesktopWindows::CompositorOnConnection(m_connection, m_screen);
    });
    return m_compositorRunning;
}

std::optional<QString> DisplayCheck::windowManagerName() const {
    if (!connected())
        return std::nullopt;
    std::call_once(m_windowManagerAsked,
                   [this] { m_windowManager = WindowManager::Name(m_connection, m_screen); });
    return m_windowManager;
}

ServerPicture DisplayCheck::copyPicture(const uint32_t* pixels, QSize size) const {
    if (!connected() || !pixels)
        return {};
    // Wraps the caller's pixels without copying them: they must stay until the call returns, in
    // rows without padding (300 pixels, 1200 bytes).
    const QImage picture(reinterpret_cast<const uchar*>(pixels), size.width(), size.height(),
                         qsizetype(size.width()) * qsizetype(sizeof(uint32_t)),
                         QImage::Format_ARGB32_Premultiplied);
    return DesktopWindows::CopyPictureToServer(m_connection, m_screen, picture);
}
