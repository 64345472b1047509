// The end-of-mission dialog under the keyboard: it takes the keyboard when it appears, Enter goes
// on to the next stage, Esc in front of it leaves the program running, and the main window's keys
// come back once it hides.
#include <gtest/gtest.h>

#include "platform/core/VirtualKeys.h"
#include "tests/support/GameFixture.h"

namespace {

class DialogKeysTest : public GameFixture {
protected:
    void Key(std::uint16_t vk) {
        app->KeyDown(vk, false, false);
        Pump();
    }
};

TEST_F(DialogKeysTest, EnterGoesOnAndEscLeavesTheProgramRunning) {
    TheGame().State.Stage = 1;
    TheGame().State.Score = 200;
    TheGame().EndMission(11); // stage 1 cleared
    ASSERT_TRUE(OKRightDlg->Visible);
    EXPECT_EQ(app->Windows.Focus(), OKRightDlg);
    EXPECT_FALSE(app->MainHasKeyboard());
    Key(VK_ESCAPE);
    Key(VK_SPACE); // presses the focused OK button, as Enter does
    EXPECT_FALSE(app->Terminated());
    EXPECT_FALSE(OKRightDlg->Visible);
    EXPECT_EQ(TheGame().State.Stage, 2);
    EXPECT_TRUE(Form1->DXTimer1.Enabled());
    EXPECT_EQ(app->Windows.Focus(), Form1);
    Key(VK_ESCAPE); // the main window has the keyboard again: Esc ends the program
    EXPECT_TRUE(app->Terminated());
}

TEST_F(DialogKeysTest, PauseAndSpaceReachTheGameOnlyWhileTheMainWindowHasTheKeyboard) {
    TheGame().EndMission(4);
    Key(VK_PAUSE);
    EXPECT_TRUE(Form1->ToolButton2.Enabled) << "Pause reached the game behind the dialog";
    app->ActivateForm(*Form1); // the player clicks the main window
    Key(VK_PAUSE);
    EXPECT_FALSE(Form1->ToolButton2.Enabled);
    Key(VK_SPACE);
    EXPECT_TRUE(Form1->ToolButton2.Enabled);
    EXPECT_TRUE(OKRightDlg->Visible);
    app->ActivateForm(*OKRightDlg);
    Key(VK_RETURN);
    EXPECT_FALSE(OKRightDlg->Visible);
    EXPECT_EQ(TheGame().State.Stage, 1); // a failure starts over
}

} // namespace
