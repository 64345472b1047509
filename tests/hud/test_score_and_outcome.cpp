// The score counter's carries and display, and every way a mission ends: the dialog's texts,
// pictures and score, and what its OK button starts next.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/GameFixture.h"

namespace {

using Digits = std::array<int, 5>; // units first

// Digits lists the counter units first, so index 0 is the units and index 4 the ten-thousands.
// These helpers copy it to and from State.ScoreDigits, which is stored as int8_t.
class ScoreTest : public GameFixture {
protected:
    void SetDigits(Digits d) {
        for (int i = 0; i < 5; ++i)
            TheGame().State.ScoreDigits[i] = std::int8_t(d[std::size_t(i)]);
    }
    Digits GetDigits() const {
        Digits d{};
        for (int i = 0; i < 5; ++i)
            d[std::size_t(i)] = TheGame().State.ScoreDigits[i];
        return d;
    }
};

// Only 1, 10 or 100 points move the counter, so 5 leaves it as it was. Carries ripple up, as in 99
// + 1 giving {0, 0, 1, 0, 0}, that is 100. Stage 1 shows the dialog on reaching 200, while stage 3
// at 400 shows none. Label3 keeps "0" whenever the dialog stays hidden.
TEST_F(ScoreTest, AddsWithCarriesAndEndsTheStageAtItsTarget) {
    struct Case {
        const char* Name;
        int Stage;
        Digits Before;
        int Points;
        Digits After;
        int Score;
        bool DialogShown;
        const char* ScoreShown; // the dialog's score line
    };
    const Case cases[] = {
        {"99 + 1", 1, {9, 9, 0, 0, 0}, 1, {0, 0, 1, 0, 0}, 100, false, "0"},
        {"reaching 200", 1, {9, 9, 1, 0, 0}, 1, {0, 0, 2, 0, 0}, 200, true, "200"},
        {"ten points", 1, {5, 4, 0, 0, 0}, 10, {5, 5, 0, 0, 0}, 55, false, "0"},
        {"a hundred", 3, {0, 0, 3, 0, 0}, 100, {0, 0, 4, 0, 0}, 400, false, "0"},
        {"other amounts change nothing", 1, {3, 2, 1, 0, 0}, 5, {3, 2, 1, 0, 0}, 123, false, "0"},
        // The carry into the ten-thousands ends the mission with the old score, then the target.
        {"9999 + 1", 3, {9, 9, 9, 9, 0}, 1, {0, 0, 0, 0, 1}, 10000, true, "10000"},
        // All the way round: code 10 shows 99999, and 0 is below every target.
        {"99999 + 1", 3, {9, 9, 9, 9, 9}, 1, {0, 0, 0, 0, 0}, 0, true, "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheGame().StartStage(std::uint8_t(c.Stage));
        OKRightDlg->Hide();
        OKRightDlg->Label3.Caption = "0";
        OKRightDlg->Label4.Caption = "x";
        SetDigits(c.Before);
        // As the previous call left it: the milestone shows the score from before this call.
        TheGame().State.Score = c.Before[0] + 10 * c.Before[1] + 100 * c.Before[2] +
                                1000 * c.Before[3] + 10000 * c.Before[4];
        // platform.Cursor records cursor moves. Each AddScore must make exactly one, to (1240,
        // 994).
        platform.Cursor.clear();
        TheGame().AddScore(false, std::uint8_t(c.Points));
        EXPECT_EQ(GetDigits(), c.After);
        EXPECT_EQ(TheGame().State.Score, c.Score);
        EXPECT_EQ(OKRightDlg->Visible, c.DialogShown);
        EXPECT_EQ(OKRightDlg->Label3.Caption, c.ScoreShown);
        ASSERT_EQ(platform.Cursor.size(), 1u); // parked near the bottom-right corner every call
        EXPECT_EQ(platform.Cursor[0].X, 1240);
        EXPECT_EQ(platform.Cursor[0].Y, 994);
    }
}

// The 99999 + 1 roll-over shows the dialog with "Congratulations !" and the medal, but Label4 must
// keep its earlier text.
TEST_F(ScoreTest, TheMilestoneAloneLeavesTheMessageLinesAlone) {
    SetDigits({9, 9, 9, 9, 9});
    OKRightDlg->Label4.Caption = "x";
    TheGame().AddScore(false, 1);
    EXPECT_EQ(OKRightDlg->Label1.Caption, "Congratulations !");
    EXPECT_EQ(OKRightDlg->Label4.Caption, "x");
    EXPECT_TRUE(OKRightDlg->ImageMedal.Visible);
}

// {1, 0, 2, 7, 0} plus 100 raises the hundreds digit to 3. The digits are drawn most significant
// first, "07301", at x = 2, 16, 30, 44 and 58 with y = 1. The expected surface is drawn from the
// same image list and must match pixel for pixel.
TEST_F(ScoreTest, TheLedDigitsStandAtTheirPlacesMostSignificantFirst) {
    SetDigits({1, 0, 2, 7, 0});
    TheGame().AddScore(false, 100); // 07201 -> 07301
    TDirectDrawSurface expected(75, 25);
    const TPictureCollectionItem& leds = Form1->DXImageList3.Items[0];
    const int shown[5] = {0, 7, 3, 0, 1};
    for (int i = 0; i < 5; ++i)
        leds.DrawPattern(expected, 2 + 14 * i, 1, shown[i]);
    const auto& actual = Form1->DXDraw2.Surface;
    ASSERT_EQ(actual.Width(), 75);
    EXPECT_TRUE(
        std::equal(actual.Pixels().begin(), actual.Pixels().end(), expected.Pixels().begin()));
    // The digits are real pictures: the 0 and the 7 differ somewhere in their cells.
    bool differ = false;
    // Compares the 13 columns of the "0" cell at x = 2 with the "7" cell at x = 16, over rows 1 to
    // 23. A difference shows that the pictures are not blank.
    for (int y = 1; y < 24; ++y)
        for (int x = 0; x < 13; ++x)
            differ = differ || actual.Pixel(2 + x, y) != actual.Pixel(16 + x, y);
    EXPECT_TRUE(differ);
}

// With the reset flag, the points are ignored and the counter, the score and the dialog all end at
// zero or hidden.
TEST_F(ScoreTest, AResetClearsTheCounter) {
    SetDigits({4, 3, 2, 1, 0});
    TheGame().AddScore(true, 1);
    EXPECT_EQ(GetDigits(), (Digits{0, 0, 0, 0, 0}));
    EXPECT_EQ(TheGame().State.Score, 0);
    EXPECT_FALSE(OKRightDlg->Visible);
}

class OutcomeTest : public GameFixture {};

// Each failure stops the game timer, stops the gun, and shows the crash picture with the score
// from before the failure, 42, and only then zeroes the score. Outcome 7 names the helicopter in
// stages 1 and 3 and the plane in stage 2. Outcome 6 leaves Label1 as it was.
TEST_F(OutcomeTest, EveryFailureShowsItsTextTheCrashAndTheScoreThenZeroesIt) {
    struct Case {
        int Outcome, Stage;
        const char* Status;
    };
    const Case cases[] = {
        {1, 1, "You have been shot by the enemy`s rocket!"},
        {2, 2, "You have collided with the enemy`s object!"},
        {3, 3, "You have damaged your own base!"},
        {4, 1, "You have run out of petrol!"},
        {5, 2, "5 rocket of your enemy broke through your defence!"},
        {7, 1, "You have been shot by your enemy`s helicopter!"},
        {7, 2, "You have been shot by your enemy`s plane!"},
        {7, 3, "You have been shot by your enemy`s helicopter!"},
        {6, 1, "(unchanged)"}, // never raised: the status line stays as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Outcome);
        TheGame().State.Stage = std::uint8_t(c.Stage);
        TheGame().State.Score = 42;
        TheGame().State.GunFiring = 1;
        Form1->DXTimer1.SetEnabled(true);
        OKRightDlg->Label1.Caption = "(unchanged)";
        TheGame().EndMission(std::int8_t(c.Outcome));
        EXPECT_FALSE(Form1->DXTimer1.Enabled());
        EXPECT_EQ(TheGame().State.GunFiring, 0);
        EXPECT_TRUE(OKRightDlg->Visible);
        EXPECT_TRUE(OKRightDlg->ImageCrash.Visible);
        EXPECT_FALSE(OKRightDlg->ImageMedal.Visible);
        EXPECT_EQ(OKRightDlg->Label1.Caption, c.Status);
        EXPECT_EQ(OKRightDlg->Label4.Caption, "The borders of your country are not guarded! ");
        EXPECT_EQ(OKRightDlg->Label5.Caption, "Start again! Your country needs you!");
        EXPECT_EQ(OKRightDlg->Label3.Caption, "42");
        EXPECT_EQ(TheGame().State.Score, 0);
    }
}

// Outcome 11 words its texts by stage, and stage 3 gets the same texts as stage 2. Outcome 12 has
// texts of its own. Outcome 10 shows the medal and "Congratulations !" but leaves both message
// lines as they were.
TEST_F(OutcomeTest, SuccessesShowTheMedalAndTheTextsOfTheStage) {
    struct Case {
        int Outcome, Stage;
        const char* First;
        const char* Second;
    };
    const Case cases[] = {
        {11, 1, "Your mission has ended up with success, start the 2nd stage.",
         "Attach the enemy on his territory. "},
        {11, 2, "Your mission has ended up with success, start the 3rd stage.",
         "Destroy the enemy`s Navy.  Your homeland is proud of its pilots! "},
        {11, 3, "Your mission has ended up with success, start the 3rd stage.",
         "Destroy the enemy`s Navy.  Your homeland is proud of its pilots! "},
        {12, 3, "Your mission was successful. The enemy`s Navy has ceased to exist",
         "You have gained full victory. Return to your base! "},
        {10, 2, "before", "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Outcome);
        TheGame().State.Stage = std::uint8_t(c.Stage);
        TheGame().State.Score = 250;
        OKRightDlg->Label4.Caption = OKRightDlg->Label5.Caption = "before";
        TheGame().EndMission(std::int8_t(c.Outcome));
        EXPECT_TRUE(OKRightDlg->ImageMedal.Visible);
        EXPECT_FALSE(OKRightDlg->ImageCrash.Visible);
        EXPECT_EQ(OKRightDlg->Label1.Caption, "Congratulations !");
        EXPECT_EQ(OKRightDlg->Label3.Caption, "250");
        EXPECT_EQ(OKRightDlg->Label4.Caption, c.First);
        EXPECT_EQ(OKRightDlg->Label5.Caption, c.Second);
        EXPECT_EQ(TheGame().State.Score, 250); // a success keeps the score
    }
}

// BitBtn2Click, the OK button, hides the dialog and starts the game timer again. A success moves
// up a stage, and a success in stage 3, or outcome 12, goes back to stage 1 with a score of 0. Any
// failure among several outcomes in one tick makes the game start over.
TEST_F(OutcomeTest, OkGoesOnBySuccessAndStartsOverAfterAFailure) {
    struct Case {
        const char* Name;
        int Stage;
        std::vector<int> Outcomes; // in the order they arose
        int NextStage;
        int ScoreAfter;
    };
    const std::vector<Case> cases = {
        {"success in stage 1", 1, {11}, 2, 200},
        {"success in stage 2", 2, {11}, 3, 200},
        {"success in stage 3", 3, {11}, 1, 0},
        {"navy destroyed", 3, {12}, 1, 0},
        {"failure", 2, {4}, 1, 0},
        {"failure after success in one tick", 1, {11, 1}, 1, 0},
        {"failure after failure", 2, {5, 3}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheGame().StartStage(std::uint8_t(c.Stage));
        TheGame().State.ScoreDigits[2] = 2; // 200 on the counter
        TheGame().State.Score = 200;
        for (int o : c.Outcomes)
            TheGame().EndMission(std::int8_t(o));
        Form1->DXTimer1.SetEnabled(false);
        OKRightDlg->BitBtn2Click();
        EXPECT_FALSE(OKRightDlg->Visible);
        EXPECT_EQ(TheGame().State.Stage, c.NextStage);
        EXPECT_EQ(TheGame().State.Score, c.ScoreAfter);
        EXPECT_TRUE(Form1->DXTimer1.Enabled());
    }
}

// The failure zeroes the score, so the dialog shows "0". Once play behind the dialog has scored 7,
// OK moves on to stage 3 instead of starting over at stage 1.
TEST_F(OutcomeTest, AScoreMadeBehindTheDialogAfterAFailureCarriesOn) {
    TheGame().StartStage(2);
    TheGame().EndMission(OutOfPetrol);
    EXPECT_EQ(OKRightDlg->Label3.Caption, "0");
    TheGame().State.Score = 7; // play resumed behind the dialog and scored
    OKRightDlg->BitBtn2Click();
    EXPECT_EQ(TheGame().State.Stage, 3);
}

// The help button asks for GARVIK.HLP at context 3 through HELP_CONTEXT. The fixture's
// platform.Help records the request.
TEST_F(OutcomeTest, TheHelpButtonOpensItsTopic) {
    OKRightDlg->BitBtn1Click();
    ASSERT_EQ(platform.Help.size(), 1u);
    EXPECT_EQ(platform.Help[0].File, "GARVIK.HLP");
    EXPECT_EQ(platform.Help[0].Command, HELP_CONTEXT);
    EXPECT_EQ(platform.Help[0].Data, 3);
}

// The layout the dialog must have: a centred window with no border icons, a client area of 510 by
// 173, pictures of the given sizes, and BitBtn2 at bounds 284, 140, 90, 25. BitBtn2 is the Default
// button, the one Enter presses.
TEST_F(OutcomeTest, TheDialogIsDesignedAsLaidOut) {
    const TOKRightDlg& d = *OKRightDlg;
    EXPECT_EQ(d.Caption, "Over Game");
    EXPECT_TRUE(d.BorderIconsEmpty);
    EXPECT_EQ(d.Position, TPosition::poScreenCenter);
    EXPECT_EQ(d.ClientWidth(), 510);
    EXPECT_EQ(d.ClientHeight(), 173);
    EXPECT_EQ(d.ImageCrash.Picture.Width(), 147);
    EXPECT_EQ(d.ImageCrash.Picture.Height(), 94);
    EXPECT_EQ(d.ImageMedal.Picture.Width(), 54);
    EXPECT_EQ(d.ImageMedal.Picture.Height(), 101);
    EXPECT_EQ(d.BitBtn2.BoundsRect(), Bounds(284, 140, 90, 25));
    EXPECT_TRUE(d.BitBtn2.Default);
}

} // namespace
