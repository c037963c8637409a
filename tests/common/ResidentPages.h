#pragma once

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <span>
#include <unistd.h>

/// How many pages of `bytes` are in this process's memory now: mapped in its page tables, not merely
/// held by the system's cache of the file they come from. -1 when the system does not say.
inline int ResidentPages(std::span<const uint8_t> bytes) {
    QFile pagemap(QStringLiteral("/proc/self/pagemap"));
    if (bytes.empty() || !pagemap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = uintptr_t(bytes.data()) / page;
    const uintptr_t last = (uintptr_t(bytes.data()) + bytes.size() - 1) / page;
    int resident = 0;
    for (uintptr_t number = first; number <= last; ++number) {
        uint64_t entry = 0;
        if (!pagemap.seek(qint64(number * sizeof entry)) ||
            pagemap.read(reinterpret_cast<char*>(&entry), sizeof entry) != qint64(sizeof entry))
            return -1;
        // The top bit: the page is present.
        resident += int(entry >> 63);
    }
    return resident;
}

/// The part of `bytes` that fills whole pages, without the pages it shares with other data at its ends.
inline std::span<const uint8_t> WholePages(std::span<const uint8_t> bytes) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (uintptr_t(bytes.data()) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(bytes.data()) + bytes.size()) & ~(page - 1);
    if (end <= begin)
        return {};
    return bytes.subspan(begin - uintptr_t(bytes.data()), end - begin);
}
