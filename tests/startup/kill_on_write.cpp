// Kills a process the moment it begins a write of the settings, for the end-to-end scripts.
// Usage: kill_on_write FOLDER NAME PID COUNT
// Sends SIGKILL to PID as soon as the COUNTth temporary file of the hive NAME (".NAME." and six letters or
// digits) appears in FOLDER, that is while the write is under way, and exits with 0. Prints "watching"
// once it watches. Exits with 1 when PID ends by itself or no such write comes within 10 s.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

bool IsTemporaryOf(const char* entry, const std::string& name) {
    const std::string prefix = "." + name + ".";
    return std::strlen(entry) == prefix.size() + 6 && std::strncmp(entry, prefix.c_str(), prefix.size()) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const std::string name = argv[2];
    const pid_t pid = static_cast<pid_t>(std::atol(argv[3]));
    const int count = std::atoi(argv[4]);
    const int watch = inotify_init1(IN_CLOEXEC);
    if (pid <= 0 || count <= 0 || watch < 0 || inotify_add_watch(watch, argv[1], IN_CREATE) < 0)
        return 2;
    std::puts("watching");
    std::fflush(stdout);

    const time_t deadline = std::time(nullptr) + 10;
    int seen = 0;
    while (std::time(nullptr) < deadline) {
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return 1;
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(watch, buffer, sizeof buffer);
        for (char* p = buffer; n > 0 && p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            if (event->len > 0 && IsTemporaryOf(event->name, name) && ++seen == count) {
                kill(pid, SIGKILL);
                return 0;
            }
            p += sizeof(inotify_event) + event->len;
        }
    }
    return 1;
}
