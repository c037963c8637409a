#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

void LowerCurrentThreadPriority() {
    // On Linux a thread has a nice value of its own: given a thread's id, setpriority changes that
    // thread alone. Failing changes nothing but the order, so the answer is not looked at.
    (void)setpriority(PRIO_PROCESS, id_t(gettid()), 19);
}
