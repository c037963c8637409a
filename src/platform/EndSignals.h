#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QSocketNotifier;

/// The requests to end that reach a desktop program as signals: SIGTERM (the session logging out, a
/// `kill`), SIGINT (Ctrl+C in the terminal it was started from) and SIGHUP (that terminal closed). Each
/// is handed on as a call on the thread that made the object, from its event loop, where the program
/// ends the way its close button ends it: the signal itself may come in the middle of anything. While
/// the object lives the signals no longer end the process by themselves; it puts their default back when
/// it ends. One object at a time.
class EndSignals final {
public:
    explicit EndSignals(std::function<void()> requested);
    ~EndSignals();
    Q_DISABLE_COPY_MOVE(EndSignals)

    /// False when the signals could not be taken over; they then keep their default action.
    bool Active() const { return m_notifier != nullptr; }

private:
    std::function<void()> m_requested;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
