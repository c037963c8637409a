#include "platform/ProcessRunner.h"

#include "platform/FileSystem.h"
#include "platform/LogCategories.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Launch {
    QString program;
    QStringList arguments;
    /// A Windows program that will run as it is only if the system knows how (binfmt_misc), there
    /// being no wine on the PATH.
    bool windowsWithoutWine = false;
};

bool isWindowsExecutable(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

/// What to start for `words`: the program named by the first word, looked up in `workingDir` (never on
/// the PATH, as the menu always named its program by a path), with the rest as its arguments. Nothing
/// when there is no such file.
std::optional<Launch> resolveLaunch(const QStringList& words, const QString& workingDir) {
    if (words.isEmpty() || words.first().isEmpty())
        return std::nullopt;
    const QString path = FileSystem::resolve(QDir(workingDir).absoluteFilePath(words.first()));
    if (!QFileInfo(path).isFile())
        return std::nullopt;

    const QStringList arguments = words.mid(1);
    if (isWindowsExecutable(path)) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (!wine.isEmpty())
            return Launch{wine, QStringList{path} + arguments};
        return Launch{path, arguments, true};
    }
    return Launch{path, arguments};
}

/// Runs in the child between fork and exec. The menu started its program without handing down its own
/// handles; here that means no descriptor above the standard three survives the exec, so the child
/// cannot hold the menu's instance lock or files open. Only async-signal-safe calls are allowed here.
void markDescriptorsCloseOnExec() {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels before 5.11 know no CLOSE_RANGE_CLOEXEC: walk the descriptors one by one.
    rlimit limit{};
    rlim_t last = 4096;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        last = limit.rlim_cur < 65536 ? limit.rlim_cur : 65536;
    for (int fd = 3; fd < static_cast<int>(last); ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0)
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

} // namespace

ProcessRunner::Outcome ProcessRunner::runAndWait(const QString& commandLine, const QString& workingDir,
                                                 const std::function<void()>& onStarted) {
    const std::optional<Launch> launch = resolveLaunch(splitWindowsCommandLine(commandLine), workingDir);
    if (!launch) {
        qCInfo(lcLaunch) << "refused, no program to run in" << commandLine;
        return Outcome::Refused;
    }

    auto process = std::make_unique<QProcess>();
    process->setProgram(launch->program);
    process->setArguments(launch->arguments);
    process->setWorkingDirectory(workingDir);
    // The program's output goes where the menu's goes and its input is empty: an unread pipe would
    // stall a program that writes much or waits for input.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setChildProcessModifier(markDescriptorsCloseOnExec);
    process->start();
    // This waits only for the exec to succeed or fail, which the kernel decides at once.
    if (!process->waitForStarted(-1)) {
        qCInfo(lcLaunch) << "could not start" << launch->program << ":" << process->errorString();
        return launch->windowsWithoutWine ? Outcome::NeedsWine : Outcome::Refused;
    }

    QProcess* const running = process.get();
    QEventLoop loop;
    bool ended = false;
    const auto noteEnd = [&ended, &loop, running] {
        if (running->state() != QProcess::NotRunning)
            return;
        ended = true;
        loop.quit();
    };
    // The loop is the context of both connections, so they die with it and never reach this frame
    // after it has returned.
    QObject::connect(running, &QProcess::finished, &loop, noteEnd);
    QObject::connect(running, &QProcess::errorOccurred, &loop, noteEnd);

    if (onStarted)
        onStarted();
    // The program may have ended while `onStarted` ran events; then there is nothing left to wait for.
    if (!ended)
        loop.exec();

    if (!ended) {
        // Only the application leaving its event loops ends the wait early. Deleting a running QProcess
        // kills its program, and the program belongs to the user, so the object is let go instead and
        // tidies itself up should the events ever run again.
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
        process.release();
    }
    return Outcome::Ran;
}
