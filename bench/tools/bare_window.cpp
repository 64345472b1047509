// A bare GL window that shows a changing 1272 x 480 picture every 10 ms: what the game's window is
// measured against by window_cost.sh.
#include "platform/sdl/bench/BareFrame.h"

int main() {
    return RunBareWindow(1272, 480);
}
