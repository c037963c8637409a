#pragma once

#include <cstdint>
#include <ctime>

/// The display server's time stamps on this machine's monotonic clock.
namespace ServerTime {

/// The moment the server drew what a DAMAGE report tells of, in CLOCK_MONOTONIC seconds, from the report's
/// stamp: the X server stamps its reports with the milliseconds of the same monotonic clock, cut to 32
/// bits. A report is read later than it was made whenever its reader waited on the server meanwhile (for
/// a property or a shape it asked for), so the reading time would count that wait against the program
/// measured. A stamp that cannot be of this clock (a server on another machine) gives the reading time.
inline double DrawnAt(uint32_t stamp) {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    const double now = double(clock.tv_sec) + double(clock.tv_nsec) / 1e9;
    const auto nowMs = uint32_t(uint64_t(now * 1000));
    const auto age = int32_t(nowMs - stamp);
    return age >= 0 && age < 1000 ? now - double(age) / 1000 : now;
}

} // namespace ServerTime
