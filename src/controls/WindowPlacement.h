#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// The top-left corner that centres `size` in `area`. The halves truncate towards zero, as the menu's
/// windows have always been placed, so an odd difference leaves the extra pixel on the right and below.
QPoint CentredIn(const QRect& area, const QSize& size);

/// The main menu window, over whose centre the dialogs open. main registers it once it exists.
void SetMainWindow(QWidget* mainWindow);
QWidget* MainWindow();

/// Moves `window` to the centre of the main menu window's outer rectangle; before that window exists,
/// to the centre of the primary screen's free area, where it cannot be missed.
void PlaceOverMainWindow(QWidget* window);
