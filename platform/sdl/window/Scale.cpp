// The window's whole-number scale factor, from the usable desktop and the player's setting.
#include "platform/sdl/window/Scale.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// Whole-factor fit, never below 1. For 2560 x 1440 against 1024 x 600, min(2, 2) gives 2; 800 x
// 600 gives min(0, 1) = 0, raised to 1.
int LargestFitting(int width, int height, int minWidth, int minHeight) {
    return std::max(1, std::min(width / minWidth, height / minHeight));
}

} // namespace

std::string ScaleSettingProblem(const char* setting) {
    if (!setting) return {};
    if (!*setting) return "it is empty";
    int n = 0;
    const char* end = setting + std::strlen(setting);
    // from_chars must consume the whole text, so "3x", " 3" and "+3" fail. An out-of-range run of
    // digits is let through and reported as outside 1 to 8.
    const auto [p, ec] = std::from_chars(setting, end, n);
    if (p != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return "it is not a whole number";
    if (ec != std::errc() || n < 1 || n > 8) return "it is not from 1 to 8";
    return {};
}

std::string IgnoredScaleNotice(const std::string& program, const std::string& variable,
                               const char* setting) {
    const std::string problem = ScaleSettingProblem(setting);
    if (problem.empty()) return {};
    // One line whatever the setting holds: control characters shown as '?', a long value cut.
    std::string shown;
    for (const char* c = setting; *c && shown.size() < 40; ++c)
        shown += (unsigned char)*c < 0x20 || *c == 0x7f ? '?' : *c;
    // Each character maps to exactly one shown character, so a longer source means the value was
    // cut.
    if (std::strlen(setting) > shown.size()) shown += "...";
    return program + ": " + variable + "=\"" + shown + "\" ignored (" + problem +
           "); the scale follows the screen";
}

int ChooseScale(int usableWidth, int usableHeight, const char* setting) {
    const int automatic = LargestFitting(usableWidth, usableHeight, 1024, 600);
    if (!setting || !ScaleSettingProblem(setting).empty()) return automatic;
    // atoi is used only once the setting is known to be a whole number from 1 to 8.
    const int n = std::atoi(setting);
    // For 3840 x 2160 with setting 8, min(19, 3) caps the scale at 3.
    return std::min(n, LargestFitting(usableWidth, usableHeight, 200, 600));
}
