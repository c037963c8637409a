#pragma once

#include <cstddef>

/// The process's memory as the system sees it.
namespace Memory {

/// Hands the heap's free pages back to the system. The C library keeps what a large text freed for later
/// use, so without this a closed 1 MB notice would leave the menu tens of megabytes larger for the rest of
/// its run. Costs a few milliseconds; for after large frees, not for every one.
void GiveBackFreed();

/// Has the system map in the pages of `size` bytes at `data` at once, for reading (or writing), where a
/// first touch of each page would cost a fault apiece: one call instead of hundreds for the pictures a
/// first frame is drawn from and into. Does nothing where the system cannot.
void MapIn(const void* data, size_t size, bool forWriting = false);

/// Lets the pages wholly inside the `size` bytes at `data` leave the process's memory, for read-only data
/// the program maps from its own file: read again, they come back from the file. For a large picture
/// read once at the start, which would otherwise count in the program's memory for the rest of its run.
void LetGoOfFilePages(const void* data, size_t size);

} // namespace Memory
