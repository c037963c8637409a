#pragma once

#include <functional>

/// The two shadow flags the start settles once for the whole run. `offKey` implies `off`.
struct ShadowFlags {
    bool off = false;
    bool offKey = false;
};

/// Decides whether the shadow is used. The switch alone sets `off`; the shadow-off key is always asked;
/// unless it exists, the hidden-name probe and then the virtual-machine probe run, and the first hit
/// stops the series. The probes run whether the switch was given or not.
ShadowFlags DecideShadow(bool noShadowSwitch, const std::function<bool()>& shadowOffKeyExists,
                         const std::function<bool()>& hiddenNameProbe,
                         const std::function<bool()>& vmPortProbe);
