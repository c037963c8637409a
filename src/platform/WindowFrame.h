#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

/// A managed window's frame as the window system has it, and moving a window by its frame: the toolkit
/// learns a window's frame only some time after the window manager has framed it.
namespace WindowFrame {

/// Where `window`'s frame lies on the screen now: the window's own rectangle, widened by the frame its
/// window manager declares (_NET_FRAME_EXTENTS). The window's rectangle where there is no frame or the
/// window is not shown.
QRect OnScreen(const QWidget* window);

/// Has the window manager put the top-left corner of `window`'s frame at `place`
/// (_NET_MOVERESIZE_WINDOW, with the frame's corner as the reference). False where no window manager
/// offers that; the window then stays where it is.
bool MoveTo(const QWidget* window, const QPoint& place);

} // namespace WindowFrame
