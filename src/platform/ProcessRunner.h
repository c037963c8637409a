#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// Starts a program the way CreateProcessW did for the menu: the command line split by the Windows
/// rules, the first word the program (a path relative to the working folder; the PATH is not searched),
/// normal priority, the caller's environment. A Windows executable runs through wine when wine is
/// on PATH.
class ProcessRunner {
public:
    enum class Outcome {
        Ran,       ///< The program started and has ended.
        Refused,   ///< The program is missing or the system refused to start it.
        NeedsWine, ///< A Windows program that could not start because no wine is installed.
    };

    /// Splits a command line by the rules of CommandLineToArgvW. The first word is the program name and
    /// knows no escapes: it runs up to the next blank, or, when it opens with a quote, up to the next
    /// quote. In the other words quotes group blanks, "" inside quotes is a literal quote, and
    /// backslashes count only before a quote: 2n of them give n and the quote groups, 2n+1 give n and a
    /// literal quote.
    static QStringList splitWindowsCommandLine(const QString& commandLine);

    /// Starts the program in `workingDir` and waits until it ends, however long that takes. The wait runs
    /// an event loop, so timers, painting and other handlers go on meanwhile and may run nested inside
    /// this call. `onStarted` runs once the program has started, before the wait. A start that fails
    /// returns at once, without calling `onStarted`. Should the application leave its event loops while the
    /// program runs, the call returns Ran and the program is left running on its own.
    static Outcome runAndWait(const QString& commandLine, const QString& workingDir,
                              const std::function<void()>& onStarted = {});
};
