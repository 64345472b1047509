// The window's scale factor: automatic from the usable desktop, or the player's setting.
#include <gtest/gtest.h>

#include "platform/sdl/window/Scale.h"

namespace {

// Each expected factor here is the smaller of width / 1024 and height / 600, rounded down and at
// least 1: for 3840 x 2160 that is min(3.75, 3.6), so 3.
TEST(Scale, TheLargestWholeFactorKeepingTheGameAtLeast1024By600) {
    struct Case {
        int width, height;
        int expected;
    };
    const Case cases[] = {
        {800, 600, 1},                                     // smaller than the least: never below 1
        {1280, 1024, 1}, {1920, 1080, 1}, {1920, 1040, 1}, // a task bar takes a few rows
        {2048, 1199, 1},                                   // one row short of twice 600
        {2048, 1200, 2}, {2560, 1440, 2}, {2560, 1400, 2}, {3840, 2160, 3},
        {3840, 2100, 3}, {5120, 2880, 4}, {7680, 4320, 7}, // 7680 / 1024 = 7.5
        {3000, 1000, 1},                                   // the height decides
    };
    // A null setting leaves the choice automatic.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(c.width, c.height, nullptr), c.expected)
            << c.width << " x " << c.height;
}

// A valid setting is capped at the automatic factor, so it can only lower it. Anything not from 1
// to 8 falls back to the automatic factor, as "0", "9", "" and "2x" do on 3840 x 2160.
TEST(Scale, TheSettingOverridesWithinWhatTheWindowNeeds) {
    struct Case {
        int width, height;
        const char* setting;
        int expected;
    };
    const Case cases[] = {
        {3840, 2160, "1", 1},    {3840, 2160, "2", 2},  {1920, 1200, "2", 2},
        {3840, 2160, "8", 3}, // lowered: 3840 x 2160 at 4 leaves only 540 rows
        {1920, 1080, "2", 1}, // 540 rows would not hold the window
        {3840, 2160, "0", 3},    {3840, 2160, "9", 3},  {3840, 2160, "", 3},
        {3840, 2160, "2x", 3},   {3840, 2160, " 2", 3}, {3840, 2160, "-1", 3},
        {3840, 2160, "auto", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseScale(c.width, c.height, c.setting), c.expected)
            << c.width << " x " << c.height << " with '" << c.setting << "'";
}

// Each setting that is ignored gets a notice naming its reason. A setting that is used, even when
// it is capped like "8", gets none.
TEST(Scale, AnIgnoredSettingIsToldInOneLineWithItsReason) {
    struct Case {
        const char* setting;
        const char* reason; // nullptr: used, nothing to tell
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {"1", nullptr},
        {"8", nullptr},
        {"0", "not from 1 to 8"},
        {"-1", "not from 1 to 8"},
        {"9", "not from 1 to 8"},
        {"99999999999999999999", "not from 1 to 8"},
        {"", "empty"},
        {"abc", "not a whole number"},
        {"2.5", "not a whole number"},
        {" 2", "not a whole number"},
        {"2\nx", "not a whole number"},
    };
    // The program and variable names passed in become the notice's prefix, which the last check
    // below expects.
    for (const Case& c : cases) {
        const std::string notice = IgnoredScaleNotice("vantorel", "VANTOREL_SCALE", c.setting);
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        if (!c.reason) {
            EXPECT_EQ(notice, "");
            continue;
        }
        // rfind with position 0 only matches at the start, so it checks that the notice begins
        // with "vantorel: VANTOREL_SCALE=".
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_EQ(notice.find('\n'), std::string::npos) << "more than one line: " << notice;
        EXPECT_EQ(notice.rfind("vantorel: VANTOREL_SCALE=", 0), 0u) << notice;
    }
}

} // namespace
