/*
 * Copies a window's current pixels from the X server into a QImage, over the toolkit's own
 * connection.
 */
#include "platform/ServerPixels.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

Display* XDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

QImage Shown(const QWidget& window) {
    Display* display = XDisplay();
    XSync(display, 0);
    XImage* image = XGetImage(display, Window(window.winId()), 0, 0, unsigned(window.width()),
                              unsigned(window.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage shown(window.width(), window.height(), QImage::Format_RGB32);
    // XGetPixel allows for the image's byte order and row padding. The OR makes each pixel opaque:
    // 0x00123456 is stored as 0xFF123456.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            shown.setPixel(x, y, uint(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return shown;
}
