#pragma once

#include "platform/RegistryHive.h"
#include "platform/RegistryTypes.h"

#include <QString>
#include <QtGlobal>
#include <functional>

/// Where the hives live on disk and how they are read and changed there. Readers never lock: every
/// change replaces the whole file by a rename, so a reader sees either the old or the new hive. A hive
/// that is a symbolic link (dotfile managers link it into their own folder) is changed where the link
/// leads, and the link stays.
namespace RegistryHiveFile {

/// Larger files are not read; they count as damaged. A hive holds a handful of settings; the limit
/// keeps a file bloated on purpose from stalling every start (reading the largest takes about a tenth
/// of a second, once per start), and a change that would grow the hive beyond it is refused.
inline constexpr qint64 kMaxHiveSize = 4 * 1024 * 1024;

/// Damaged hives are kept aside as `<name>.bad-<UTC time>` beside the file; the newest this many stay.
inline constexpr int kKeptDamagedCopies = 5;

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

/// The hive in the file. A start asks the store many times; the file is read and parsed once and the
/// result reused for as long as the file is the same one (device and inode), of the same size and with
/// the same modification and change times. Changes made through `update` keep that copy current.
Loaded load(const QString& path, RootKey root);

/// Whether a change could be written: the file (when present) and its folder (or the nearest
/// existing parent) are writable and nothing stands in the way of the folder.
bool canWrite(const QString& path);

/// Applies one change to the hive on disk without losing a concurrent one: takes an exclusive lock
/// beside the hive, re-reads it, lets `change` edit it (returning whether it changed anything), then
/// writes a temporary file in the folder of the file (of the link's target for a link), flushes it,
/// renames it over the file and flushes the folder. Temporary files that writers killed before their
/// rename left behind are removed first: the lock shows that no live writer owns one. A damaged file
/// is kept aside under a name of its own. False when anything fails; the previous file then stays
/// whole.
bool update(const QString& path, RootKey root, const std::function<bool(RegistryHive&)>& change);

} // namespace RegistryHiveFile
