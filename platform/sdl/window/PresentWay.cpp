#include "platform/sdl/window/PresentWay.h"

#include <cstring>
#include <initializer_list>

bool SoftwareRenderer(const char* renderer) {
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

PresentWay ChoosePresentWay(const char* setting, const char* renderer, int width, int height) {
    if (setting && std::strcmp(setting, "gl") == 0) return PresentWay::kGl;
    if (setting && std::strcmp(setting, "surface") == 0) return PresentWay::kSurface;
    // Up to 1920 x 1200 a software GL keeps the game's pace by itself; above, shading the
    // enlarged play every frame costs it more than a tick.
    constexpr long kLargeArea = 1920L * 1200L;
    const bool large = long(width) * long(height) > kLargeArea;
    return large && SoftwareRenderer(renderer) ? PresentWay::kSurface : PresentWay::kGl;
}
