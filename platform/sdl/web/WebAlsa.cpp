// The page plays its sound through the browser's audio: there is no ALSA to quiet, and nothing to
// load it with.
#include <string_view>

#include "platform/sdl/devices/AlsaQuiet.h"

bool IsMissingCardComplaint(std::string_view) {
    return false;
}

void QuietAlsaMissingCard() {}
