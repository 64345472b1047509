// The game's pseudo-random source: never seeded from the clock, so every game draws the same
// sequence from the start of the run.
#pragma once

#include <cstdint>

class TRandom {
public:
    // A whole number from 0 to n - 1.
    std::int32_t operator()(std::int32_t n) {
        Seed = Seed * 134775813u + 1u;
        return std::int32_t((std::uint64_t(Seed) * std::uint64_t(std::uint32_t(n))) >> 32);
    }

    std::uint32_t Seed = 0;
};
