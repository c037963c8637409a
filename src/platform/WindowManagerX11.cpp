#include "platform/WindowManager.h"

#include "platform/XcbProperties.h"

#include <QGuiApplication>
#include <array>
#include <cstdlib>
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
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return {};
    // The atoms asked together: one round trip for all three.
    const std::array<QByteArray, 3> names{"_NET_SUPPORTING_WM_CHECK", "_NET_WM_NAME", "UTF8_STRING"};
    std::array<xcb_intern_atom_cookie_t, 3> asked{};
    for (size_t i = 0; i < names.size(); ++i)
        asked[i] = xcb_intern_atom(connection, 0, uint16_t(names[i].size()), names[i].constData());
    std::array<xcb_atom_t, 3> atoms{};
    for (size_t i = 0; i < names.size(); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, asked[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
    }
    const auto [supportingAtom, nameAtom, utf8] = atoms;
    if (supportingAtom == XCB_ATOM_NONE || nameAtom == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return {};
    const QByteArray supporting =
        XcbProperties::Read(connection, roots.data->root, supportingAtom, XCB_ATOM_WINDOW, 32, 1);
    if (supporting.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t wm = 0;
    std::memcpy(&wm, supporting.constData(), sizeof wm);
    // A window manager that went leaves its property behind, naming a window that is gone: nothing
    // answers then.
    return QString::fromUtf8(XcbProperties::Read(connection, wm, nameAtom, utf8, 8, 256));
}

} // namespace WindowManager
