/*
 * Runs Xvfb as a child and learns from a pipe which display it took, then points DISPLAY and the
 * platform choice at it. m_pid holds the child until the destructor ends it and waits for it; it
 * is -1 when Xvfb is absent or did not come up, and the environment is then left as it was.
 */
#include "platform/PrivateDisplay.h"

#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Reads the display number Xvfb writes to the pipe once it accepts clients; empty on failure.
QByteArray readDisplayNumber(int fd) {
    QByteArray number;
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The 10 seconds hold for each byte, not for the whole number.
        if (::poll(&ready, 1, 10000) <= 0)
            return {};
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return {};
        if (c == '\n')
            return number;
        number += c;
    }
}

} // namespace

PrivateDisplay::PrivateDisplay(Reach reach) {
    const QByteArray xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb")).toLocal8Bit();
    int pipeFds[2];
    if (xvfb.isEmpty() || ::pipe(pipeFds) != 0)
        return;
    const QByteArray writeFd = QByteArray::number(pipeFds[1]);

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(xvfb.constData(), "Xvfb", "-displayfd", writeFd.constData(), "-screen", "0", "640x480x24",
                reach == Reach::AlsoTcp ? "-listen" : "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return;
    }
    m_pid = pid;
    // This process has closed its write end, so if Xvfb cannot start or dies, the read meets the
    // end of the pipe at once instead of waiting out the timeout.
    const QByteArray number = readDisplayNumber(pipeFds[0]);
    ::close(pipeFds[0]);
    if (number.isEmpty()) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return;
    }
    qputenv("DISPLAY", ":" + number);
    qputenv("QT_QPA_PLATFORM", "xcb");
}

PrivateDisplay::~PrivateDisplay() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}
