#include "platform/XcbProperties.h"

#include <algorithm>
#include <cstdlib>

namespace XcbProperties {

xcb_window_t ScreenRoot(xcb_connection_t* connection, int screen) {
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && roots.rem; ++i)
        xcb_screen_next(&roots);
    return roots.rem ? roots.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

QList<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QList<QByteArray>& names) {
    QList<xcb_intern_atom_cookie_t> asked;
    asked.reserve(names.size());
    for (const QByteArray& name : names)
        asked.append(xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()));
    QList<xcb_atom_t> atoms;
    atoms.reserve(names.size());
    for (const xcb_intern_atom_cookie_t cookie : asked) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        atoms.append(reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE));
        std::free(reply);
    }
    return atoms;
}

QByteArray Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                uint8_t format, uint32_t maxUnits) {
    QByteArray value;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, maxUnits), nullptr);
    // A property of another type still gets a reply, carrying its real type and no data, so the
    // reply alone does not mean success.
    if (reply && reply->type == type && reply->format == format)
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    std::free(reply);
    return value;
}

bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
    const QByteArray list =
        Read(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32);
    // Format 32 data arrives as packed 4-byte units: 40 bytes make 10 atoms, and an empty array
    // makes none, which gives false.
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(list.constData());
    const qsizetype count = list.size() / qsizetype(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

} // namespace XcbProperties
