// What a recorded session (--record) needs of the game: its tick count, and the lines that end
// the script, which a replay of it must find true.
#pragma once

#include <cstdint>
#include <string>

// How many times the main window's frame timer has fired; 0 before the window exists.
std::uint64_t FrameTimerTicks();

// `expect` lines for the tick count, the score, the fuel, the stage and every actor's position,
// by the names a replay dump gives them.
std::string ClosingExpectations();
