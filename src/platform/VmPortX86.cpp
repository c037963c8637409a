#include "platform/VmPort.h"

#include <csetjmp>
#include <csignal>
#include <cstdint>

namespace VmPort {

namespace {

constexpr uint32_t kMagic = 0x564D5868; // "VMXh"
constexpr uint32_t kGetVersion = 10;
constexpr uint32_t kPort = 0x5658; // "VX"

thread_local sigjmp_buf t_resume;
thread_local volatile sig_atomic_t t_armed = 0;
struct sigaction g_previousSegv;
struct sigaction g_previousIll;

void onFault(int signal, siginfo_t* info, void* context) {
    if (t_armed) {
        t_armed = 0;
        siglongjmp(t_resume, 1);
    }
    // A fault of some other code on another thread while the query runs: hand it to whoever handled
    // it before, as if we had never been here.
    const struct sigaction& previous = signal == SIGSEGV ? g_previousSegv : g_previousIll;
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction) {
        previous.sa_sigaction(signal, info, context);
        return;
    }
    if (previous.sa_handler != SIG_IGN && previous.sa_handler != SIG_DFL && previous.sa_handler) {
        previous.sa_handler(signal);
        return;
    }
    ::sigaction(signal, &previous, nullptr);
}

/// Kept out of line so that the registers the query clobbers do not disturb the caller.
[[gnu::noinline]] uint32_t query() {
    uint32_t eax = kMagic;
    uint32_t ebx = 0;
    uint32_t ecx = kGetVersion;
    uint32_t edx = kPort;
    asm volatile("inl %%dx, %%eax" : "+a"(eax), "+b"(ebx), "+c"(ecx), "+d"(edx) : : "memory");
    return ebx;
}

} // namespace

bool backdoorAnswers() {
    struct sigaction handler {};
    handler.sa_sigaction = onFault;
    handler.sa_flags = SA_SIGINFO;
    sigemptyset(&handler.sa_mask);
    if (::sigaction(SIGSEGV, &handler, &g_previousSegv) != 0)
        return false;
    if (::sigaction(SIGILL, &handler, &g_previousIll) != 0) {
        ::sigaction(SIGSEGV, &g_previousSegv, nullptr);
        return false;
    }

    volatile bool answered = false;
    if (sigsetjmp(t_resume, 1) == 0) {
        t_armed = 1;
        answered = query() == kMagic;
        t_armed = 0;
    }

    ::sigaction(SIGILL, &g_previousIll, nullptr);
    ::sigaction(SIGSEGV, &g_previousSegv, nullptr);
    return answered;
}

} // namespace VmPort
