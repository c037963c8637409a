#pragma once

#include "platform/Registry.h"
#include "platform/RegistryHive.h"

#include <QString>
#include <QtGlobal>
#include <functional>

/// Where the hives live on disk and how they are read and changed there. Readers never lock: every
/// change replaces the whole file by a rename, so a reader sees either the old or the new hive.
namespace RegistryHiveFile {

/// Larger files are not read; they count as damaged. A hive holds a handful of settings; the limit
/// keeps a file bloated on purpose from stalling every start (reading the largest takes about a
/// second), and a change that would grow the hive beyond it is refused.
inline constexpr qint64 kMaxHiveSize = 4 * 1024 * 1024;

/// `$XDG_CONFIG_HOME/tavimor/user.reg`, `~/.config` standing in for an unset or relative variable.
QString userHivePath();
/// `tavimor/machine.reg` in the first folder of `$XDG_CONFIG_DIRS` (default /etc/xdg) that holds one;
/// empty when none does.
QString machineHivePath();

enum class State {
    Missing,   ///< No file: an empty hive.
    Parsed,    ///< The file's keys and values.
    Damaged,   ///< Not a hive (or too large): read as empty, kept aside by the next change.
    Unreadable ///< Cannot be read (no rights, not a regular file): read as empty, never replaced.
};

struct Loaded {
    State state = State::Missing;
    RegistryHive hive;
};

Loaded load(const QString& path, RootKey root);

/// Whether a change could be written: the file (when present) and its folder (or the nearest
/// existing parent) are writable and nothing stands in the way of the folder.
bool canWrite(const QString& path);

/// Applies one change to the hive on disk without losing a concurrent one: takes an exclusive lock
/// beside the hive, re-reads it, lets `change` edit it (returning whether it changed anything), then
/// writes a temporary file in the same folder, flushes it, renames it over the hive and flushes the
/// folder. False when anything fails; the previous file then stays whole.
bool update(const QString& path, RootKey root, const std::function<bool(RegistryHive&)>& change);

} // namespace RegistryHiveFile
