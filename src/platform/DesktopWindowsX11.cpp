#include "platform/DesktopWindows.h"

#include "platform/ServerPicture.h"
#include "platform/XcbProperties.h"

#include <QGuiApplication>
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

/// Whether the server takes 32-bit pixels as the toolkit's premultiplied images hold them: in the
/// host's byte order, 32 bits a pixel, rows padded to 32 bits.
bool TakesArgbAsHeld(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t hostOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder)
        return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 32)
            return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

/// Whether the native window `window` has 32 bits with alpha above red, green and blue, one byte each;
/// `root` gets the root window of its screen.
bool WindowHoldsArgb(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root) {
    // Both asked before either answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, attributesAsked, nullptr);
    bool argb = false;
    if (geometry && attributes && geometry->depth == 32) {
        *root = geometry->root;
        for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem && !argb;
             xcb_screen_next(&screen))
            for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem && !argb;
                 xcb_depth_next(&depth))
                for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                     xcb_visualtype_next(&visual))
                    if (visual.data->visual_id == attributes->visual) {
                        argb = depth.data->depth == 32 &&
                               visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                               visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                               visual.data->blue_mask == 0xFF;
                        break;
                    }
    }
    std::free(geometry);
    std::free(attributes);
    return argb;
}

/// Sends the pixels of `picture` into the 32-bit `drawable`, in requests the server takes.
void PutPixels(xcb_connection_t* connection, xcb_drawable_t drawable, const QImage& picture) {
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, drawable, 0, nullptr);
    const qsizetype stride = picture.bytesPerLine();
    const uint32_t maxBytes = xcb_get_maximum_request_length(connection) * 4 - 64;
    const int rowsPerRequest = std::max(1, int(maxBytes / uint32_t(stride)));
    for (int y = 0; y < picture.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, picture.height() - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, uint16_t(picture.width()),
                      uint16_t(rows), 0, int16_t(y), 0, 32, uint32_t(stride * rows),
                      picture.constScanLine(y));
    }
    xcb_free_gc(connection, gc);
}

/// A pixmap of the window's depth holding `picture`.
xcb_pixmap_t Upload(xcb_connection_t* connection, xcb_window_t window, const QImage& picture) {
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 32, pixmap, window, uint16_t(picture.width()), uint16_t(picture.height()));
    PutPixels(connection, pixmap, picture);
    return pixmap;
}

/// Sets `window`'s property `name` to the 32-bit cardinals `values`.
void SetCardinals(xcb_connection_t* connection, xcb_window_t window, const QByteArray& name,
                  std::initializer_list<uint32_t> values) {
    if (const xcb_atom_t atom = XcbProperties::InternAtom(connection, name))
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, XCB_ATOM_CARDINAL, 32,
                            uint32_t(values.size()), std::data(values));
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

bool KeepPicture(QWidget* window, const QImage& picture, const ServerPicture* copy) {
    QNativeInterface::QX11Application* x11 = X11();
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
    const uint32_t background = copied ? copy->id() : Upload(connection, id, picture);
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &background);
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
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    if (!roots.rem)
        return {};
    // A screen without 32 bits of depth refuses the pixmap; the answer comes with the wait below.
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const xcb_void_cookie_t created = xcb_create_pixmap_checked(
        connection, 32, pixmap, roots.data->root, uint16_t(picture.width()), uint16_t(picture.height()));
    PutPixels(connection, pixmap, picture);
    // The windows' connection names the pixmap next: the server must have made and filled it by then.
    if (xcb_generic_error_t* error = xcb_request_check(connection, created)) {
        std::free(error);
        return {};
    }
    return ServerPicture(pixmap, picture.size(), roots.data->root, [connection](uint32_t id) {
        // Only the name goes: a window showing the picture keeps the pixels until it ends.
        xcb_free_pixmap(connection, id);
        xcb_flush(connection);
    });
}

void DeclineCompositorShadow(QWidget* window) {
    if (window && X11())
        DeclineCompositorShadow(uint32_t(window->winId()));
}

void DeclineCompositorShadow(uint32_t frame) {
    QNativeInterface::QX11Application* x11 = X11();
    if (!frame || !x11)
        return;
    xcb_connection_t* connection = x11->connection();
    SetCardinals(connection, frame, "_GTK_FRAME_EXTENTS", {0, 0, 0, 0});
    SetCardinals(connection, frame, "_COMPTON_SHADOW", {0});
    xcb_flush(connection);
}

void DeclareOwnBand(QWidget* window, const QMargins& band) {
    QNativeInterface::QX11Application* x11 = X11();
    if (!window || !x11)
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    SetCardinals(
        connection, id, "_GTK_FRAME_EXTENTS",
        {uint32_t(band.left()), uint32_t(band.right()), uint32_t(band.top()), uint32_t(band.bottom())});
    SetCardinals(connection, id, "_COMPTON_SHADOW", {0});
    xcb_flush(connection);
}

bool StartSystemMove(QWindow* window, const QPoint& globalPos) {
    QNativeInterface::QX11Application* x11 = X11();
    if (!window || !x11)
        return false;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t moveResize = XcbProperties::InternAtom(connection, "_NET_WM_MOVERESIZE");
    if (!moveResize || !XcbProperties::Supported(connection, root, moveResize))
        return false;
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
    return true;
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
