#pragma once

#include <string>
#include <vector>

/// The middle and the spread of a set of measurements: least, quartiles (linear between neighbours),
/// median and greatest.
struct Spread {
    double min = 0, q1 = 0, median = 0, q3 = 0, max = 0;

    explicit Spread(std::vector<double> values);
    /// "median M (min A, quartiles B to C, max D)", each with `decimals` places.
    std::string text(int decimals) const;
};
