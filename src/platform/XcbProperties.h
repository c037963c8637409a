#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

/// Atoms and window properties over an X11 connection, for the platform layer's X11 parts.
namespace XcbProperties {

/// The atom named `name`, made when the server has none yet; XCB_ATOM_NONE when the server does not
/// answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name);

/// The raw value of `window`'s property `property`, when it is of `type` in units of `format` bits; empty
/// otherwise. At most `maxUnits` 32-bit units are read.
QByteArray Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                uint8_t format, uint32_t maxUnits = 4096);

/// Whether the window manager lists `atom` among what it supports (_NET_SUPPORTED on `root`).
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom);

} // namespace XcbProperties
