#pragma once

#include <QImage>

class QWidget;
// Xlib's own name for its display; Xlib's header itself comes after the toolkit's in the tests, whose
// names its macros would break.
typedef struct _XDisplay Display;

/// The toolkit's Xlib display, or nullptr on another platform.
Display* XDisplay();

/// What the server shows of `window` now, in 32-bit pixels whose alpha is left out.
QImage Shown(const QWidget& window);

/// The pixels of the server's `drawable` (a window or a pixmap) of `size` now, read over the toolkit's Xlib
/// connection, in 32-bit pixels whose alpha is left out.
QImage Drawn(unsigned long drawable, QSize size);
