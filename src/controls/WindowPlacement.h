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

/// Where `widget` lies on the screen, also when its window is carried inside another one.
QRect ScreenRect(const QWidget* widget);

/// Moves the window `window` so that its top-left corner lands on `place` on the screen; a window carried
/// inside another window (the shadow carries the menu on some desktops) moves the one that carries it.
void MoveOnScreen(QWidget* window, QPoint place);

/// Moves `window` to the centre of the main menu window's outer rectangle; before that window exists,
/// to the centre of the primary screen's free area, where it cannot be missed.
void PlaceOverMainWindow(QWidget* window);
