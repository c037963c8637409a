#pragma once

#include <QString>

/// Files named by the menu live in the program folder, which may have been copied from Windows media
/// where names change case: the exact name wins, otherwise one case-insensitive match in the same folder.
namespace FileSystem {
/// The path to use for `name` (relative to the current directory or absolute): the exact name when it
/// exists, else the single entry of the folder that matches it ignoring case, else `name` unchanged.
QString resolve(const QString& name);
/// True for an existing regular file (a directory does not count), found as `resolve` finds it.
bool fileExists(const QString& name);
/// The system directory (stands in for GetSystemDirectory), without a trailing separator.
QString systemDirectory();
} // namespace FileSystem
