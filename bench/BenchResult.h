#pragma once

#include <cstdio>

/// One figure of a benchmark for bench/run's table: what was measured, the figure against its baseline,
/// the goal, and whether the goal was met. Printed beside the benchmark's own report, on a line that
/// begins with "RESULT".
inline void PrintResult(const char* measure, const char* figure, const char* goal, bool met) {
    std::printf("RESULT %s | %s | %s | %s\n", measure, figure, goal, met ? "met" : "MISSED");
    std::fflush(stdout);
}

/// `value` with `decimals` decimals and `unit` after it, for PrintResult.
struct Figure {
    char text[48];
    Figure(double value, int decimals, const char* unit) {
        std::snprintf(text, sizeof text, "%.*f%s", decimals, value, unit);
    }
    operator const char*() const { return text; }
};
