#include "startup/ShadowDecision.h"

ShadowFlags DecideShadow(bool noShadowSwitch, const std::function<bool()>& shadowOffKeyExists,
                         const std::function<bool()>& hiddenNameProbe,
                         const std::function<bool()>& vmPortProbe) {
    ShadowFlags flags;
    flags.off = noShadowSwitch;
    flags.offKey = shadowOffKeyExists();
    if (flags.offKey || hiddenNameProbe() || vmPortProbe())
        flags.off = true;
    return flags;
}
