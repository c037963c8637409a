#pragma once

#include <QString>

/// The release year a missing or damaged year text stands for.
inline constexpr int DefaultReleaseYear = 2019;

/// The system date test: passes when `currentYear` is not earlier than the release year. The release
/// year is `releaseYear` read as a decimal number, or DefaultReleaseYear when it is empty or no number.
/// Both years are compared as unsigned 16-bit numbers, as the program always has.
bool DateTestPasses(const QString& releaseYear, int currentYear);
