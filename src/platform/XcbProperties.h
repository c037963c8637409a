#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

/// Screens, atoms and window properties over an X11 connection, for the platform layer's X11 parts.
namespace XcbProperties {

/// The root window of screen `screen` of the display `connection` reaches; XCB_WINDOW_NONE when the
/// display has no such screen.
xcb_window_t ScreenRoot(xcb_connection_t* connection, int screen);

/// The atom named `name`, made when the server has none yet; XCB_ATOM_NONE when the server does not
/// answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const QByteArray& name);

/// The atoms named `names`, in their order, all asked before any answer is awaited: one round trip.
/// XCB_ATOM_NONE for each the server does not answer.
QList<xcb_atom_t> InternAtoms(xcb_connection_t* connection, const QList<QByteArray>& names);

/// The raw value of `window`'s property `property`, when it is of `type` in units of `format` bits; empty
/// otherwise. At most `maxUnits` 32-bit units are read.
QByteArray Read(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                uint8_t format, uint32_t maxUnits = 4096);

/// Whether the window manager lists `atom` among what it supports (_NET_SUPPORTED on `root`).
bool Supported(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom);

} // namespace XcbProperties
