#include "platform/Memory.h"

// Any header of the C library says which library it is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void Memory::GiveBackFreed() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
