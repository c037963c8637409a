/*
 * Fills the table at compile time; the largest product, 65025, shifts down to 254, so every entry
 * fits a byte.
 */
#include "shadow/AlphaMulTable.h"

namespace {

constexpr AlphaMulRows BuildAlphaMulTable() {
    AlphaMulRows table{};
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c)
            table[a][c] = uint8_t((a * c) >> 8);
    return table;
}

} // namespace

constexpr AlphaMulRows AlphaMulTable = BuildAlphaMulTable();
