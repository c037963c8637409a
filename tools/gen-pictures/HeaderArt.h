#pragma once

#include "Looks.h"

class QPainter;

/// The top of the menu: the year ribbon, the program's title and the close button.
namespace HeaderArt {

/// The ribbon with the release year, hanging over the window's top edge.
void ribbon(QPainter& p);
void title(QPainter& p, Language language);
void closeButton(QPainter& p, Language language, Look look);

} // namespace HeaderArt
