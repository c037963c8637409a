/*
 * Finds the window manager's name in two steps: a property of the root names a window, and that
 * window carries the name. The second read needs the first one's answer, so the two cannot be sent
 * together. A step that fails gives an empty string.
 */
#include "platform/WindowManager.h"

#include "platform/XcbProperties.h"

#include <QGuiApplication>
#include <cstring>

namespace WindowManager {

QString Name() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // A broken xcb connection is still a non-null pointer, so its error state is asked separately.
    if (!connection || xcb_connection_has_error(connection))
        return {};
    using namespace XcbProperties;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QByteArray supporting =
        Read(connection, root, InternAtom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1);
    if (supporting.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, supporting.constData(), sizeof wm);
    // A window manager that went leaves its property behind, naming a window that is gone: nothing
    // answers then.
    return QString::fromUtf8(Read(connection, wm, InternAtom(connection, "_NET_WM_NAME"),
                                  InternAtom(connection, "UTF8_STRING"), 8, 256));
}

} // namespace WindowManager
