#pragma once

#include "platform/RegistryHive.h"
#include "platform/RegistryTypes.h"

#include <QByteArray>
#include <QString>
#include <optional>

/// The text form of a hive: UTF-8 in the syntax of a registry editor export. The first line is the
/// header, then one section per key, `[HKEY_CURRENT_USER\path]`, holding lines such as
/// `"Name"=dword:00000001`, `"Name"="text"` (with `\\` and `\"` escapes), `"Name"=hex(7):41,00,...`
/// (long byte lists continue on the next line after a trailing `\`), `"Name"=hex:..` for binary data,
/// and `@=` for a key's default value. Reading also takes what the registry editors write: UTF-16LE
/// after a byte order mark, a UTF-8 byte order mark, the older "REGEDIT4" form in 8-bit text, CRLF
/// line ends, blank lines, comment lines starting with `;` and dwords of fewer than eight digits.
/// A key deeper than RegistryHive::kMaxDepth makes the text no hive.
namespace RegistryHiveFormat {

inline constexpr char kHeader[] = "Windows Registry Editor Version 5.00";
/// The header of the older export form, whose text and strings in byte lists are code page 1251.
inline constexpr char kHeader4[] = "REGEDIT4";

/// The hive in `text`, or nothing when the text is not a hive of `root` in this form.
std::optional<RegistryHive> parse(const QByteArray& text, RootKey root);
/// The text that `parse` reads back into an equal hive.
QByteArray write(const RegistryHive& hive, RootKey root);

/// False for names the text form cannot hold: control characters, unpaired surrogates.
bool canWriteName(const QString& name);

} // namespace RegistryHiveFormat
