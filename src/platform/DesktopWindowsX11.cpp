#include "platform/DesktopWindows.h"

#include "platform/ServerPicture.h"
#include "platform/XcbPixels.h"
#include "platform/XcbProperties.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QRegion>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <vector>

#include <X11/Xlib.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

// Xlib's names that clash with the toolkit's once both are seen.
#undef None
#undef Bool
#undef Status

namespace {

using namespace XcbPixels;

bool TakesArgbAsHeld(xcb_connection_t* connection) {
    return TakesPixelsAsHeld(connection, 32);
}

/// Whether the native window `window` has 32 bits with alpha above red, green and blue, one byte each;
/// `root` gets the root window of its screen.
bool WindowHoldsArgb(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root) {
    return RgbWindowDepth(connection, window, root) == 32;
}

/// A property of 32-bit cardinals to set.
struct Cardinals {
    const char* name;
    std::initializer_list<uint32_t> values;
};

/// Sets each of `window`'s `properties`. Every name is asked for before any answer is awaited: one round
/// trip for all, where the server may be busy with a compositing manager's repaint.
void SetCardinals(xcb_connection_t* connection, xcb_window_t window,
                  std::initializer_list<Cardinals> properties) {
    // A name's atom lasts as long as the server: the names asked for once, for the menu, are not asked
    // again for the shadow window and the frames around them. Kept for the one connection last used (the
    // toolkit's, on the main thread).
    static xcb_connection_t* askedOver = nullptr;
    static QHash<QByteArray, xcb_atom_t> known;
    if (connection != askedOver) {
        askedOver = connection;
        known.clear();
    }
    QList<QByteArray> unknown;
    for (const Cardinals& property : properties) {
        if (!known.contains(property.name))
            unknown.append(property.name);
    }
    if (!unknown.isEmpty()) {
        const QList<xcb_atom_t> atoms = XcbProperties::InternAtoms(connection, unknown);
        for (qsizetype i = 0; i < unknown.size(); ++i) {
            if (atoms.value(i) != XCB_ATOM_NONE)
                known.insert(unknown.at(i), atoms.at(i));
        }
    }
    for (const Cardinals& property : properties) {
        const xcb_atom_t atom = known.value(property.name, XCB_ATOM_NONE);
        if (atom != XCB_ATOM_NONE)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, XCB_ATOM_CARDINAL, 32,
                                uint32_t(property.values.size()), std::data(property.values));
    }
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
    QNativeInterface::QX11Application* x11 = ToolkitX11();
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
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!window || !x11)
        return;
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(size_t(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    // On the toolkit's connection, which has asked for the extension already: through the C library's
    // display, the first shape would ask the server about a dozen extensions, each in a round trip of its
    // own, just as the shadow shows and the server is busy with the menu.
    xcb_connection_t* connection = x11->connection();
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_YX_BANDED,
                         xcb_window_t(window->winId()), 0, 0, uint32_t(rects.size()), rects.data());
    xcb_flush(connection);
}

bool KeepPicture(QWidget* window, const QImage& picture, const ServerPicture* copy) {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!window || !x11 || picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied ||
        picture.size() != window->size())
        return false;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    xcb_window_t root = 0;
    if (!WindowHoldsArgb(connection, id, &root))
        return false;
    // A pixmap serves as the background only of windows on its own screen.
    const bool copied =
        copy && !copy->isNull() && copy->size() == picture.size() && copy->screenRoot() == root;
    if (!copied && !TakesArgbAsHeld(connection))
        return false;
    // The picture becomes the window's background: the server draws it on every map and expose, before
    // and without the toolkit, and a compositing manager sees it at once.
    const uint32_t background = copied ? copy->id() : Upload(connection, id, 32, picture);
    SetBackground(connection, id, background);
    // The window holds on to a pixmap of its own; the name is not needed any more.
    if (!copied)
        xcb_free_pixmap(connection, background);
    // A window already shown is drawn anew from it.
    xcb_clear_area(connection, 0, id, 0, 0, 0, 0);
    xcb_flush(connection);
    return true;
}

ServerPicture CopyPictureToServer(xcb_connection_t* connection, int screen, const QImage& picture) {
    if (!connection || xcb_connection_has_error(connection) || picture.isNull() ||
        picture.format() != QImage::Format_ARGB32_Premultiplied || !TakesArgbAsHeld(connection))
        return {};
    const xcb_window_t root = XcbProperties::ScreenRoot(connection, screen);
    if (root == XCB_WINDOW_NONE)
        return {};
    // A screen without 32 bits of depth refuses the pixmap; the answer comes with the wait below.
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const xcb_void_cookie_t created = xcb_create_pixmap_checked(
        connection, 32, pixmap, root, uint16_t(picture.width()), uint16_t(picture.height()));
    PutPixels(connection, pixmap, 32, picture);
    // The windows' connection names the pixmap next: the server must have made and filled it by then.
    // Checking the pixmap alone may send nothing more and leave the pixels in this connection's buffer,
    // to be drawn only with its next request, just as the menu shows: a round trip sends them and waits
    // for the drawing.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::free(error);
        return {};
    }
    return ServerPicture(pixmap, picture.size(), root, [connection](uint32_t id) {
        // Only the name goes: a window showing the picture keeps the pixels until it ends.
        xcb_free_pixmap(connection, id);
        xcb_flush(connection);
    });
}

void DeclineCompositorShadow(QWidget* window) {
    if (window && ToolkitX11())
        DeclineCompositorShadow(uint32_t(window->winId()));
}

void DeclineCompositorShadow(uint32_t frame) {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!frame || !x11)
        return;
    xcb_connection_t* connection = x11->connection();
    SetCardinals(connection, frame, {{"_GTK_FRAME_EXTENTS", {0, 0, 0, 0}}, {"_COMPTON_SHADOW", {0}}});
    xcb_flush(connection);
}

void DeclareOwnBand(QWidget* window, const QMargins& band) {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!window || !x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    SetCardinals(
        connection, id,
        {{"_GTK_FRAME_EXTENTS",
          {uint32_t(band.left()), uint32_t(band.right()), uint32_t(band.top()), uint32_t(band.bottom())}},
         {"_COMPTON_SHADOW", {0}}});
    xcb_flush(connection);
}

SystemMove StartSystemMove(QWindow* window, const QPoint& globalPos) {
    QNativeInterface::QX11Application* x11 = ToolkitX11();
    if (!window || !x11)
        return SystemMove::NotOffered;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t moveResize = XcbProperties::InternAtom(connection, "_NET_WM_MOVERESIZE");
    if (!moveResize || !XcbProperties::Supported(connection, root, moveResize))
        return SystemMove::NotOffered;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    const bool held = pointer && (pointer->mask & XCB_BUTTON_MASK_1);
    std::free(pointer);
    if (!held)
        return SystemMove::ButtonUp;
    // The window manager takes the pointer over for the move: the press's own grab must end first.
    xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = moveResize;
    message.data.data32[0] = uint32_t(globalPos.x());
    message.data.data32[1] = uint32_t(globalPos.y());
    message.data.data32[2] = 8; // a move by the pointer
    message.data.data32[3] = XCB_BUTTON_INDEX_1;
    message.data.data32[4] = 1; // asked by an application
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return SystemMove::Started;
}

void RaiseWithoutActivating(QWidget* window) {
    if (!window)
        return;
    window->raise();
    // Without a window manager a raise asked for outside an event's handling waits in the toolkit's
    // queue until something else is sent.
    if (QNativeInterface::QX11Application* x11 = ToolkitX11())
        xcb_flush(x11->connection());
}

} // namespace DesktopWindows
