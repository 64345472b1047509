// When a hint shows and where its tooltip goes: the delay counted from the pointer's arrival on
// the control, a press hiding it until the pointer moves again, and the place below the pointer
// and the control, inside the window.
#include <gtest/gtest.h>

#include "platform/toolkit/Components.h"
#include "platform/toolkit/Hints.h"

namespace {

TEST(HintTracker, ShowsAfterTheDelayOnOneControlAndWaitsAgainOnTheNext) {
    TControl a("A", nullptr), b("B", nullptr);
    THintTracker t;
    t.Update(&a, true, false, 1000);
    EXPECT_EQ(t.Shown(1000), nullptr);
    EXPECT_EQ(t.DueIn(1000), 500);
    t.Update(&a, true, false, 1300); // moving on the same control does not restart the delay
    EXPECT_EQ(t.DueIn(1300), 200);
    EXPECT_EQ(t.Shown(1499), nullptr);
    EXPECT_EQ(t.Shown(1500), &a);
    EXPECT_EQ(t.DueIn(1500), 0);
    t.Update(&b, true, false, 1600);
    EXPECT_EQ(t.Shown(1600), nullptr);
    EXPECT_EQ(t.Shown(2100), &b);
    t.Update(nullptr, true, false, 2200);
    EXPECT_EQ(t.Shown(5000), nullptr);
    EXPECT_EQ(t.DueIn(5000), -1);
}

TEST(HintTracker, APressHidesTheHintUntilThePointerMovesAgain) {
    TControl a("A", nullptr);
    THintTracker t;
    t.Update(&a, true, false, 0);
    ASSERT_EQ(t.Shown(600), &a);
    t.Update(&a, false, true, 600);
    EXPECT_EQ(t.Shown(5000), nullptr);
    EXPECT_EQ(t.DueIn(5000), -1); // nothing to wake for
    t.Update(&a, false, false, 5000);
    EXPECT_EQ(t.Shown(5000), nullptr);
    t.Update(&a, true, false, 5100); // the delay starts again from the move
    EXPECT_EQ(t.Shown(5599), nullptr);
    EXPECT_EQ(t.Shown(5600), &a);
}

TEST(HintTracker, CountsAcrossTheClocksWrap) {
    TControl a("A", nullptr);
    THintTracker t;
    t.Update(&a, true, false, 0xFFFFFF00u);
    EXPECT_EQ(t.DueIn(0xFFFFFF00u + 100), 400);
    EXPECT_EQ(t.Shown(0x100), &a); // 512 ms later, past the wrap
}

TEST(PlaceHint, BelowThePointerAndTheControlInsideTheWindow) {
    const THintRect area{0, 0, 800, 600};
    struct Case {
        const char* what;
        float px, py;
        THintRect control;
        float x, y; // expected corner of a 60 x 18 tip
    } cases[] = {
        {"under the arrow, below the control", 75, 520, {62, 508, 114, 533}, 75, 540},
        {"a pointer at the control's top still hangs it below the control",
         330,
         506,
         {313, 505, 360, 530},
         330,
         532},
        {"moved left at the window's right edge", 780, 100, {760, 90, 800, 110}, 740, 120},
        {"above the control when the window ends below it",
         100,
         590,
         {80, 580, 120, 598},
         100,
         560},
    };
    for (const Case& c : cases) {
        float x = -1, y = -1;
        PlaceHint(c.px, c.py, 20, c.control, 60, 18, area, x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
        // Never over the control itself, nor over anything beside it in its row.
        EXPECT_TRUE(y >= c.control.Y1 || y + 18 <= c.control.Y0) << c.what;
        EXPECT_TRUE(x >= area.X0 && x + 60 <= area.X1 && y >= area.Y0 && y + 18 <= area.Y1)
            << c.what;
    }
}

} // namespace
