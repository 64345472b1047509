// The program-wide pseudo-random source: never seeded from the clock, so every run draws the
// same sequence.
#pragma once

#include <cstdint>

extern std::uint32_t RandSeed; // 0 when the program starts

// A whole number from 0 to n - 1.
inline std::int32_t Random(std::int32_t n) {
    RandSeed = RandSeed * 134775813u + 1u;
    return std::int32_t((std::uint64_t(RandSeed) * std::uint64_t(std::uint32_t(n))) >> 32);
}
