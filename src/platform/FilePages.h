#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

/// Where bytes the program maps from a file lie in that file, so that another process (the display's
/// server) may be handed the file to read them itself instead of being sent a copy.
struct FilePages {
    int descriptor = -1; ///< The file, open for reading; the taker closes it.
    uint64_t offset = 0; ///< Of the bytes, from the start of the file.
    uint64_t fileSize = 0;
};

/// The file that the `size` bytes at `data` are mapped from, read-only and private to this process (as
/// the program's own file is), opened anew and checked to be the very file mapped; nothing when the bytes
/// are not mapped from one file in one piece, or the file has been replaced since.
std::optional<FilePages> FindFilePages(const void* data, size_t size);
