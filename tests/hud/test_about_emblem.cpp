// The About box's emblem run: frames 1 to 44 copied from the strip, and a frame counter set to
// any int (it is a plain global) copies only rows that lie inside the strip.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/GameFixture.h"

namespace {

class EmblemTest : public GameFixture {
protected:
    // The strip's frame the box shows, or -1 when it shows none of them.
    int ShownFrame() const { return AboutBox->ShownFrame(); }
};

TEST_F(EmblemTest, EveryCounterValueShowsAFrameOfTheStripOrNothingNew) {
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    constexpr int kMin = std::numeric_limits<std::int32_t>::min();
    struct {
        std::int32_t Before;
        std::int32_t After; // the counter after one timer step
        int Shown;          // the strip frame shown then (-1: none yet)
        bool Running;
    } const cases[] = {
        {0, 1, 1, true},      {20, 21, 21, true},   {43, 0, 44, false}, // the last frame
        {44, 0, -1, false},   {-5, -4, -1, true},   {-1, 0, 0, true},   {kMin, kMin + 1, -1, true},
        {kMax, 0, -1, false}, {1000, 0, -1, false},
    };
    for (const auto& c : cases) {
        AboutBox->FormActivate(); // a fresh run: a blank target
        AboutBox->EmblemFrame = c.Before;
        AboutBox->Timer1Timer();
        EXPECT_EQ(AboutBox->EmblemFrame, c.After) << c.Before;
        EXPECT_EQ(AboutBox->Timer1.Enabled(), c.Running) << c.Before;
        EXPECT_EQ(ShownFrame(), c.Shown) << c.Before;
    }
}

} // namespace
