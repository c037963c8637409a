/*
 * Turns a signal into a byte in a non-blocking pipe and reads it back from the event loop, because
 * a handler may interrupt any code and may call very little. The constructor publishes the write
 * end before it installs the handler, and the destructor restores the default actions before it
 * withdraws and closes the pipe. The notifier also marks that the signals were taken over.
 */
#include "platform/EndSignals.h"

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Taken[] = {SIGTERM, SIGINT, SIGHUP};

/// The write end of the object's pipe, for the handler; -1 while no object lives.
std::atomic<int> writeEnd{-1};

extern "C" void OnEndSignal(int) {
    // The interrupted code may be about to read errno, which the write can change.
    const int saved = errno;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        // A full pipe already holds a request: this one may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

EndSignals::EndSignals(std::function<void()> requested)
    : m_requested(std::move(requested)) {
    if (writeEnd.load() >= 0 || ::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    writeEnd = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : Taken)
        sigaction(signal, &action, nullptr);
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char bytes[16];
        // The pipe is emptied before the call, so three signals waiting together make one call.
        while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
        }
        if (m_requested)
            m_requested();
    });
}

EndSignals::~EndSignals() {
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : Taken)
        sigaction(signal, &action, nullptr);
    writeEnd = -1;
    m_notifier.reset();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}
