/*
 * Defines the shared game record, value-initialised, and a random seed starting at zero.
 */
#include "world/GameState.h"
#include "world/Random.h"

TGameState GameState{};
std::uint32_t RandSeed = 0;
