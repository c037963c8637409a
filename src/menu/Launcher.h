#pragma once

#include <QString>
#include <cstdint>

/// The training program, started from the program folder.
constexpr char TrainingProgramFile[] = "QUELM32.EXE";

/// The command line the training program is started with: its file name, then, after two blanks, " /BY"
/// for Belarusian (language 1) and " /BC" for category BC (category 2), in that order. With neither
/// switch it is the file name alone.
QString TrainingCommandLine(uint8_t language, uint8_t category);

/// The launch marker: a per-user key that the training program's own installation may create. The
/// menu never creates it; when it holds an armed value that is true, the menu disarms it and sets the
/// running value for as long as the training program runs.
enum class MarkerState { Armed, Disarmed, Absent };

/// Armed: the key opens and the armed value is a REG_DWORD other than 0. Disarmed: it is 0. Absent:
/// no key, no armed value, or a value that is not a REG_DWORD.
MarkerState ReadMarkerState();

/// Reads the marker; when it is armed, sets the armed value to 0 and the running value to 1, and
/// remembers that this launch found it armed. Registry failures are silent.
void MarkLaunchStarted();

/// When the last `MarkLaunchStarted` found the marker armed, sets the armed value to 1 again and
/// deletes the running value, whether or not the launch went well; otherwise writes nothing. Registry
/// failures are silent.
void MarkLaunchEnded();
