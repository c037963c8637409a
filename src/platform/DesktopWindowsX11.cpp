#include "platform/DesktopWindows.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

// Xlib's names that clash with the toolkit's once both are seen.
#undef None
#undef Bool
#undef Status

namespace {

/// The toolkit's X11 connection, or nullptr on another window system. The offscreen platform answers
/// to the X11 interface too, without a connection.
QNativeInterface::QX11Application* X11() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display() && x11->connection() ? x11 : nullptr;
}

bool Offered(const char* variable) {
    return !qEnvironmentVariableIsEmpty(variable);
}

} // namespace

namespace DesktopWindows {

void PreferPlaceableWindows() {
    if (!Offered("QT_QPA_PLATFORM") && Offered("DISPLAY") &&
        (Offered("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool TranslucentWindowsShow() {
    QNativeInterface::QX11Application* x11 = X11();
    // Other window systems (Wayland) always compose their windows; the offscreen one shows nothing.
    if (!x11)
        return true;
    return CompositorOnConnection(x11->connection(), DefaultScreen(x11->display()));
}

bool CompositorOnConnection(xcb_connection_t* connection, int screen) {
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(screen);
    bool owned = false;
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(selection.size()), selection.constData()),
        nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

bool WindowsPlaceThemselves() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetInputShape(QWidget* window, const QRegion& region) {
    QNativeInterface::QX11Application* x11 = X11();
    if (!window || !x11)
        return;
    std::vector<XRectangle> rects;
    rects.reserve(size_t(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({short(r.x()), short(r.y()), static_cast<unsigned short>(r.width()),
                         static_cast<unsigned short>(r.height())});
    Display* display = x11->display();
    XShapeCombineRectangles(display, Window(window->winId()), ShapeInput, 0, 0, rects.data(),
                            int(rects.size()), ShapeSet, YXBanded);
    XFlush(display);
}

void RaiseWithoutActivating(QWidget* window) {
    if (!window)
        return;
    window->raise();
    // Without a window manager a raise asked for outside an event's handling waits in the toolkit's
    // queue until something else is sent.
    if (QNativeInterface::QX11Application* x11 = X11())
        xcb_flush(x11->connection());
}

} // namespace DesktopWindows
