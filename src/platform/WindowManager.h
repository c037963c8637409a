#pragma once

#include <QString>

/// Which window manager runs on the desktop, for the few things window managers do differently enough
/// that the menu's windows must know.
namespace WindowManager {

/// The name the running window manager gives itself (_NET_WM_NAME of the window that
/// _NET_SUPPORTING_WM_CHECK names on the root, such as "Mutter", "Metacity", "xfwm4", "KWin"); empty
/// when none runs, it gives no name, or the window system is not X11. Two round trips.
QString Name();

} // namespace WindowManager
