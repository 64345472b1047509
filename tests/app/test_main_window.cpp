// The main window's geometry on the desktop and the bounds it was designed at, a play area the
// display cannot make, one too large to make or laid out with any panel height, and which drawing
// components its first showing initialises.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/GameFixture.h"

namespace {

class MainWindowTest : public GameFixture {};

TEST_F(MainWindowTest, MaximisedOnTheDesktopWithA480PixelPlayArea) {
    EXPECT_EQ(Form1->OuterWidth(), 1280);
    EXPECT_EQ(Form1->OuterHeight(), 1024);
    EXPECT_EQ(Form1->ClientWidth(), 1272);
    EXPECT_EQ(Form1->ClientHeight(), 978);
    EXPECT_EQ(Form1->Panel1.Height(), 498);
    EXPECT_EQ(Form1->DXDraw1.Width(), 1272);
    EXPECT_EQ(Form1->DXDraw1.Height(), 480);
    EXPECT_EQ(Form1->DXDraw1.Surface.Height(), 480);
    EXPECT_EQ(Form1->Panel1.Top, 480);
}

// Maximising sets the bounds to the desktop's; where the window goes when restored stays with it:
// the designed 800 x 487, menu bar included, at 162 across.
TEST_F(MainWindowTest, MaximisedItKeepsTheBoundsItWasDesignedAt) {
    EXPECT_EQ(Form1->DesignedBounds, Bounds(162, 74, 800, 487));
}

TEST_F(MainWindowTest, RestoringRemakesThePlayAreaAndKeepsThePanel) {
    Form1->WindowState = TWindowState::wsNormal;
    Form1->SetOuterSize(1000, 800);
    EXPECT_EQ(Form1->Panel1.Height(), 498);
    EXPECT_EQ(Form1->DXDraw1.Width(), 992);
    EXPECT_EQ(Form1->DXDraw1.Height(), 754 - 498);
    EXPECT_EQ(Form1->DXDraw1.Surface.Width(), 992);
    EXPECT_EQ(Form1->DXDraw1.Surface.Height(), 256);
    Tick(); // the game goes on drawing at the new size
    EXPECT_TRUE(Form1->DXDraw1.ReadyToDraw());
}

TEST_F(MainWindowTest, APlayAreaTooLargeToMakeIsReportedOnceAndTheGameGoesOn) {
    Form1->WindowState = TWindowState::wsNormal;
    app->RunGuarded([] { Form1->SetOuterSize(100000, 100000); });
    ASSERT_EQ(platform.Errors.size(), 1u);
    EXPECT_NE(platform.Errors[0].find("too large"), std::string::npos) << platform.Errors[0];
    EXPECT_EQ(Form1->DXDraw1.Surface.Width(), 1272);
    EXPECT_EQ(Form1->DXDraw1.Surface.Height(), 480);
    const unsigned fired = Form1->DXTimer1.Fired();
    Tick(3);
    EXPECT_EQ(Form1->DXTimer1.Fired(), fired + 3);
    EXPECT_TRUE(Form1->DXDraw1.ReadyToDraw());
    EXPECT_EQ(platform.Errors.size(), 1u); // shown once, not every frame
}

TEST_F(MainWindowTest, AnyPanelHeightLaysOutWithoutOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct {
        int Panel;
        int PlayArea, Surface; // heights
        std::size_t Errors;
    } const cases[] = {
        {498, 480, 480, 0},
        {-2, 980, 980, 0},
        {kMax, 0, 1, 0},
        {kMin, kMax, 1, 1}, // the play area cannot be made that tall: the old surface stays
    };
    for (const auto& c : cases) {
        app->RunGuarded([&] { Form1->Panel1.SetHeight(c.Panel); });
        EXPECT_EQ(Form1->DXDraw1.Height(), c.PlayArea) << c.Panel;
        EXPECT_EQ(Form1->DXDraw1.Surface.Height(), c.Surface) << c.Panel;
        EXPECT_EQ(platform.Errors.size(), c.Errors) << c.Panel;
        Tick(2);
        EXPECT_TRUE(Form1->DXDraw1.ReadyToDraw()) << c.Panel;
        platform.Errors.clear();
    }
}

class FailingDisplayTest : public GameFixture {
protected:
    void SetUp() override {
        platform.FailPrepareDraw = true;
        Start();
    }
};

TEST_F(FailingDisplayTest, APlayAreaThatCannotBeInitialisedIsReportedAndNothingMoves) {
    ASSERT_EQ(platform.Errors.size(), 1u);
    EXPECT_NE(platform.Errors[0].find("DXDraw1"), std::string::npos);
    EXPECT_FALSE(Form1->DXDraw1.ReadyToDraw());
    Tick(5);
    EXPECT_EQ(Form1->DXTimer1.Fired(), 5u); // the timer runs, but the tick finds nothing to draw on
    EXPECT_EQ(TheGame().State.Fuel, 100);
    EXPECT_EQ(TheGame().State.BackgroundX[0], 640);
    EXPECT_EQ(TheGame().MySprite->X, 10);
}

// A drawing component left out of automatic initialisation waits for an explicit Initialize.
class ManualScoreDisplayTest : public GameFixture {
protected:
    void BeforeShow() override { Form1->DXDraw2.AutoInitialize = false; }
};

TEST_F(ManualScoreDisplayTest, OnlyTheAutomaticComponentInitialisesOnFirstShowing) {
    EXPECT_TRUE(Form1->DXDraw1.Initialized());
    EXPECT_FALSE(Form1->DXDraw2.Initialized());
    Form1->DXDraw2.Initialize();
    EXPECT_TRUE(Form1->DXDraw2.ReadyToDraw());
}

} // namespace
