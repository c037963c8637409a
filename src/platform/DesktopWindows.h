#pragma once

class QRegion;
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

/// Puts `window` above the other windows without activating it, and sends that at once rather than with
/// whatever the toolkit sends next.
void RaiseWithoutActivating(QWidget* window);

} // namespace DesktopWindows
