// The game's five help calls on the headless backend: each opens its topic of the help file, and
// with the file missing or damaged each shows a message naming it while nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/HelpKey.h"
#include "platform/toolkit/PlayerInput.h"
#include "tests/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;

struct Call {
    const char* Name;
    std::function<void(TApplication&)> Make;
    const char* Topic;
};

const Call kCalls[] = {
    {"Help menu", [](TApplication&) { Form1->MenuHelpHelpClick(); }, "contents"},
    {"toolbar Help", [](TApplication&) { Form1->ToolButton4Click(); }, "play"},
    {"F1 over the play area",
     [](TApplication& app) {
         HelpKey(app, {300, 200});
     },
     "play"},
    {"F1 over the status panel",
     [](TApplication& app) {
         HelpKey(app, {300, 500});
     },
     "panel"},
    {"About box Help", [](TApplication&) { AboutBox->BitBtn1Click(); }, "about"},
    {"dialog Help", [](TApplication&) { OKRightDlg->BitBtn1Click(); }, "outcome"},
};

// What a help call must leave alone.
std::string GameSnapshot() {
    const TGameState& g = TheGame().State;
    return std::to_string(g.Score) + "/" + std::to_string(g.Fuel) + "/" + std::to_string(g.Stage) +
           "/" + std::to_string(TheGame().MySprite->X) + "/" +
           std::to_string(TheGame().SpriteRocket->X) + "/" + Form1->Caption + "/" +
           std::to_string(Form1->DXTimer1.Enabled()) + "/" + std::to_string(Application->Active()) +
           "/" + std::to_string(AboutBox->Visible) + std::to_string(OKRightDlg->Visible);
}

class HelpCallTest : public GameFixture {
protected:
    void UseFile(const std::string& text) {
        const fs::path p = fs::temp_directory_path() / "vantorel-test-help-calls.hlp";
        if (text.empty())
            fs::remove(p);
        else
            std::ofstream(p, std::ios::binary) << text;
        platform.Viewer.UseFile(p.string());
        path = p.string();
    }
    std::string path;
};

TEST_F(HelpCallTest, EachCallOpensItsTopic) {
    platform.Viewer.UseFile(VANTOREL_HELP_SOURCE);
    for (const Call& c : kCalls) {
        c.Make(*app);
        Pump();
        ASSERT_TRUE(platform.Viewer.IsOpen()) << c.Name << ": " << platform.Viewer.Message();
        EXPECT_EQ(platform.Viewer.Topic()->Id, c.Topic) << c.Name;
        EXPECT_EQ(platform.Help.back().File, "GARVIK.HLP") << c.Name;
        platform.Viewer.Close();
    }
    // The headless viewer takes no activation: the game ticks on while it is open.
    Form1->ToolButton4Click();
    const auto fired = Form1->DXTimer1.Fired();
    Tick(3);
    EXPECT_EQ(Form1->DXTimer1.Fired(), fired + 3);
}

TEST_F(HelpCallTest, AMissingOrDamagedFileGivesTheMessageAndNothingElse) {
    struct File {
        const char* Text; // empty: no file at all
        const char* Says;
    } files[] = {
        {"", "does not exist"},
        {"%help 1\n%title T\n%topic a 1\n%title A\nsee [[b]]\n", "is damaged: line 5"},
        {"not a help file\n", "is damaged: line 1"},
    };
    Tick(5);
    for (const File& f : files) {
        UseFile(f.Text);
        for (const Call& c : kCalls) {
            const std::string before = GameSnapshot();
            c.Make(*app);
            Pump();
            EXPECT_EQ(GameSnapshot(), before) << c.Name;
            EXPECT_FALSE(platform.Viewer.IsOpen()) << c.Name;
            const std::string& message = platform.Viewer.Message();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(f.Says), std::string::npos) << message;
            EXPECT_TRUE(platform.Errors.empty()) << c.Name;
        }
    }
    // A file without the topic asked for: the message names the file and the context.
    UseFile("%help 1\n%title T\n%topic a 1\n%title A\n");
    AboutBox->BitBtn1Click();
    EXPECT_NE(platform.Viewer.Message().find("GARVIK.HLP has no topic for context 6"),
              std::string::npos)
        << platform.Viewer.Message();
    Tick(2); // the game goes on
    UseFile("");
}

// F1 through the player's hands, with the pointer at a point of the window: over the modeless
// end-of-mission dialog it asks about the dialog, wherever in it; beside the dialog it asks about
// the part of the main window there.
TEST_F(HelpCallTest, F1OverTheEndDialogAsksAboutTheDialog) {
    platform.Viewer.UseFile(VANTOREL_HELP_SOURCE);
    OKRightDlg->Show();
    Pump();
    ASSERT_TRUE(OKRightDlg->Visible);
    const TPoint d = OKRightDlg->ClientOrigin;
    const TControl& ok = OKRightDlg->BitBtn2;
    const TPoint main = Form1->ClientOrigin;
    struct Place {
        const char* Name;
        TPoint At; // window pixels
        const char* Topic;
    } places[] = {
        {"the dialog's text", {d.X + 20, d.Y + 12}, "outcome"},
        {"the dialog's OK button", {d.X + ok.Left + 5, d.Y + ok.Top + 5}, "outcome"},
        {"the dialog's caption", {d.X + 30, d.Y - 5}, "outcome"},
        {"the play area beside it", {main.X + 5, main.Y + 5}, "play"},
        {"the status panel below it", {main.X + 5, main.Y + 500}, "panel"},
    };
    std::uint8_t keys[256] = {};
    TPlayerInput hands(keys);
    for (const Place& p : places) {
        TInputEvent e;
        e.What = TInputEvent::Kind::MouseMove;
        e.At = p.At;
        hands.Deliver(*app, e);
        e.What = TInputEvent::Kind::KeyDown;
        e.Key = VK_F1;
        hands.Deliver(*app, e);
        e.What = TInputEvent::Kind::KeyUp;
        hands.Deliver(*app, e);
        Pump();
        ASSERT_TRUE(platform.Viewer.IsOpen()) << p.Name << ": " << platform.Viewer.Message();
        EXPECT_EQ(platform.Viewer.Topic()->Id, p.Topic) << p.Name;
        platform.Viewer.Close();
    }
}

} // namespace
