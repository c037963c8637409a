#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

/// Which window the pointer is over, as the window system sees it at this moment: the one the menu's
/// controls would have asked the system for before lighting up.
namespace PointerWindow {

/// True when the pointer lies over `window` itself, false when it lies over another window (one lying
/// on top of it, or none of ours); nothing when the window system cannot say, and the caller then goes by
/// the enter and leave events the toolkit has delivered so far.
std::optional<bool> IsOver(const QWidget* window);

} // namespace PointerWindow
