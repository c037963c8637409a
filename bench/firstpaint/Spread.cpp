/*
 * Sorts a set of measurements once and reads its extremes, quartiles and median from the sorted
 * order.
 */
#include "Spread.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// Needs sorted, non-empty input. Four values at q 0.25 give position 0.75, three quarters of the
// way from the first to the second. The clamp keeps `above` inside for a single value.
double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * double(sorted.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - double(below));
}

} // namespace

Spread::Spread(std::vector<double> values) {
    if (values.empty())
        throw std::logic_error("no measurements");
    std::sort(values.begin(), values.end());
    min = values.front();
    q1 = Quantile(values, 0.25);
    median = Quantile(values, 0.5);
    q3 = Quantile(values, 0.75);
    max = values.back();
}

std::string Spread::text(int decimals) const {
    char line[160];
    std::snprintf(line, sizeof line, "median %.*f (min %.*f, quartiles %.*f to %.*f, max %.*f)", decimals,
                  median, decimals, min, decimals, q1, decimals, q3, decimals, max);
    return line;
}
