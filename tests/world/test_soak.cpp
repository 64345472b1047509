// A long run with random input through every stage: nothing breaks, and the game's own bounds
// hold on every tick.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/GameFixture.h"

namespace {

class SoakTest : public GameFixture {
protected:
    // CheckBounds uses ASSERT, so a broken bound returns from this helper only, not from the test;
    // the caller checks HasFatalFailure after every call to stop the run and report the tick.
    void CheckBounds() {
        const TGameState& g = TheGame().State;
        const int W = Form1->OuterWidth();
        ASSERT_GT(TheGame().MySprite->X, -150);
        ASSERT_LE(TheGame().MySprite->X, W);
        ASSERT_GT(TheGame().MySprite->Y, -10);
        ASSERT_LT(TheGame().MySprite->Y, 395);
        ASSERT_LE(g.Fuel, 100);
        ASSERT_GE(g.Breakthroughs, 0);
        ASSERT_NE(g.Heading, 0);
        // These flags are uint8_t and are meant to hold only 0 or 1, so any value above 1 shows a
        // flag written with something other than a plain on or off.
        for (std::uint8_t flag : {g.GunFiring, g.BombFalling, g.RocketIntact, g.Rocket2Intact,
                                  g.UFOIntact, g.HelikoIntact, g.HelikoTurn})
            ASSERT_LE(flag, 1);
        for (std::int8_t d : g.ScoreDigits)
            ASSERT_TRUE(d >= 0 && d <= 9);
        ASSERT_GE(g.Stage, 1);
        ASSERT_LE(g.Stage, 3);
        // The casts put three differently typed sprite pointers into one initializer list of base
        // pointers, so a single loop can check them all.
        for (TImageSprite* s : {static_cast<TImageSprite*>(TheGame().SpriteRocket),
                                static_cast<TImageSprite*>(TheGame().SpriteUFO),
                                static_cast<TImageSprite*>(TheGame().SpriteHeliko)})
            if (s->FrameLooped) {
                ASSERT_TRUE(s->FramePos >= 0 && s->FramePos < s->FrameCount);
            }
    }
};

TEST_F(SoakTest, RandomPlayThroughEveryStageKeepsTheGameInBounds) {
    // A fixed seed makes every run press the same keys at the same ticks, so a failing tick can be
    // replayed.
    std::mt19937 rng(20261213); // the test's own dice; the game's random source is untouched
    const std::uint8_t keys[] = {37, 38, 39, 40, 'Z', 'X'};
    int missions = 0;
    for (int tick = 0; tick < 12000; ++tick) {
        // Every 40 ticks each of the six keys (the arrows 37 to 40, then Z and X) is rolled again
        // and held with a chance of one in three.
        if (tick % 40 == 0)
            for (std::uint8_t k : keys)
                platform.Keys[k] = (rng() % 3 == 0) ? 0x80 : 0;
        // At ticks 1500, 4500, 7500 and 10500 a random stage is started from the menu, so all
        // three stages are played during the run.
        if (tick % 3000 == 1500) {
            const int stage = int(rng() % 3);
            if (stage == 0) Form1->MenuOptionLevel1Click();
            if (stage == 1) Form1->MenuOptionLevel2Click();
            if (stage == 2) Form1->MenuOptionLevel3Click();
        }
        // The end dialog is dismissed before the next tick, so play goes on; each dismissal counts
        // one finished mission.
        if (OKRightDlg->Visible) {
            ++missions;
            OKRightDlg->BitBtn2Click();
        }
        Tick();
        CheckBounds();
        if (HasFatalFailure()) {
            ADD_FAILURE() << "at tick " << tick;
            return;
        }
    }
    EXPECT_TRUE(platform.Errors.empty());
    EXPECT_GT(missions, 0); // the dice did end missions along the way
}

} // namespace
