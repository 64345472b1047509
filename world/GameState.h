// The game's record: plain values, read and written directly by the rules and the replay dump.
#pragma once

#include <cstdint>

struct TGameState {
    std::int32_t BackgroundX[3]; // left x of the three background copies
    std::int32_t Score;          // recomputed from ScoreDigits by AddScore
    std::int32_t TargetScore;    // 200, 400, 2000 by stage
    std::int32_t ShipsSunk;
    std::int8_t ScoreDigits[5]; // units first
    std::int8_t Heading;        // +-1 level, +-2 climbing, +-3 diving; the sign is the facing
    std::int8_t Breakthroughs;
    std::int8_t Fuel; // may go below 0: the mission ends at the burn that empties the tank
    std::int8_t BackgroundIndex;
    std::uint8_t Stage;
    // Flags hold exactly 0 or 1 and are compared with 1 (or 0), never tested for non-zero.
    std::uint8_t GunFiring;
    std::uint8_t BombFalling;
    std::uint8_t RocketIntact;
    std::uint8_t Rocket2Intact;
    std::uint8_t UFOIntact;
    std::uint8_t HelikoIntact;
    std::uint8_t HelikoTurn; // 1: the helicopter attacks, 0: the raider
};
