// Two small things the desktop scripts need of the display that no common tool does:
//   desktop_probe owner    prints the window that owns the compositing manager's selection of the default
//                          screen, 0 when none does;
//   desktop_probe desktop  shows a light desktop window over the whole screen, below every other window as
//                          a desktop's is (compositing managers draw the root's own background black), and
//                          stays until it is ended.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

int Owner(xcb_connection_t* connection, int screen) {
    xcb_window_t owner = XCB_WINDOW_NONE;
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection,
        xcb_get_selection_owner(connection, Atom(connection, "_NET_WM_CM_S" + std::to_string(screen))),
        nullptr);
    if (reply)
        owner = reply->owner;
    std::free(reply);
    std::printf("%u\n", owner);
    return 0;
}

int Desktop(xcb_connection_t* connection, int number) {
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < number; ++i)
        xcb_screen_next(&roots);
    const xcb_screen_t* screen = roots.data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {0xE8E8E8};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, screen->width_in_pixels,
                      screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL, values);
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &desktopType);
    const char name[] = "desktop";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof name - 1, name);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection))
        std::free(event);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "desktop_probe: no display\n");
        return 2;
    }
    const int rc = argc == 2 && std::strcmp(argv[1], "owner") == 0     ? Owner(connection, screen)
                   : argc == 2 && std::strcmp(argv[1], "desktop") == 0 ? Desktop(connection, screen)
                                                                       : 2;
    xcb_disconnect(connection);
    return rc;
}
