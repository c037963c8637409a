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
/// The folder of `path`'s real path, links resolved, as the file system names it: bytes, which need not be
/// valid UTF-8 (a folder unpacked from an archive made on Windows may carry such a name, and text made of
/// it would name no folder at all). "/" for a file at the root.
QByteArray realFolderOf(const QString& path);
} // namespace FileSystem
