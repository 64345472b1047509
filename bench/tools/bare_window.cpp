// A bare GL window that shows a changing 1272 x 480 picture every 10 ms: what the game's window is
// measured against by window_cost.sh. With --timedemo it is the yardstick beside a timedemo
// (bench/timedemo.sh): FRAMES frames of a WIDTH x HEIGHT picture enlarged SCALE times, as fast as
// they show, and one JSON line.
//   bare_window [--timedemo FRAMES WIDTH HEIGHT SCALE]
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/bench/BareFrame.h"

int main(int argc, char** argv) {
    if (argc == 1) return RunBareWindow(1272, 480);
    if (argc == 6 && std::strcmp(argv[1], "--timedemo") == 0) {
        const int frames = std::atoi(argv[2]), width = std::atoi(argv[3]);
        const int height = std::atoi(argv[4]), scale = std::atoi(argv[5]);
        if (frames > 0 && width > 0 && height > 0 && scale > 0)
            return RunBareTimedemo(width, height, scale, frames);
    }
    std::cerr << "usage: bare_window [--timedemo FRAMES WIDTH HEIGHT SCALE]\n";
    return 2;
}
