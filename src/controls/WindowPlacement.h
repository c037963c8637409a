#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// The top-left corner that centres `size` in `area`. The halves truncate towards zero, as the menu's
/// windows have always been placed, so an odd difference leaves the extra pixel on the right and below.
QPoint CentredIn(const QRect& area, const QSize& size);

/// Where `widget` lies on the screen, also when its window is carried inside another one.
QRect ScreenRect(const QWidget* widget);

/// Moves the window `window` so that its top-left corner lands on `place` on the screen; a window carried
/// inside another window (the shadow carries the menu on some desktops) moves the one that carries it.
void MoveOnScreen(QWidget* window, QPoint place);

/// Moves `window`, its frame included, to the centre of `owner` as the user sees it; without an owner, to
/// the centre of the primary screen's free area, where it cannot be missed. For a window about to show.
void PlaceOver(QWidget* window, const QWidget* owner);
/// The same for a window the window manager has framed and shown, by where the window system has its
/// frame: shown for the first time, the window was placed before anyone knew its frame.
void CentreFrameOver(QWidget* window, const QWidget* owner);
