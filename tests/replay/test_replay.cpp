// The replay driver: the real program driven by a script, its errors naming the line, and the
// same output on every run.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "replay/Script.h"
#include "world/GameState.h"

namespace {

struct Outcome {
    int Status = 0;
    std::string Out, Err;
};

Outcome Replay(const std::string& script) {
    HeadlessPlatform platform;
    SetPlatform(&platform);
    std::istringstream in(script);
    std::ostringstream out, err;
    ReplayScript replay(platform, in, out);
    Outcome r;
    r.Status = replay.Run(err);
    r.Out = out.str();
    r.Err = err.str();
    return r;
}

TEST(Replay, BadLinesStopTheRunNamingTheLine) {
    struct Case {
        const char* Script;
        const char* Message;
    };
    const Case cases[] = {
        {"tick\nbogus 3\n", "line 2: unknown command 'bogus'"},
        {"set GameState.Fuel lots\n", "line 1: not a number: 'lots'"},
        {"dump GameState.Nothing\n", "line 1: unknown path 'GameState.Nothing'"},
        {"set Form1.Width 5\n", "line 1: 'Form1.Width' cannot be set"},
        {"tick 2 Sideways\n", "line 1: unknown play state 'Sideways'"},
        {"tick\ndesktop 800 600\n", "line 2: desktop must come before start-up"},
        {"hold VK_NOTAKEY\n", "line 1: unknown key 'VK_NOTAKEY'"},
        {"# comment\n\nclick OKRightDlg.BitBtn2\n", "line 3: OKRightDlg is not shown"},
        {"click Form1.NoSuchButton\n", "line 1: unknown component 'Form1.NoSuchButton'"},
        {"restore 10\n", "line 1: wrong number of arguments for restore"},
        {"pointer 1\n", "line 1: wrong number of arguments for pointer"},
        {"help close\n", "line 1: the help window is not open"},
    };
    for (const Case& c : cases) {
        const Outcome r = Replay(c.Script);
        EXPECT_EQ(r.Status, 2) << c.Script;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
}

TEST(Replay, TheSameScriptGivesTheSameOutputEveryRun) {
    const std::string script = "tick 40 Right Button1\ntick 30 Down Button2\ndump\n"
                               "set SpriteRocket.X -90.5\ntick 2\ndump\n";
    const Outcome first = Replay(script), second = Replay(script);
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, second.Out);
    EXPECT_NE(first.Out.find("\"tick\": 70"), std::string::npos);
}

TEST(Replay, ARunStartsFromNothingTheLastRunLeftBehind) {
    // The first run leaves the About box's emblem mid-animation and the game well under way.
    const std::string fresh = "dump AboutBox.EmblemFrame GameState.Fuel MySprite.X\n";
    const Outcome before = Replay(fresh);
    ASSERT_EQ(before.Status, 0) << before.Err;
    const Outcome busy = Replay("tick 50 Right\nclick Form1.MenuHelpAbout\nwait 550\n" + fresh);
    ASSERT_EQ(busy.Status, 0) << busy.Err;
    ASSERT_NE(busy.Out, before.Out);
    const Outcome after = Replay(fresh);
    EXPECT_EQ(after.Out, before.Out);
}

TEST(Replay, HeldStatesSteerTheJetOnlyDuringTheirTicks) {
    const Outcome r =
        Replay("tick 5 Left Up\ntick 3\ndump MySprite.X MySprite.Y GameState.Heading\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "{\"MySprite.X\": -5, \"MySprite.Y\": 10, \"GameState.Heading\": -2}\n");
}

TEST(Replay, ADisabledComponentIgnoresAClick) {
    const Outcome r = Replay("click Form1.MenuGamePlay\ndump Form1.MenuGamePlay.Enabled tick\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "{\"Form1.MenuGamePlay.Enabled\": false, \"tick\": 0}\n");
}

TEST(Replay, FrameWritesThePlayAreaAtItsRealSize) {
    const std::string file = ::testing::TempDir() + "replay_frame.png";
    std::remove(file.c_str());
    const Outcome r = Replay("tick\nframe " + file + "\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    int w = 0, h = 0, channels = 0;
    ASSERT_EQ(stbi_info(file.c_str(), &w, &h, &channels), 1);
    EXPECT_EQ(w, 1272);
    EXPECT_EQ(h, 480);
}

TEST(Replay, EventsArePrintedOnceSinceTheLastDump) {
    const Outcome r = Replay("click Form1.MenuOptionLevel2\ndump cursor\ndump cursor\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    // Start-up's clearing of the counter parks the pointer, then the item's own AddScore does.
    EXPECT_EQ(r.Out, "{\"cursor\": [[1240, 994], [1240, 994]]}\n{\"cursor\": []}\n");
}

} // namespace
