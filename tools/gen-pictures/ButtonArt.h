#pragma once

#include "Looks.h"

class QPainter;

/// The menu's clickable buttons other than the switches and the close button.
namespace ButtonArt {

enum class MenuItem { ChangePDD, Adm, Exit };
enum class BarItem { Velquor, Lic, Readme, Help };
enum class Group { VK, OK };

void start(QPainter& p, Look look);
/// One frame (1 to 6) of the chevrons running through the start button's track while the training
/// program starts; drawn over the button's normal look.
void startingFrame(QPainter& p, int frame);

void menuItem(QPainter& p, MenuItem item, Language language, Look look);
void barItem(QPainter& p, BarItem item, Language language, Look look);
/// The ground of the bottom bar with its separators, for the background.
void barGround(QPainter& p);
void group(QPainter& p, Group group, Look look);

} // namespace ButtonArt
