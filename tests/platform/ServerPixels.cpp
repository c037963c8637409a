/*
 * Copies a window's or pixmap's pixels back from the X server, after the requests made earlier on
 * the toolkit's connection have been carried out.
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
    return Drawn(window.winId(), window.size());
}

QImage Drawn(unsigned long drawable, QSize size) {
    Display* display = XDisplay();
    // Zero keeps events already queued, so the toolkit still receives them.
    XSync(display, 0);
    XImage* image = XGetImage(display, drawable, 0, 0, unsigned(size.width()), unsigned(size.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage drawn(size, QImage::Format_RGB32);
    // The top byte is forced opaque: 0x3C8C3C becomes 0xFF3C8C3C, equal to qRgb(0x3C, 0x8C, 0x3C).
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            drawn.setPixel(x, y, uint(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return drawn;
}
