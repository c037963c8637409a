#include "platform/WindowManager.h"

#include "platform/XcbProperties.h"

#include <QGuiApplication>
#include <cstring>

namespace WindowManager {

QString Name() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return Name(x11 ? x11->connection() : nullptr, 0);
}

QString Name(xcb_connection_t* connection, int screen) {
    if (!connection || xcb_connection_has_error(connection))
        return {};
    const xcb_window_t root = XcbProperties::ScreenRoot(connection, screen);
    if (root == XCB_WINDOW_NONE)
        return {};
    const QList<xcb_atom_t> atoms =
        XcbProperties::InternAtoms(connection, {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"});
    const xcb_atom_t supportingAtom = atoms[0], nameAtom = atoms[1], utf8 = atoms[2];
    if (supportingAtom == XCB_ATOM_NONE || nameAtom == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const QByteArray supporting =
        XcbProperties::Read(connection, root, supportingAtom, XCB_ATOM_WINDOW, 32, 1);
    if (supporting.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, supporting.constData(), sizeof wm);
    // A window manager that went leaves its property behind, naming a window that is gone: nothing
    // answers then.
    return QString::fromUtf8(XcbProperties::Read(connection, wm, nameAtom, utf8, 8, 256));
}

} // namespace WindowManager
