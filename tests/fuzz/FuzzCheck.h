#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the run on a broken rule, so that the fuzzer keeps the input and the replay fails. Works the same
/// in every build type, unlike assert.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
