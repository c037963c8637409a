#pragma once

#include <QString>

/// The names under which the system describes its firmware: the key of the hardware description and its
/// BIOS and video BIOS version lists. The firmware view of the machine hive answers under them and the
/// virtual-machine probes ask for them, so both take them from here. They stay out of the program file.
namespace FirmwareNames {
QString systemKeyPath();
QString biosVersionValue();
QString videoBiosVersionValue();
} // namespace FirmwareNames
