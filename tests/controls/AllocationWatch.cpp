/*
 * Replaces the global operator new and delete with malloc and free, and adds a size check that is
 * active while a watch lives. The watch object holds no data: it sets three atomics that
 * allocations on all threads read.
 */
#include "controls/AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<size_t> g_ceiling{0};
std::atomic<size_t> g_largest{0};

void* allocate(size_t size) {
    // The size is recorded before the ceiling is checked, so refused requests count too. With a
    // ceiling of 1000, requests of 400 and 1500 leave 1500 as the largest, and only the second is
    // refused.
    if (g_watching.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads `seen`, so a larger size stored by another thread is not
        // overwritten.
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
        if (size > g_ceiling.load(std::memory_order_relaxed))
            return nullptr;
    }
    // malloc(0) may return null, which would pass for a failure.
    return std::malloc(size ? size : 1);
}

void* allocateOrThrow(size_t size) {
    void* p = allocate(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

AllocationWatch::AllocationWatch(size_t ceiling) {
    g_ceiling.store(ceiling);
    g_largest.store(0);
    // Switched on last, once the ceiling and the cleared maximum are in place.
    g_watching.store(true);
}

AllocationWatch::~AllocationWatch() {
    g_watching.store(false);
}

size_t AllocationWatch::largestRequest() const {
    return g_largest.load();
}

// Every plain form is replaced together, so that each block is freed by the family that made it (the
// sanitizer reports a block made by one family and freed by another).
void* operator new(size_t size) {
    return allocateOrThrow(size);
}
void* operator new[](size_t size) {
    return allocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
