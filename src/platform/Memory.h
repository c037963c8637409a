#pragma once

/// The process's heap as the system sees it.
namespace Memory {

/// Hands the heap's free pages back to the system. The C library keeps what a large text freed for later
/// use, so without this a closed 1 MB notice would leave the menu tens of megabytes larger for the rest of
/// its run. Costs a few milliseconds; for after large frees, not for every one.
void GiveBackFreed();

} // namespace Memory
