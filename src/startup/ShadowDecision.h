#pragma once

#include <functional>

/// The two shadow flags the start settles once for the whole run. `offKey` implies `off`.
struct ShadowFlags {
    bool off = false;
    bool offKey = false;
};

/// Decides whether the shadow is used. The switch alone sets `off`; the shadow-off key is always asked;
/// unless it exists, the hidden-name probe, the virtual-machine probe and then the desktop are asked,
/// and the first hit stops the series. The probes run whether the switch was given or not.
///
/// The desktop is the last reason: a translucent window shows black wherever it is not opaque unless a
/// compositing manager runs, and a session that does not let a window place itself (Wayland) cannot
/// keep the shadow behind the menu. `desktopShowsShadow` is false in either case.
ShadowFlags DecideShadow(bool noShadowSwitch, const std::function<bool()>& shadowOffKeyExists,
                         const std::function<bool()>& hiddenNameProbe,
                         const std::function<bool()>& vmPortProbe,
                         const std::function<bool()>& desktopShowsShadow);
