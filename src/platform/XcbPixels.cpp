#include "platform/XcbPixels.h"

#include "platform/FilePages.h"

#include <QGuiApplication>
#include <QImage>
#include <QSysInfo>
#include <algorithm>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

namespace XcbPixels {

QNativeInterface::QX11Application* ToolkitX11() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display() && x11->connection() ? x11 : nullptr;
}

bool TakesPixelsAsHeld(xcb_connection_t* connection, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t hostOrder =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (setup->image_byte_order != hostOrder)
        return false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth)
            return f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    return false;
}

WindowDepthAsked AskWindowDepth(xcb_connection_t* connection, xcb_window_t window) {
    // Both asked before either answer is awaited: one round trip.
    return {xcb_get_geometry(connection, window), xcb_get_window_attributes(connection, window)};
}

uint8_t RgbWindowDepth(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root) {
    return RgbWindowDepth(connection, AskWindowDepth(connection, window), root);
}

uint8_t RgbWindowDepth(xcb_connection_t* connection, WindowDepthAsked asked, xcb_window_t* root) {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, asked.geometry, nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, asked.attributes, nullptr);
    uint8_t depth = 0;
    if (geometry && attributes && (geometry->depth == 24 || geometry->depth == 32)) {
        *root = geometry->root;
        bool found = false;
        for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem && !found;
             xcb_screen_next(&screen))
            for (auto allowed = xcb_screen_allowed_depths_iterator(screen.data); allowed.rem && !found;
                 xcb_depth_next(&allowed))
                for (auto visual = xcb_depth_visuals_iterator(allowed.data); visual.rem;
                     xcb_visualtype_next(&visual))
                    if (visual.data->visual_id == attributes->visual) {
                        found = true;
                        if (allowed.data->depth == geometry->depth &&
                            visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                            visual.data->red_mask == 0xFF0000 && visual.data->green_mask == 0xFF00 &&
                            visual.data->blue_mask == 0xFF)
                            depth = geometry->depth;
                        break;
                    }
    }
    std::free(geometry);
    std::free(attributes);
    return depth;
}

namespace {

/// Whether the connection runs over a local socket, the only kind a file can be handed over. Over TCP (a
/// display forwarded from another machine) the descriptor is dropped on the way and the server answers
/// the attaching with an error: a round trip spent for nothing.
bool LocalConnection(xcb_connection_t* connection) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return ::getsockname(xcb_get_file_descriptor(connection), reinterpret_cast<sockaddr*>(&address),
                         &length) == 0 &&
           address.ss_family == AF_UNIX;
}

/// Has the server read `picture` itself from the file the program maps it from (its own program file),
/// through shared memory made of that file: neither process copies 1.6 MB through the connection, and the
/// server grows no buffer for it. False, with nothing drawn, where the pixels lie in no such file or the
/// server cannot (a connection over the network, a server too old to take a file).
bool PutFromMappedFile(xcb_connection_t* connection, xcb_drawable_t drawable, xcb_gcontext_t gc,
                       uint8_t depth, const QImage& picture) {
    const qsizetype stride = picture.bytesPerLine();
    if (stride % 4 != 0 || picture.depth() != 32)
        return false;
    if (!LocalConnection(connection))
        return false;
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!shm || !shm->present)
        return false;
    const std::optional<FilePages> pages =
        FindFilePages(picture.constBits(), size_t(stride) * size_t(picture.height()));
    if (!pages)
        return false;
    if (pages->offset > UINT32_MAX || pages->fileSize > UINT32_MAX) {
        ::close(pages->descriptor);
        return false;
    }
    // Read-only: the server may not write the program's file. The connection takes the descriptor and
    // closes it once sent.
    const xcb_shm_seg_t segment = xcb_generate_id(connection);
    const xcb_void_cookie_t attached = xcb_shm_attach_fd_checked(connection, segment, pages->descriptor, 1);
    if (xcb_generic_error_t* error = xcb_request_check(connection, attached)) {
        std::free(error);
        return false;
    }
    xcb_shm_put_image(connection, drawable, gc, uint16_t(stride / 4), uint16_t(picture.height()), 0, 0,
                      uint16_t(picture.width()), uint16_t(picture.height()), 0, 0, depth,
                      XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment, uint32_t(pages->offset));
    // The server has drawn from the segment by the time it reads this, and lets the file go.
    xcb_shm_detach(connection, segment);
    return true;
}

} // namespace

void PutPixels(xcb_connection_t* connection, xcb_drawable_t drawable, uint8_t depth, const QImage& picture) {
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, drawable, 0, nullptr);
    if (PutFromMappedFile(connection, drawable, gc, depth, picture)) {
        xcb_free_gc(connection, gc);
        return;
    }
    const qsizetype stride = picture.bytesPerLine();
    const uint32_t maxBytes = xcb_get_maximum_request_length(connection) * 4 - 64;
    const int rowsPerRequest = std::max(1, int(maxBytes / uint32_t(stride)));
    for (int y = 0; y < picture.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, picture.height() - y);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, uint16_t(picture.width()),
                      uint16_t(rows), 0, int16_t(y), 0, depth, uint32_t(stride * rows),
                      picture.constScanLine(y));
    }
    xcb_free_gc(connection, gc);
}

xcb_pixmap_t Upload(xcb_connection_t* connection, xcb_window_t window, uint8_t depth, const QImage& picture) {
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, depth, pixmap, window, uint16_t(picture.width()),
                      uint16_t(picture.height()));
    PutPixels(connection, pixmap, depth, picture);
    return pixmap;
}

void SetBackground(xcb_connection_t* connection, xcb_window_t window, xcb_pixmap_t background) {
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &background);
}

} // namespace XcbPixels
