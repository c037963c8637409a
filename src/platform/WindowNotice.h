#pragma once

#include <QPoint>
#include <cstdint>

/// What the display server says of a top-level window or of a program's own window, reduced to what a
/// window that keeps with another follows: moves and restacking, mapping, a new parent, the end.
struct WindowNotice {
    /// StateChanged: the window manager changed the window's WM_STATE (some keep a minimised window
    /// mapped and only mark it iconic).
    enum class Kind { Configured, Mapped, Unmapped, Reparented, Destroyed, StateChanged };
    Kind kind = Kind::Configured;
    uint32_t window = 0;
    /// Configured: where the window now lies in its parent.
    QPoint position;
    /// Configured: the sibling directly below the window, 0 when it lies at the bottom.
    uint32_t above = 0;
    /// Reparented: the window's new parent.
    uint32_t parent = 0;
};

/// A window's frame as the display server has it now: the window's ancestor just below the root, which
/// a window manager makes and moves, or the window itself where none runs.
struct WindowFrame {
    uint32_t window = 0;   ///< 0 when the window has no place on the screen (gone, or no display)
    QPoint position;       ///< the frame's place on the screen
    QPoint clientPosition; ///< the framed window's place on the screen
    bool viewable = false; ///< the framed window and every ancestor are mapped, and it is not iconic
};

/// Where one window lies in the stacking order against another, both children of the root.
enum class StackedAgainst { DirectlyBelow, FurtherBelow, Above, Unknown };
