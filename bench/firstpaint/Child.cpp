/*
 * Runs one program as a child process and reads its figures from the kernel. The constructor
 * spawns it and opens a pidfd, which the liveness check polls; CPU time and resident memory are
 * looked up by pid while the child lives. end() must come last, since it reaps the process and
 * gives up the pid the other readings need.
 */
#include "Child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

namespace {

std::string Describe(int status) {
    if (WIFEXITED(status))
        return "exited with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("was killed by ") + strsignal(WTERMSIG(status));
    return "stopped";
}

} // namespace

Child::Child(const std::string& program)
    : m_program(program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    m_startedAt = MonotonicSeconds();
    // posix_spawn returns the error number itself, so the message is made from the result and not
    // from errno.
    const int failed = posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed)
        throw std::runtime_error(program + " could not be started: " + std::strerror(failed));
    // Called directly: the C library's declaration of pidfd_open is not usable from C++ here.
    m_pidFd = int(syscall(SYS_pidfd_open, m_pid, 0));
    // A constructor that throws gets no destructor call, so the child is killed and reaped here.
    // errno is saved first because kill and waitpid may overwrite it.
    if (m_pidFd < 0) {
        const int error = errno;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(error));
    }
}

// After end() m_pid is -1 and must not reach kill, where -1 addresses every process the user may
// signal.
Child::~Child() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_pidFd >= 0)
        close(m_pidFd);
}

void Child::checkAlive() const {
    // A pidfd turns readable when its process ends. The zero timeout makes this a check and not a
    // wait.
    pollfd ended{m_pidFd, POLLIN, 0};
    if (poll(&ended, 1, 0) <= 0)
        return;
    int status = 0;
    waitpid(m_pid, &status, WNOHANG);
    throw std::runtime_error(m_program + " " + Describe(status) + " while it was being measured");
}

double Child::cpuSeconds() const {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(m_pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        throw std::runtime_error(m_program + ": its CPU time cannot be read");
    return double(used.tv_sec) + double(used.tv_nsec) / 1e9;
}

Child::Resident Child::resident() const {
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    const std::pair<const char*, long Resident::*> fields[] = {{"VmRSS:", &Resident::total},
                                                               {"RssAnon:", &Resident::anonymous},
                                                               {"RssFile:", &Resident::fileBacked},
                                                               {"RssShmem:", &Resident::shared}};
    Resident resident;
    int found = 0;
    std::string line;
    while (std::getline(status, line))
        for (const auto& [name, field] : fields)
            if (line.rfind(name, 0) == 0) {
                // stol skips the blanks and stops at the unit: "VmRSS:   20480 kB" gives 20480.
                resident.*field = std::stol(line.substr(std::strlen(name)));
                ++found;
            }
    if (found != int(std::size(fields)))
        throw std::runtime_error(m_program + ": its resident memory cannot be read");
    return resident;
}

Child::Ended Child::end() {
    checkAlive();
    kill(m_pid, SIGTERM);
    int status = 0;
    rusage usage{};
    const pid_t reaped = wait4(m_pid, &status, 0, &usage);
    // Cleared before either throw below, so the destructor does not signal a pid that has been
    // reaped.
    m_pid = -1;
    if (reaped < 0)
        throw std::runtime_error(m_program + ": wait4 failed");
    // Ended by the signal, or, where the program takes it as a request to close, in order with 0.
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
    const bool closed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!killed && !closed)
        throw std::runtime_error(m_program + " " + Describe(status) + " when it was told to end");
    return {usage.ru_maxrss};
}
