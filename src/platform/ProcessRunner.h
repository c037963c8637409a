#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

/// Starts a program the way CreateProcessW did for the menu: the command line split by the Windows
/// rules, the first word the program (a path relative to the working folder; the PATH is not searched),
/// normal priority, the caller's environment. A Windows executable runs through wine when wine is
/// on PATH.
class ProcessRunner {
public:
    /// Splits a command line by the rules of CommandLineToArgvW.
    static QStringList splitWindowsCommandLine(const QString& commandLine);

    /// Starts the program and waits until it ends. While waiting, the caller's event loop runs: it is
    /// woken at least every `sliceMs` and `onSlice` runs then (timers and painting go on all along).
    /// There is no limit on the wait. Returns false when the system refused to start the program.
    static bool runAndWait(const QString& commandLine, const QString& workingDir,
                           const std::function<void()>& onStarted = {}, int sliceMs = 200);
};
