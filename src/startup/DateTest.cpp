/*
 * Compares a year with one parsed from text, keeping no state.
 */
#include "startup/DateTest.h"

#include <cstdint>

bool DateTestPasses(const QString& releaseYear, int currentYear) {
    bool isNumber = false;
    int year = releaseYear.toInt(&isNumber, 10);
    // A failed toInt leaves 0, which every current year would pass.
    if (!isNumber)
        year = DefaultReleaseYear;
    return static_cast<uint16_t>(currentYear) >= static_cast<uint16_t>(year);
}
