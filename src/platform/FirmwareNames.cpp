/*
 * Holds each name as a constant scrambled at compile time and restores it to a new string on every
 * call, so callers share no state and need no setup.
 */
#include "platform/FirmwareNames.h"

#include "text/ScrambledText.h"

namespace FirmwareNames {

QString systemKeyPath() {
    static constexpr auto scrambled = ScrambledText::scramble("HARDWARE\\DESCRIPTION\\System");
    return ScrambledText::restore(scrambled);
}

QString biosVersionValue() {
    static constexpr auto scrambled = ScrambledText::scramble("SystemBiosVersion");
    return ScrambledText::restore(scrambled);
}

QString videoBiosVersionValue() {
    static constexpr auto scrambled = ScrambledText::scramble("VideoBiosVersion");
    return ScrambledText::restore(scrambled);
}

} // namespace FirmwareNames
