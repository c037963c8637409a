/*
 * Prepares one shared memory segment on a side thread and lends it through a file-wide pointer to
 * the first object registered. Take and the destructor both join the thread before they read
 * m_segment, so the thread's writes need no lock.
 */
#include "platform/FirstFrameMemory.h"

#include "platform/Memory.h"

#include <unistd.h>

#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

FirstFrameMemory* g_ahead = nullptr;

} // namespace

FirstFrameMemory::FirstFrameMemory(size_t bytes)
    : m_bytes(bytes) {
    if (bytes == 0)
        return;
    m_thread = SideThread([this] {
        const int id = shmget(IPC_PRIVATE, m_bytes, IPC_CREAT | 0600);
        if (id < 0)
            return;
        void* address = shmat(id, nullptr, 0);
        // Must follow shmat: a segment marked with nothing attached is destroyed at once, which is
        // what happens here when shmat failed.
        shmctl(id, IPC_RMID, nullptr);
        if (address == reinterpret_cast<void*>(-1))
            return;
        Memory::MapIn(address, m_bytes, true);
        // Written, not only mapped in: the first write is what costs.
        const auto page = size_t(sysconf(_SC_PAGESIZE));
        auto* bytesAt = static_cast<volatile unsigned char*>(address);
        for (size_t offset = 0; offset < m_bytes; offset += page)
            bytesAt[offset] = 0;
        m_segment = {id, address};
    });
    if (!g_ahead)
        g_ahead = this;
}

FirstFrameMemory::~FirstFrameMemory() {
    if (m_thread.joinable())
        m_thread.join();
    if (!m_taken && !m_segment.isNull())
        shmdt(m_segment.address);
    if (g_ahead == this)
        g_ahead = nullptr;
}

FirstFrameMemory::Segment FirstFrameMemory::Take(size_t bytes) {
    if (!g_ahead || g_ahead->m_taken)
        return {};
    if (g_ahead->m_thread.joinable())
        g_ahead->m_thread.join();
    // A refusal for size leaves m_taken false, so a later, smaller frame can still have the
    // segment.
    if (g_ahead->m_segment.isNull() || bytes > g_ahead->m_bytes)
        return {};
    g_ahead->m_taken = true;
    return g_ahead->m_segment;
}
