#pragma once

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <memory>

/// A thread for work done beside the calling thread while it goes on, as the start's warm-ups are. The
/// system places a new thread on the processor of the thread that made it, where it takes that processor
/// over: on some virtual machines the maker then waits milliseconds for a processor of its own, though
/// others are idle. This one starts on another of the processors the maker may use, where it has any
/// other, and may then go wherever the maker may.
class SideThread final {
public:
    SideThread() = default;
    /// Starts `work`; throws std::system_error where the system makes no thread, as std::thread does.
    explicit SideThread(std::function<void()> work);
    /// Waits for the work.
    ~SideThread();
    SideThread(SideThread&& other) noexcept;
    /// Waits for the work this one held first.
    SideThread& operator=(SideThread&& other) noexcept;
    Q_DISABLE_COPY(SideThread)

    bool joinable() const { return m_started; }
    /// Waits for the work; after it, joinable() is false.
    void join();
    /// The processor the maker ran on as the thread was made, which the thread did not start on; -1
    /// where the thread was left to the system (no other processor to take).
    int startedAwayFrom() const { return m_awayFrom; }
    /// The processor the thread began on, before it may go elsewhere; -1 until it has begun.
    int startedOn() const;

private:
    unsigned long m_handle = 0;
    bool m_started = false;
    int m_awayFrom = -1;
    std::shared_ptr<std::atomic<int>> m_startedOn;
};
