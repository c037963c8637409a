#include "platform/FileSystem.h"
#include "platform/HttpHelper.h"
#include "platform/HttpTransfer.h"

#include <QString>
#include <cerrno>
#include <chrono>
#include <curl/curl.h> // libcurl's numbers for the reasons; nothing of the library is used here
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

/// While no output comes, `abandoned` is asked this often.
constexpr int kPollMs = 1000;
/// The transfer program keeps the time limits itself; this long past the whole transfer's limit it is
/// killed all the same, should it ever hang where libcurl's limits do not reach.
constexpr long kGraceSeconds = 5;
/// Only the end of the error output is kept: the report is its last line.
constexpr qsizetype kMaxReportSize = 4096;
/// Output is read in blocks of this size.
constexpr qsizetype kReadSize = 64 * 1024;

std::mutex helperMutex;
QByteArray helperProgram; ///< Guarded by `helperMutex`; empty: beside the running program.

QByteArray ProgramBeside() {
    // The kernel's link to the running program, resolved: an installed menu is started through a link in
    // bin/.
    static const QByteArray path =
        FileSystem::realFolderOf(QStringLiteral("/proc/self/exe")) + '/' + HttpHelper::kProgramName;
    return path;
}

QByteArray HelperProgram() {
    {
        const std::lock_guard lock(helperMutex);
        if (!helperProgram.isEmpty())
            return helperProgram;
    }
    return ProgramBeside();
}

/// A descriptor, closed at the end of its scope.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }

    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

/// A pipe closed on exec whose ends are not among the standard three: the menu may have been started with
/// them closed, and an end numbered 1 or 2 would be overwritten in the child by the other pipe.
bool OpenPipe(Descriptor& readEnd, Descriptor& writeEnd) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    for (int& end : ends) {
        if (end > STDERR_FILENO)
            continue;
        const int moved = ::fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(end);
        end = moved;
    }
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    return readEnd.get() >= 0 && writeEnd.get() >= 0;
}

/// The started transfer program: killed, if it still runs, and reaped at the end of its scope, so that no
/// return leaves it behind.
class Child {
public:
    explicit Child(pid_t pid)
        : m_pid(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    /// True once it has ended, with its wait status in `status`, which stays empty when someone else has
    /// reaped it; either way there is nothing left to kill.
    bool Ended(std::optional<int>& status) {
        int waitStatus = 0;
        pid_t result;
        while ((result = ::waitpid(m_pid, &waitStatus, WNOHANG)) < 0 && errno == EINTR) {
        }
        if (result == 0)
            return false;
        if (result > 0)
            status = waitStatus;
        m_pid = -1;
        return true;
    }

private:
    pid_t m_pid;
};

/// Starts `program` with `arguments`, its output and error output going to `out` and `err`, its input
/// empty, no other descriptor of the menu handed down, the signals as a new program expects them, and the
/// environment (http_proxy, no_proxy...) as the menu has it. Returns 0 or the reason it could not start.
int Spawn(const std::vector<QByteArray>& arguments, int out, int err, pid_t& pid) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (int error = ::posix_spawn_file_actions_init(&actions))
        return error;
    if (int error = ::posix_spawnattr_init(&attributes)) {
        ::posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGPIPE, SIGCHLD, SIGHUP, SIGINT, SIGQUIT, SIGTERM})
        sigaddset(&defaults, signal);
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);

    int error = ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!error)
        error = ::posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    if (!error)
        error = ::posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    if (!error)
        error = ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!error)
        error = ::posix_spawnattr_setsigmask(&attributes, &none);
    if (!error)
        error = ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    if (!error)
        error = ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    if (!error)
        error = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return error;
}

HttpAnswer Failure(const QString& error, int code) {
    HttpAnswer answer;
    answer.error = error;
    answer.errorCode = code;
    return answer;
}

enum class Read { More, End, Failed };

/// Reads what is there; `Failed` leaves the reason in errno.
Read ReadSome(int fd, QByteArray& into) {
    char block[kReadSize];
    ssize_t count;
    while ((count = ::read(fd, block, sizeof block)) < 0 && errno == EINTR) {
    }
    if (count < 0)
        return errno == EAGAIN ? Read::More : Read::Failed;
    if (count == 0)
        return Read::End;
    into.append(block, qsizetype(count));
    return Read::More;
}

/// The answer from how the program ended, its output and its error output. The output is the body only
/// when the program says the transfer ended normally.
HttpAnswer Outcome(std::optional<int> waitStatus, QByteArray body, QByteArray report) {
    if (!waitStatus)
        return Failure(QStringLiteral("the transfer program's end was not seen"), CURLE_FAILED_INIT);
    const int status = *waitStatus;
    if (WIFSIGNALED(status))
        return Failure(QStringLiteral("the transfer program was ended by signal %1").arg(WTERMSIG(status)),
                       CURLE_FAILED_INIT);
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    HttpAnswer answer;
    switch (exitStatus) {
    case HttpHelper::Done:
        answer.body = std::move(body);
        return answer;
    case HttpHelper::Failed:
    case HttpHelper::TooLarge:
    case HttpHelper::TimedOut:
        // Whatever output a failed transfer left is not the answer, however whole it looks.
        break;
    default:
        return Failure(QStringLiteral("the transfer program ended with status %1").arg(exitStatus),
                       CURLE_FAILED_INIT);
    }
    answer.tooLarge = exitStatus == HttpHelper::TooLarge;
    answer.timedOut = exitStatus == HttpHelper::TimedOut;
    while (report.endsWith('\n'))
        report.chop(1);
    const QByteArray line = report.mid(report.lastIndexOf('\n') + 1);
    const qsizetype space = line.indexOf(' ');
    bool numbered = false;
    const int code = space > 0 ? line.left(space).toInt(&numbered) : 0;
    if (numbered && space + 1 < line.size()) {
        answer.error = QString::fromUtf8(line.mid(space + 1));
        answer.errorCode = code;
    } else {
        answer.error = QStringLiteral("the transfer program ended early without saying why");
        answer.errorCode = CURLE_FAILED_INIT;
    }
    return answer;
}

} // namespace

void HttpTransfer::SetHelperProgram(const QByteArray& path) {
    const std::lock_guard lock(helperMutex);
    helperProgram = path;
}

HttpAnswer HttpTransfer::Get(const QByteArray& url, const std::function<bool()>& abandoned,
                             const Limits& limits) {
    const QByteArray program = HelperProgram();
    if (program.isEmpty())
        return Failure(QStringLiteral("the transfer program was not found"), CURLE_FAILED_INIT);
    Descriptor outRead, outWrite, errRead, errWrite;
    if (!OpenPipe(outRead, outWrite) || !OpenPipe(errRead, errWrite))
        return Failure(QStringLiteral("no pipe to the transfer program: %1").arg(qt_error_string(errno)),
                       CURLE_FAILED_INIT);
    const std::vector<QByteArray> arguments{program,
                                            url,
                                            QByteArray::number(qint64(limits.connectSeconds)),
                                            QByteArray::number(qint64(limits.slowBytesPerSecond)),
                                            QByteArray::number(qint64(limits.slowSeconds)),
                                            QByteArray::number(qint64(limits.totalSeconds)),
                                            QByteArray::number(qint64(::getpid()))};
    pid_t pid = 0;
    const int spawnError = Spawn(arguments, outWrite.get(), errWrite.get(), pid);
    // Only the child's copies stay open: its end closes the pipes.
    outWrite.reset();
    errWrite.reset();
    if (spawnError != 0)
        return Failure(QStringLiteral("the transfer program %1 could not start: %2")
                           .arg(QString::fromLocal8Bit(program), qt_error_string(spawnError)),
                       CURLE_FAILED_INIT);
    Child child(pid);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        limits.totalSeconds > 0 ? Clock::now() + std::chrono::seconds(limits.totalSeconds + kGraceSeconds)
                                : Clock::time_point::max();
    const auto abandonedAnswer = [] {
        return Failure(QStringLiteral("the request was abandoned"), CURLE_ABORTED_BY_CALLBACK);
    };
    const auto lateAnswer = [] {
        HttpAnswer answer =
            Failure(QStringLiteral("the transfer program did not end in time"), CURLE_OPERATION_TIMEDOUT);
        answer.timedOut = true;
        return answer;
    };

    QByteArray body, report;
    bool outOpen = true, errOpen = true;
    while (outOpen || errOpen) {
        if (abandoned())
            return abandonedAnswer();
        if (Clock::now() >= deadline)
            return lateAnswer();
        // A negative descriptor is skipped by poll.
        pollfd fds[2] = {{outOpen ? outRead.get() : -1, POLLIN, 0},
                         {errOpen ? errRead.get() : -1, POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) < 0) {
            if (errno == EINTR)
                continue;
            return Failure(
                QStringLiteral("waiting for the transfer program failed: %1").arg(qt_error_string(errno)),
                CURLE_FAILED_INIT);
        }
        if (fds[0].revents != 0) {
            const Read read = ReadSome(outRead.get(), body);
            // A body that could not be read to its end is as incomplete as one the server cut short.
            if (read == Read::Failed) {
                const QString reason = qt_error_string(errno);
                return Failure(QStringLiteral("reading the transfer program's output failed: %1").arg(reason),
                               CURLE_READ_ERROR);
            }
            outOpen = read == Read::More;
        }
        if (fds[1].revents != 0)
            errOpen = ReadSome(errRead.get(), report) == Read::More;
        if (body.size() > kMaxBodySize) {
            // The program keeps to the same limit; one that does not is stopped here, not read on.
            HttpAnswer answer = Failure(
                QStringLiteral("the transfer program sent more than the largest body"), CURLE_WRITE_ERROR);
            answer.tooLarge = true;
            return answer;
        }
        if (report.size() > 2 * kMaxReportSize)
            report = report.right(kMaxReportSize);
    }
    // Both outputs are closed: the program is ending, or has ended.
    std::optional<int> status;
    while (!child.Ended(status)) {
        if (abandoned())
            return abandonedAnswer();
        if (Clock::now() >= deadline)
            return lateAnswer();
        ::poll(nullptr, 0, 10);
    }
    return Outcome(status, std::move(body), std::move(report));
}
