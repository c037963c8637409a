#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

class QImage;

/// Pixels and windows over the toolkit's X11 connection, for the platform layer's X11 parts that hand
/// pictures to the server.
namespace XcbPixels {

/// The toolkit's X11 connection, or nullptr on another window system. The offscreen platform answers
/// to the X11 interface too, without a connection.
QNativeInterface::QX11Application* ToolkitX11();

/// Whether the server takes pixmaps of `depth` as the toolkit's 32-bit images hold their pixels: in the
/// host's byte order, 32 bits a pixel, rows padded to 32 bits.
bool TakesPixelsAsHeld(xcb_connection_t* connection, uint8_t depth);

/// The questions RgbWindowDepth asks the server, sent ahead so that other questions can share their
/// round trip.
struct WindowDepthAsked {
    xcb_get_geometry_cookie_t geometry;
    xcb_get_window_attributes_cookie_t attributes;
};
WindowDepthAsked AskWindowDepth(xcb_connection_t* connection, xcb_window_t window);

/// The depth of the native window `window` when its visual has red, green and blue one byte each in the
/// low three bytes of a pixel, as the toolkit's 32-bit images hold them (24, or 32 with alpha above them);
/// 0 otherwise. `root` gets the root window of its screen.
uint8_t RgbWindowDepth(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root);
/// The same, from the answers to questions asked ahead.
uint8_t RgbWindowDepth(xcb_connection_t* connection, WindowDepthAsked asked, xcb_window_t* root);

/// Sends the pixels of `picture` (32 bits each) into `drawable` of `depth`, in requests the server takes.
void PutPixels(xcb_connection_t* connection, xcb_drawable_t drawable, uint8_t depth, const QImage& picture);

/// A pixmap of `depth`, the window's, holding `picture`.
xcb_pixmap_t Upload(xcb_connection_t* connection, xcb_window_t window, uint8_t depth, const QImage& picture);

/// Has the server draw `window` from `background` whenever it shows or is uncovered (XCB_NONE: never).
void SetBackground(xcb_connection_t* connection, xcb_window_t window, xcb_pixmap_t background);

} // namespace XcbPixels
