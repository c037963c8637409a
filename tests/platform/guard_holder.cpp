// Takes the instance guard for the caption given as its argument and says so on its first output
// line: "held" (then keeps it until killed or until its input ends) or "busy" (then ends at once).
#include "platform/InstanceGuard.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    InstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    if (!guard.acquire()) {
        std::puts("busy");
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
