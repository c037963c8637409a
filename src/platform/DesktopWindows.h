#pragma once

#include <cstdint>

class QImage;
class QMargins;
class QPoint;
class QRegion;
class QWindow;
class ServerPicture;
struct xcb_connection_t;
class QWidget;

/// What the desktop's window system lets the menu's windows do, where the toolkit has no portable call:
/// whether a translucent window shows as such and whether a window may place itself (the shadow window
/// needs both), which parts of a window take clicks, and restacking without activation.
namespace DesktopWindows {

/// Under a Wayland session that also offers X11 (XWayland), and with no platform chosen by the user
/// (QT_QPA_PLATFORM unset), has the toolkit start on X11, falling back to Wayland: only there may the
/// shadow window stand beside the menu. Called before the application object exists.
void PreferPlaceableWindows();

/// Whether pixels that are not opaque blend with what lies behind. On X11 that takes a compositing
/// manager, which owns the selection _NET_WM_CM_S<screen>; without one they show black.
bool TranslucentWindowsShow();

/// The same question asked over `connection`, not the toolkit's, for `screen`: for guesses made before the
/// toolkit starts. xcb connections may be used from any thread.
bool CompositorOnConnection(xcb_connection_t* connection, int screen);

/// Whether a window can put itself at a place of its choosing on the screen: not under Wayland.
bool WindowsPlaceThemselves();

/// Clicks reach `window` only inside `region` (window coordinates) and fall through elsewhere to what
/// lies behind; what the window shows is not changed. Makes the native window when it has none yet.
void SetInputShape(QWidget* window, const QRegion& region);

/// Has the window system keep `picture` (premultiplied 32-bit, the size of `window`, whose native
/// window must have a visual with alpha) and draw it whenever `window` shows or is uncovered, as a
/// layered window's picture is kept on Windows: the toolkit then need not paint the window, nor hold a
/// copy of its pixels for it. False where the window system cannot (another one than X11, a server
/// whose pixels are laid out otherwise, a window without alpha): the window then paints the picture
/// itself. With `copy`, the same picture already in the server (CopyPictureToServer), the pixels are not
/// sent again.
bool KeepPicture(QWidget* window, const QImage& picture, const ServerPicture* copy = nullptr);

/// Copies `picture` (premultiplied 32-bit) into the server of `connection` for a window with alpha on
/// `screen` to keep, and waits until the server holds it: for another thread than the windows', over a
/// connection of its own, ahead of the window. Null where that cannot be done.
ServerPicture CopyPictureToServer(xcb_connection_t* connection, int screen, const QImage& picture);

/// Asks the desktop's compositing manager not to draw a shadow of its own around `window`, which draws
/// its own: _GTK_FRAME_EXTENTS (GNOME's mutter, metacity and Xfce's xfwm4 leave a window that declares
/// frame extents of its own without theirs) and _COMPTON_SHADOW 0 (picom's and compton's rules). Makes the
/// native window when it has none yet.
void DeclineCompositorShadow(QWidget* window);
/// The same for `frame`, a window manager's frame around one of the program's windows: picom reads its
/// rules from the frame, not from the window inside it.
void DeclineCompositorShadow(uint32_t frame);

/// The same for `window`, which also shows a band of its own around what the desktop should take for the
/// window (`band`, on each side): the window manager places, snaps and tiles it by the part inside the
/// band, and draws no frame or shadow of its own (_GTK_FRAME_EXTENTS). Makes the native window when it
/// has none yet.
void DeclareOwnBand(QWidget* window, const QMargins& band);

/// How a move by the window manager began, or why it did not.
enum class SystemMove {
    Started,
    /// The left button is up again: the press was a click, handled only after its release. A window
    /// manager handed the move then would take the pointer until the next release (Openbox does), and
    /// the window would follow the pointer about and swallow the next click.
    ButtonUp,
    /// No window manager offers it (_NET_WM_MOVERESIZE), or the window system is not X11.
    NotOffered,
};

/// Has the window manager move `window`, a window it manages, with the pointer from `globalPos`, where the
/// left button went down: the toolkit would start the move from wherever the pointer is by the time the
/// press is handled, and on a busy machine the window would then lag behind the pointer by the way it
/// went meanwhile.
SystemMove StartSystemMove(QWindow* window, const QPoint& globalPos);

/// Puts `window` above the other windows without activating it, and sends that at once rather than with
/// whatever the toolkit sends next.
void RaiseWithoutActivating(QWidget* window);

} // namespace DesktopWindows
