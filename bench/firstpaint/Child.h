#pragma once

#include <string>
#include <sys/types.h>

/// A program started whole (fork and exec) for one measurement, with the moment of its start. It must
/// stay alive until end() ends it; ending on its own, or not starting at all, is a failure the benchmark
/// reports instead of a figure. A child still alive when the object goes is killed and reaped.
class Child {
public:
    /// Starts `program` with no arguments, in the current folder and environment.
    explicit Child(const std::string& program);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    /// CLOCK_MONOTONIC seconds taken just before the fork.
    double startedAt() const { return m_startedAt; }
    /// Readable once the process has ended: for waiting on it beside the display connection.
    int exitFd() const { return m_pidFd; }
    /// Throws when the process has ended on its own.
    void checkAlive() const;
    /// The CPU seconds of all its threads so far, those that have ended included.
    double cpuSeconds() const;
    /// Its resident memory now, in KiB: the whole, and the parts of it the system counts apart.
    struct Resident {
        long total = 0;
        long anonymous = 0; ///< The process's own pages (its heap, stacks, pictures it decoded).
        long fileBacked =
            0;           ///< Pages of files it maps (programs, libraries, fonts), shared with the page cache.
        long shared = 0; ///< Shared memory (the toolkit's window buffers the X server reads).
    };
    Resident resident() const;

    struct Ended {
        long peakKiB; ///< The largest resident set the process ever had.
    };
    /// Ends the process (SIGTERM) and reaps it; throws when it had ended before or ended otherwise.
    Ended end();

private:
    std::string m_program;
    pid_t m_pid = -1;
    int m_pidFd = -1;
    double m_startedAt = 0;
};

/// CLOCK_MONOTONIC in seconds.
double MonotonicSeconds();
