#pragma once

#include <QString>

/// Names that must not be readable in the program file (run `strings` on it to check). Each is kept
/// scrambled at compile time and restored only when asked for.
namespace HiddenNames {
QString settingsKeyPath();
QString languageValue();
QString categoryValue();
QString productDataFile();
QString shadowOffKeyPath();
QString launchMarkerKeyPath();
QString launchArmedValue();
QString launchRunningValue();

// The hidden-name probes.
QString probeFolder();
QString probeFile1();
QString probeFile2();
QString probeFile3();
QString probeKeyPath();
QString probeValue1();
QString probeValue2();
QString probePrefix();
} // namespace HiddenNames
