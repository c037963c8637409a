#include "platform/Memory.h"

// Any header of the C library says which library it is.
#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

namespace {

// From Linux 5.14; named here for C libraries whose headers are older than the running kernel, which
// refuses what it does not know with EINVAL.
constexpr int PopulateRead = 22;
constexpr int PopulateWrite = 23;

} // namespace

void Memory::GiveBackFreed() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

void Memory::MapIn(const void* data, size_t size, bool forWriting) {
    if (!data || size == 0)
        return;
    // The call takes whole pages: from the page that holds the first byte.
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = uintptr_t(data) & ~(page - 1);
    const uintptr_t end = uintptr_t(data) + size;
    ::madvise(reinterpret_cast<void*>(first), end - first, forWriting ? PopulateWrite : PopulateRead);
}

void Memory::LetGoOfFilePages(const void* data, size_t size) {
    if (!data || size == 0)
        return;
    // Only pages wholly inside: a page shared with other data would be read again at once.
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + size) & ~(page - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}
