#pragma once

#include "Looks.h"

class QPainter;

/// The card below the category tabs: an evening road with the vehicle of the chosen category. Its top
/// edge opens into the chosen tab, so the tab and the card read as one piece.
namespace RoadScene {

/// `frame` 0 is the vehicle at rest; 1 and 2 are the two frames of its short run.
void paint(QPainter& p, Category category, int frame);

/// The card without a vehicle, for the background under it.
void paintEmpty(QPainter& p, Category category);

} // namespace RoadScene
