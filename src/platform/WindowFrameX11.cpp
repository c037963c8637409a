/*
 * Asks the X server itself where a window lies and how wide its frame is, and has the window
 * manager move it through a message to the root window. Both functions start from Connection();
 * without it or a native window, OnScreen falls back to the toolkit's rectangle and MoveTo returns
 * false.
 */
#include "platform/WindowFrame.h"

#include "platform/XcbProperties.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

} // namespace

QRect WindowFrame::OnScreen(const QWidget* window) {
    const QRect own(window->mapToGlobal(QPoint(0, 0)), window->size());
    xcb_connection_t* connection = Connection();
    // internalWinId() is 0 until a native window exists; winId() would create one just by being
    // asked.
    if (!connection || !window->isVisible() || !window->internalWinId())
        return own;
    const auto id = xcb_window_t(window->internalWinId());
    // Where the server has the window now: the toolkit's own idea may still be the place it asked for.
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, RootOf(connection), 0, 0), nullptr),
        &std::free);
    if (!at)
        return own;
    QRect frame(QPoint(at->dst_x, at->dst_y), window->size());
    const QByteArray extents =
        XcbProperties::Read(connection, id, XcbProperties::InternAtom(connection, "_NET_FRAME_EXTENTS"),
                            XCB_ATOM_CARDINAL, 32, 4);
    // The sides come as left, right, top, bottom: with 4, 4, 30, 4 a window of 800x600 at (100,
    // 100) gets a frame of 808x634 at (96, 70). Any other length leaves the window's own
    // rectangle.
    if (extents.size() == 4 * 4) {
        const auto* sides = reinterpret_cast<const uint32_t*>(extents.constData());
        frame.adjust(-int(sides[0]), -int(sides[2]), int(sides[1]), int(sides[3]));
    }
    return frame;
}

bool WindowFrame::MoveTo(const QWidget* window, const QPoint& place) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window->internalWinId())
        return false;
    const xcb_atom_t moveResize = XcbProperties::InternAtom(connection, "_NET_MOVERESIZE_WINDOW");
    if (!moveResize || !XcbProperties::Supported(connection, RootOf(connection), moveResize))
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->internalWinId());
    message.type = moveResize;
    // North-west gravity (the frame's corner is the reference), x and y given, asked by an application.
    message.data.data32[0] = XCB_GRAVITY_NORTH_WEST | (1u << 8) | (1u << 9) | (1u << 12);
    // A negative coordinate, left of or above the root's origin, keeps its bits through the cast.
    message.data.data32[1] = uint32_t(place.x());
    message.data.data32[2] = uint32_t(place.y());
    // The window manager listens on the root with these masks, so the request goes there and not
    // to the window.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without the flush the move could wait. True means sent, not moved.
    xcb_flush(connection);
    return true;
}
