#pragma once

#include "platform/RegistryTypes.h"

#include <QString>
#include <optional>

/// The part of the machine hive that Windows builds from the firmware at boot: the system key of the
/// hardware description with the BIOS and video BIOS version lists. Here it is made from the DMI
/// strings the kernel exports, read afresh at each query.
namespace RegistryFirmware {

bool keyExists(const QString& path);
std::optional<RegValue> query(const QString& path, const QString& name);

/// Points the view at another folder of DMI strings instead of /sys/class/dmi/id. Only tests call
/// it: the firmware of the machine that runs them is fixed, so this is the one way to show the view
/// the strings of, say, a virtual machine. An empty folder restores the kernel's.
void SetFirmwareInfoDir(const QString& dir);

} // namespace RegistryFirmware
