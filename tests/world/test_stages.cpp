// Stage set-up and new game: what every stage start puts in place, what each stage sets apart,
// what is carried over, and the stage commands of the menu.
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace {

class StageTest : public GameFixture {
protected:
    // Leaves the game in the middle of a mission: everything a stage start must put back.
    void Scramble() {
        // Every value set here differs from what a stage start sets. ShipsSunk 7 and the base at
        // 123,45 also mark what a stage start may keep.
        TGameState& g = TheGame().State;
        g.Fuel = 13, g.Breakthroughs = 4, g.Heading = -3, g.HelikoTurn = 0;
        g.GunFiring = g.BombFalling = 1;
        g.RocketIntact = g.Rocket2Intact = g.UFOIntact = g.HelikoIntact = 0;
        g.ShipsSunk = 7;
        Form1->Label1.Caption = "7";
        TheGame().MySprite->X = 500, TheGame().MySprite->Y = 300, TheGame().MySprite->FrameBase = 2;
        TheGame().SpriteRocket->FramePos = 2.5, TheGame().SpriteRocket->FrameBase = 3,
        TheGame().SpriteRocket->FrameCount = 5;
        TheGame().SpriteRocket->FrameLooped = false;
        TheGame().SpriteBaza->X = 123, TheGame().SpriteBaza->Y = 45;
        TheGame().SpriteAmuEnemy->Visible = true;
        Form1->Image3.Visible = true;
        Form1->Gauge1.SetProgress(13);
        Form1->DXTimer1.SetEnabled(false);
        Form1->MenuGamePause.Enabled = false, Form1->MenuGamePlay.Enabled = true;
        Form1->ToolButton2.Enabled = false, Form1->ToolButton1.Enabled = true;
    }
};

// Scramble runs before each stage, so every stage must do the whole reset itself and cannot rely
// on the stage before it.
TEST_F(StageTest, EveryStageStartsFromTheSameOpeningPosition) {
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        Scramble();
        TheGame().StartStage(std::uint8_t(stage));
        const TGameState& g = TheGame().State;
        EXPECT_EQ(g.Fuel, 100);
        EXPECT_EQ(g.Breakthroughs, 0);
        EXPECT_EQ(g.Heading, 1);
        EXPECT_EQ(g.HelikoTurn, 1);
        EXPECT_EQ(g.GunFiring + g.BombFalling, 0);
        // With each flag 0 or 1, a sum of 4 means all four craft are intact again.
        EXPECT_EQ(g.RocketIntact + g.Rocket2Intact + g.UFOIntact + g.HelikoIntact, 4);
        EXPECT_EQ(TheGame().MySprite->X, 10);
        EXPECT_EQ(TheGame().MySprite->Y, 20);
        EXPECT_EQ(TheGame().MySprite->FrameBase, 4);
        EXPECT_EQ(TheGame().SpriteAmu->Y, 62);
        EXPECT_EQ(TheGame().SpriteAmu2->Y, 62);
        EXPECT_EQ(TheGame().SpriteRocket->X, 1280);
        EXPECT_EQ(TheGame().SpriteRocket->Y, 240);
        EXPECT_EQ(TheGame().SpriteRocket2->Y, 320);
        EXPECT_EQ(TheGame().SpriteRocket->FramePos, 0);
        EXPECT_EQ(TheGame().SpriteRocket->FrameBase, 0);
        EXPECT_TRUE(TheGame().SpriteRocket->FrameLooped);
        EXPECT_EQ(TheGame().SpriteRocket->FrameCount, 3);
        EXPECT_EQ(TheGame().SpriteUFO->X, 1480);
        EXPECT_EQ(TheGame().SpriteUFO->Y, 341);
        EXPECT_EQ(TheGame().SpriteHeliko->X, 1480);
        EXPECT_EQ(TheGame().SpriteHeliko->Y, 512);
        EXPECT_FALSE(TheGame().SpriteAmuEnemy->Visible);
        EXPECT_FALSE(Form1->Image3.Visible);
        EXPECT_EQ(Form1->Gauge1.Progress(), 100);
        EXPECT_TRUE(Form1->DXTimer1.Enabled());
        EXPECT_TRUE(Form1->MenuGamePause.Enabled);
        EXPECT_FALSE(Form1->MenuGamePlay.Enabled);
        EXPECT_TRUE(Form1->ToolButton2.Enabled);
        EXPECT_FALSE(Form1->ToolButton1.Enabled);
    }
}

TEST_F(StageTest, EachStageSetsItsOwnValues) {
    struct Case {
        int Stage, Target, Background;
        int UfoFrames, UfoWidth, UfoHeight;
        double BaseX;
        int ShipsSunk; // after the start, from 7 before it
    };
    // Stage 1 zeroes the ship count and leaves the base at Scramble's X of 123. Stages 2 and 3
    // move the base to -200 and keep the 7 ships.
    const Case cases[] = {
        {1, 200, 0, 2, 55, 26, 123, 0},
        {2, 400, 8, 8, 55, 26, -200, 7},
        {3, 2000, 11, 2, 220, 68, -200, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stage);
        Scramble();
        // The helicopter's picture is first swapped for "EnemyJet". The last check then shows
        // which stage start puts "Helikopter" back.
        TheGame().SpriteHeliko->Image = &Form1->DXImageList2.Items.FindImage("EnemyJet");
        TheGame().StartStage(std::uint8_t(c.Stage));
        EXPECT_EQ(TheGame().State.Stage, c.Stage);
        EXPECT_EQ(TheGame().State.TargetScore, c.Target);
        EXPECT_EQ(TheGame().State.BackgroundIndex, c.Background);
        EXPECT_EQ(TheGame().SpriteUFO->FrameCount, c.UfoFrames);
        EXPECT_EQ(TheGame().SpriteUFO->Width, c.UfoWidth);
        EXPECT_EQ(TheGame().SpriteUFO->Height, c.UfoHeight);
        EXPECT_EQ(TheGame().SpriteBaza->X, c.BaseX); // stage 1 leaves the base where it was
        // The base's Y of 45 comes from Scramble and is kept by every stage.
        EXPECT_EQ(TheGame().SpriteBaza->Y, 45);
        EXPECT_EQ(TheGame().State.ShipsSunk, c.ShipsSunk);
        EXPECT_EQ(Form1->Label1.Caption, std::to_string(c.ShipsSunk));
        // Only stage 3 puts the helicopter's picture back itself; the tick does it otherwise.
        EXPECT_EQ(TheGame().SpriteHeliko->Image->Name, c.Stage == 3 ? "Helikopter" : "EnemyJet");
    }
}

TEST_F(StageTest, TheScoreCarriesIntoLaterStagesAndStageOneClearsIt) {
    // The digits run units first, so index 1 is the tens digit. Setting it to 5 gives 50, and
    // adding 1 makes 51.
    TheGame().State.ScoreDigits[1] = 5;
    TheGame().AddScore(false, 1); // 51
    TheGame().StartStage(2);
    EXPECT_EQ(TheGame().State.Score, 51);
    TheGame().StartStage(3);
    EXPECT_EQ(TheGame().State.ScoreDigits[1], 5);
    TheGame().StartStage(1);
    EXPECT_EQ(TheGame().State.Score, 0);
    EXPECT_EQ(TheGame().State.ScoreDigits[1], 0);
}

// Whatever the 50 ticks scored, the level 2 item sets the score to 201 (stage 1's target of 200
// plus one). The level 3 item sets it to 401 (stage 2's target of 400 plus one).
TEST_F(StageTest, TheStageItemsPresetTheScoreOfTheEarlierStages) {
    TheGame().State.ShipsSunk = 3;
    Tick(50);
    Form1->MenuOptionLevel2Click();
    EXPECT_EQ(TheGame().State.Score, 201);
    EXPECT_EQ(TheGame().State.TargetScore, 400);
    Form1->MenuOptionLevel3Click();
    EXPECT_EQ(TheGame().State.Score, 401);
    EXPECT_EQ(TheGame().State.TargetScore, 2000);
    EXPECT_EQ(TheGame().State.ShipsSunk, 3); // neither item resets the ship count
    EXPECT_FALSE(OKRightDlg->Visible);
}

// Panel1 takes the desktop height minus 526, which is 498 on the fixture's 1024-high desktop. The
// play area stays 480 high.
TEST_F(StageTest, NewGameSizesThePanelAndStartsStageOne) {
    Form1->MenuOptionLevel3Click();
    Form1->Panel1.SetHeight(100);
    Form1->ToolButton2.Cursor = TCursor::crDefault;
    Form1->MenuGameNewClick();
    EXPECT_EQ(Form1->Panel1.Height(), 1024 - 526);
    EXPECT_EQ(Form1->DXDraw1.Height(), 480);
    EXPECT_EQ(Form1->ToolButton2.Cursor, TCursor::crHandPoint);
    EXPECT_EQ(TheGame().State.Stage, 1);
    EXPECT_EQ(TheGame().State.Score, 0);
}

// An unknown stage number still resets the common state, such as Fuel back to 100. It leaves Stage
// and the base's X untouched.
TEST_F(StageTest, AStageOutsideTheThreeRunsOnlyTheCommonPart) {
    Scramble();
    TheGame().State.Stage = 2;
    TheGame().StartStage(9);
    EXPECT_EQ(TheGame().State.Stage, 2);
    EXPECT_EQ(TheGame().State.Fuel, 100);
    EXPECT_EQ(TheGame().SpriteBaza->X, 123);
}

// Starts on a 1024 x 768 desktop instead of the fixture's default, so the positions derived from
// the desktop size come out differently.
class OtherDesktopTest : public GameFixture {
protected:
    void SetUp() override { Start(1024, 768); }
};

// On the default desktop the rocket starts at 1280, the raider at 1480 and Y 341 (1024/3), and the
// helicopter at Y 512 (1024/2). On this desktop the rocket starts at the width of 1024, the raider
// 200 further right at 1224, and the Y positions become 768/3 and 768/2.
TEST_F(OtherDesktopTest, PositionsFollowTheWindowAndThePlayArea) {
    EXPECT_EQ(Form1->DXDraw1.Height(), 480);
    EXPECT_EQ(TheGame().SpriteRocket->X, 1024);
    EXPECT_EQ(TheGame().SpriteUFO->X, 1224);
    EXPECT_EQ(TheGame().SpriteUFO->Y, 768 / 3);
    EXPECT_EQ(TheGame().SpriteHeliko->Y, 768 / 2);
    EXPECT_EQ(Form1->Panel1.Height(), 768 - 526);
}

} // namespace
