// The window's whole-number scale factor, from the usable desktop and the player's setting.
#include "platform/sdl/Scale.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The factor is limited by whichever side fits fewer times, and is never below 1.
int LargestFitting(int width, int height, int minWidth, int minHeight) {
    return std::max(1, std::min(width / minWidth, height / minHeight));
}

} // namespace

int ChooseScale(int usableWidth, int usableHeight, const char* setting) {
    const int automatic = LargestFitting(usableWidth, usableHeight, 1024, 600);
    if (!setting) return automatic;
    int n = 0;
    const char* end = setting + std::strlen(setting);
    const auto [p, ec] = std::from_chars(setting, end, n);
    // Only a string that is wholly a number from 1 to 8 counts; for example, on 2560 x 1440 a
    // setting of "3" gives min(3, min(12, 2)) = 2.
    if (ec != std::errc() || p != end || n < 1 || n > 8) return automatic;
    return std::min(n, LargestFitting(usableWidth, usableHeight, 200, 600));
}
