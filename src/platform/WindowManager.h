#pragma once

#include <QString>

struct xcb_connection_t;

/// Which window manager runs on the desktop, for the few things window managers do differently enough
/// that the menu's windows must know.
namespace WindowManager {

/// The name the running window manager gives itself (_NET_WM_NAME of the window that
/// _NET_SUPPORTING_WM_CHECK names on the root, such as "Mutter", "Metacity", "xfwm4", "KWin"); empty
/// when none runs, it gives no name, or the window system is not X11. Asked over the toolkit's
/// connection.
QString Name();

/// The same for screen `screen` of the display `connection` reaches, over that connection: a connection
/// of the caller's own answers without the toolkit's event thread in between. Three round trips at most,
/// two where no window manager runs.
QString Name(xcb_connection_t* connection, int screen);

} // namespace WindowManager
