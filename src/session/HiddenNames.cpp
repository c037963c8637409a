#include "session/HiddenNames.h"

#include "platform/FirmwareNames.h"
#include "text/ScrambledText.h"

// Each name is scrambled where it is defined; the plain text exists only in this source file.
#define TAVIMOR_HIDDEN_NAME(function, text)                                                                  \
    QString function() {                                                                                     \
        static constexpr auto scrambled = ScrambledText::scramble(text);                                     \
        return ScrambledText::restore(scrambled);                                                            \
    }

namespace HiddenNames {

TAVIMOR_HIDDEN_NAME(settingsKeyPath, "Software\\Velquor\\Dravelon\\Tavimor")
TAVIMOR_HIDDEN_NAME(languageValue, "InterfaceLanguage")
TAVIMOR_HIDDEN_NAME(categoryValue, "ExamCategory")
TAVIMOR_HIDDEN_NAME(productDataFile, "Dravelon.dat")
TAVIMOR_HIDDEN_NAME(shadowOffKeyPath, "Software\\Velquor\\Dravelon\\NoShadow")
TAVIMOR_HIDDEN_NAME(launchMarkerKeyPath, "Software\\Velquor\\Dravelon\\Launch")
TAVIMOR_HIDDEN_NAME(launchArmedValue, "LaunchArmed")
TAVIMOR_HIDDEN_NAME(launchRunningValue, "LaunchRunning")

// A VirtualBox guest on Linux: the guest additions put their service and the shared-folder mount
// helper in /usr/sbin and the desktop client in /usr/bin; the firmware names the product
// "VirtualBox" (its vendor string is "innotek GmbH", so the Windows prefix "VBOX" would not hit).
TAVIMOR_HIDDEN_NAME(probeFolder, "sbin/")
TAVIMOR_HIDDEN_NAME(probeFile1, "VBoxService")
TAVIMOR_HIDDEN_NAME(probeFile2, "mount.vboxsf")
TAVIMOR_HIDDEN_NAME(probeFile3, "bin/VBoxClient")
TAVIMOR_HIDDEN_NAME(probePrefix, "VIRTUALBOX")

// The firmware names are the system's own; the machine hive's firmware view answers under the same ones.
QString probeKeyPath() {
    return FirmwareNames::systemKeyPath();
}

QString probeValue1() {
    return FirmwareNames::biosVersionValue();
}

QString probeValue2() {
    return FirmwareNames::videoBiosVersionValue();
}

} // namespace HiddenNames

#undef TAVIMOR_HIDDEN_NAME
