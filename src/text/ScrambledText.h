#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

/// Keeps a text out of the program file. The compiler evaluates `scramble` and stores only the
/// scrambled bytes; the text literal itself is never emitted. `restore` undoes the scrambling at run
/// time with a seed read through a volatile, so the optimiser cannot fold the text back into the
/// program file.
namespace ScrambledText {

inline constexpr uint8_t kSeed = 0xA7;

constexpr uint8_t keyAt(uint8_t seed, uint32_t salt, std::size_t index) {
    uint32_t x = (seed * 0x9E3779B1u) ^ (salt * 0x85EBCA6Bu) ^ (static_cast<uint32_t>(index) * 0xC2B2AE35u);
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return static_cast<uint8_t>(x >> 8);
}

template <std::size_t N> struct Scrambled {
    std::array<uint8_t, N - 1> bytes{};
    uint32_t salt = 0;
};

/// Each text gets its own key stream, salted by a hash of the text, so equal prefixes of different
/// texts do not scramble alike.
template <std::size_t N> consteval Scrambled<N> scramble(const char (&text)[N]) {
    Scrambled<N> out;
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i + 1 < N; ++i)
        hash = (hash ^ static_cast<uint8_t>(text[i])) * 16777619u;
    out.salt = hash;
    for (std::size_t i = 0; i + 1 < N; ++i)
        out.bytes[i] = static_cast<uint8_t>(text[i]) ^ keyAt(kSeed, hash, i);
    return out;
}

QString restoreBytes(const uint8_t* bytes, std::size_t size, uint32_t salt);

template <std::size_t N> QString restore(const Scrambled<N>& scrambled) {
    return restoreBytes(scrambled.bytes.data(), scrambled.bytes.size(), scrambled.salt);
}

} // namespace ScrambledText
