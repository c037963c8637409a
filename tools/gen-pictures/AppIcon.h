#pragma once

#include <QImage>
#include <QList>

/// The program's icon for the desktop's menus and task bars: the menu's navy card with a road running
/// towards the horizon and the round blue "straight ahead" sign of its road scene, in the menu's amber
/// road marking.
namespace AppIcon {

/// The square sizes the desktop's icon theme asks for.
QList<int> sizes();

/// The icon drawn for one size: small sizes leave out what would blur into a smudge.
QImage draw(int size);

} // namespace AppIcon
