#include "platform/PointerWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <memory>

#include <xcb/xcb.h>

namespace {
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
} // namespace

std::optional<bool> PointerWindow::IsOver(const QWidget* window) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window || !window->windowHandle())
        return std::nullopt;
    // The offscreen platform answers for the interface too, without a connection.
    xcb_connection_t* connection = x11->connection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t wanted = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return std::nullopt;
    // The toolkit learns of a window shown over the pointer, or of the pointer moved away, only when its
    // event arrives; the server knows at once. Walk down from the root through the window under the
    // pointer at each level (a window manager's frame, then the window itself).
    xcb_window_t current = screen->root;
    for (int depth = 0; depth < 8; ++depth) {
        const std::unique_ptr<xcb_query_pointer_reply_t, FreeReply> reply(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, current), nullptr));
        if (!reply)
            return std::nullopt;
        if (!reply->same_screen || reply->child == XCB_NONE)
            return false;
        if (reply->child == wanted)
            return true;
        current = reply->child;
    }
    return false;
}
