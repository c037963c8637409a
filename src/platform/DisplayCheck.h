#pragma once

#include <QString>

/// Whether the windows can be shown at all. The toolkit's X11 platform ends the process with an abort
/// when it cannot open its display, after one line the user may never see, so the program asks first
/// and ends in order with a message of its own.
namespace DisplayCheck {

/// Why no display can be opened for the platform the toolkit will pick (`QT_QPA_PLATFORM`, X11 when
/// unset), as one line for the user; empty when the display opens, or when another platform is picked,
/// which reports its own failures.
QString openProblem();

} // namespace DisplayCheck
