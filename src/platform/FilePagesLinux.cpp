/*
 * Walks the process's own memory map until it meets the mapping that holds the first byte, and
 * settles the answer from that one line. The path named there is opened anew and compared by
 * device, inode and length before its descriptor goes to the caller. The other ways out return
 * nothing and leave no descriptor open.
 */
#include "platform/FilePages.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

std::optional<FilePages> FindFilePages(const void* data, size_t size) {
    const auto begin = reinterpret_cast<uintptr_t>(data);
    if (!data || size == 0 || begin + size < begin)
        return std::nullopt;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return std::nullopt;
    std::optional<FilePages> found;
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps)) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        char permissions[5] = {};
        uint64_t offset = 0;
        unsigned major = 0;
        unsigned minor = 0;
        uint64_t inode = 0;
        int pathAt = 0;
        // The %n is not counted, so seven means that all fields before the path were read; a line
        // without a path gets past this and stops at the test for '/'.
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %4s %" SCNx64 " %x:%x %" SCNu64 " %n", &start, &end,
                        permissions, &offset, &major, &minor, &inode, &pathAt) < 7)
            continue;
        if (begin < start || begin >= end)
            continue;
        // Only pages nobody writes: what the server reads must be what the program reads.
        char* path = line + pathAt;
        path[std::strcspn(path, "\n")] = '\0';
        if (begin + size > end || inode == 0 || path[0] != '/' || permissions[1] != '-' ||
            permissions[3] != 'p')
            break;
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        struct stat file {};
        if (descriptor < 0)
            break;
        // A path may name another file by now (the program updated while it runs, " (deleted)" added).
        if (::fstat(descriptor, &file) != 0 || file.st_ino != inode || ::major(file.st_dev) != major ||
            ::minor(file.st_dev) != minor || uint64_t(file.st_size) < offset + (begin - start) + size) {
            ::close(descriptor);
            break;
        }
        // For a mapping that starts at 0x7000 with file offset 0x2000, data at 0x7100 lies at
        // 0x2100 in the file.
        found = FilePages{descriptor, offset + (begin - start), uint64_t(file.st_size)};
        break;
    }
    std::fclose(maps);
    return found;
}
