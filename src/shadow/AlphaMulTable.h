#pragma once

#include <array>
#include <cstdint>

/// The premultiplication table of the layered window: entry [a][c] is (a × c) shr 8, a division by 256
/// and not by 255, so [255][255] is 254 and [255][c] is one step darker than c wherever c is not 0. The
/// table is made by the compiler, so it exists, read-only, before the program's first instruction runs.
using AlphaMulRows = std::array<std::array<uint8_t, 256>, 256>;
extern const AlphaMulRows AlphaMulTable;
