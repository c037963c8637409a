/*
 * Starts a thread away from its maker's processor by creating it with an affinity set that lacks
 * that processor; the thread then restores the full set itself. A heap-allocated Start carries the
 * work and that set across, and belongs to the new thread once creation succeeds. The starting
 * processor comes back through an atomic that both sides share. Destruction and move assignment
 * wait through join().
 */
#include "platform/SideThread.h"

#include <pthread.h>
#include <sched.h>

#include <cerrno>
#include <system_error>
#include <utility>

static_assert(sizeof(pthread_t) <= sizeof(unsigned long));

namespace {

struct Start {
    std::function<void()> work;
    /// The maker's processors, which the thread takes as its own once it runs.
    cpu_set_t allowed;
    bool widen = false;
    std::shared_ptr<std::atomic<int>> startedOn;
};

// Owns its argument, so the work and whatever it captured are destroyed before join() returns.
void* Run(void* argument) {
    const std::unique_ptr<Start> start(static_cast<Start*>(argument));
    // Recorded before the set is widened, since the thread may move from then on.
    start->startedOn->store(sched_getcpu());
    // Already running elsewhere: a wider set does not move it back.
    if (start->widen)
        sched_setaffinity(0, sizeof start->allowed, &start->allowed);
    start->work();
    return nullptr;
}

} // namespace

SideThread::SideThread(std::function<void()> work) {
    auto start = std::make_unique<Start>();
    start->work = std::move(work);
    start->startedOn = std::make_shared<std::atomic<int>>(-1);
    m_startedOn = start->startedOn;
    pthread_attr_t attributes;
    if (int error = pthread_attr_init(&attributes))
        throw std::system_error(error, std::generic_category(), "pthread_attr_init");
    CPU_ZERO(&start->allowed);
    const int here = sched_getcpu();
    // With processors 0, 2 and 3 allowed and the maker on 2, the thread gets 0 and 3; with only 2
    // allowed, the reduced set would be empty, so none is set.
    if (here >= 0 && here < CPU_SETSIZE &&
        sched_getaffinity(0, sizeof start->allowed, &start->allowed) == 0 &&
        CPU_ISSET(here, &start->allowed) && CPU_COUNT(&start->allowed) > 1) {
        cpu_set_t elsewhere = start->allowed;
        CPU_CLR(here, &elsewhere);
        if (pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0) {
            start->widen = true;
            m_awayFrom = here;
        }
    }
    pthread_t handle;
    int error = pthread_create(&handle, &attributes, Run, start.get());
    if (error == EINVAL && start->widen) {
        // The set changed under the maker (a processor taken off line): the system's own choice then.
        pthread_attr_destroy(&attributes);
        pthread_attr_init(&attributes);
        start->widen = false;
        m_awayFrom = -1;
        error = pthread_create(&handle, &attributes, Run, start.get());
    }
    pthread_attr_destroy(&attributes);
    if (error)
        throw std::system_error(error, std::generic_category(), "pthread_create");
    // Run frees the Start, perhaps already, so it must not be touched after a successful creation;
    // on failure the unique_ptr still frees it.
    start.release();
    m_handle = handle;
    m_started = true;
}

SideThread::~SideThread() {
    join();
}

// The source is left not started, so its destructor waits for nothing.
SideThread::SideThread(SideThread&& other) noexcept
    : m_handle(std::exchange(other.m_handle, 0))
    , m_started(std::exchange(other.m_started, false))
    , m_awayFrom(std::exchange(other.m_awayFrom, -1))
    , m_startedOn(std::move(other.m_startedOn)) {}

SideThread& SideThread::operator=(SideThread&& other) noexcept {
    if (this != &other) {
        join();
        m_handle = std::exchange(other.m_handle, 0);
        m_started = std::exchange(other.m_started, false);
        m_awayFrom = std::exchange(other.m_awayFrom, -1);
        m_startedOn = std::move(other.m_startedOn);
    }
    return *this;
}

// Still answers after join(), which keeps the shared atomic.
int SideThread::startedOn() const {
    return m_startedOn ? m_startedOn->load() : -1;
}

void SideThread::join() {
    if (!m_started)
        return;
    pthread_join(pthread_t(m_handle), nullptr);
    // A thread may be joined only once; clearing this makes later calls return at once.
    m_started = false;
}
