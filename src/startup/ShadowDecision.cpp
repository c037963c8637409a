/*
 * Combines the command-line switch with four questions passed in as callables, so the rules stay
 * apart from how each answer is found.
 */
#include "startup/ShadowDecision.h"

ShadowFlags DecideShadow(bool noShadowSwitch, const std::function<bool()>& shadowOffKeyExists,
                         const std::function<bool()>& hiddenNameProbe,
                         const std::function<bool()>& vmPortProbe,
                         const std::function<bool()>& desktopShowsShadow) {
    ShadowFlags flags;
    // From here on `off` can only be raised, never cleared.
    flags.off = noShadowSwitch;
    flags.offKey = shadowOffKeyExists();
    if (flags.offKey || hiddenNameProbe() || vmPortProbe() || !desktopShowsShadow())
        flags.off = true;
    return flags;
}
