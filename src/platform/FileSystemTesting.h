#pragma once

#include <QString>

namespace FileSystem {
/// Makes `systemDirectory` answer `dir` instead of /usr (empty restores it). Only tests call it:
/// the files that the probes look for in the system directory cannot be put into /usr by a test.
void SetSystemDirectoryForTests(const QString& dir);
} // namespace FileSystem
