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

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Every failure of a line, whatever its kind, stops the run naming the line, with status 2;
// lines that are good run to the end with status 0 and say nothing on standard error.
TEST(Replay, EachLineEitherRunsOrStopsTheRunNamingIt) {
    const std::string longWord(1000000, 'x');
    struct Case {
        std::string Script;
        std::string FirstError; // "line N: ...", or empty for a run that succeeds
        int Status;
    };
    const Case cases[] = {
        // Commands, paths, components and keys that do not exist.
        {"tick\nbogus 3\n", "line 2: unknown command 'bogus'", 2},
        {longWord + "\n",
         "line 1: unknown command '" + longWord.substr(0, 40) + "...' (1000000 characters)", 2},
        {"dump GameState.Nothing\n", "line 1: unknown path 'GameState.Nothing'", 2},
        {"set Form1.Width 5\n", "line 1: 'Form1.Width' cannot be set", 2},
        {"tick 2 Sideways\n", "line 1: unknown play state 'Sideways'", 2},
        {"tick\ndesktop 800 600\n", "line 2: desktop must come before start-up", 2},
        {"hold VK_NOTAKEY\n", "line 1: unknown key 'VK_NOTAKEY'", 2},
        {"# comment\n\nclick OKRightDlg.BitBtn2\n", "line 3: OKRightDlg is not shown", 2},
        {"click Form1.NoSuchButton\n", "line 1: unknown component 'Form1.NoSuchButton'", 2},
        {"restore 10\n", "line 1: wrong number of arguments for restore", 2},
        {"pointer 1\n", "line 1: wrong number of arguments for pointer", 2},
        {"pointer 5 2000000\n", "line 1: out of range: '2000000' (-1000000 to 1000000)", 2},
        {"help close\n", "line 1: the help window is not open", 2},
        {"set MySprite.Image NoSuchPicture\n",
         "line 1: MySprite.Image: no picture named 'NoSuchPicture'", 2},
        {"set Form1.ToolButton1.Cursor crArrow\n",
         "line 1: Form1.ToolButton1.Cursor: not a cursor (crDefault or crHandPoint): 'crArrow'", 2},
        // Values a field cannot hold: never converted, always refused.
        {"set GameState.Fuel lots\n", "line 1: GameState.Fuel: not a number: 'lots'", 2},
        {"set GameState.Fuel 300\n", "line 1: GameState.Fuel: out of range: '300' (-128 to 127)",
         2},
        {"set GameState.Fuel -129\n", "line 1: GameState.Fuel: out of range: '-129' (-128 to 127)",
         2},
        {"set GameState.Stage -1\n", "line 1: GameState.Stage: out of range: '-1' (0 to 255)", 2},
        {"set GameState.Fuel 2.5\n", "line 1: GameState.Fuel: not a whole number: '2.5'", 2},
        {"set GameState.Score 1e308\n",
         "line 1: GameState.Score: out of range: '1e308' (-2147483648 to 2147483647)", 2},
        {"set MySprite.Z 2147483648\n",
         "line 1: MySprite.Z: out of range: '2147483648' (-2147483648 to 2147483647)", 2},
        {"set MySprite.X nan\n", "line 1: MySprite.X: not a finite number: 'nan'", 2},
        {"set SpriteRocket.FramePos -inf\n",
         "line 1: SpriteRocket.FramePos: not a finite number: '-inf'", 2},
        // Values at the ends of the fields' ranges are taken, and the game runs on them.
        {"set GameState.Fuel 127\nset GameState.Stage 255\nset MySprite.X 1e308\n"
         "set MySprite.Width 2147483647\nset SpriteRocket.X -1e308\n"
         "set SpriteUFO.FrameBase 2147483647\nset SpriteHeliko.Y 2147483600\n"
         "set GameState.BackgroundX.0 2147483647\nset GameState.BackgroundX.1 -2147483648\n"
         "set Form1.Gauge1.Progress -2147483648\nset AboutBox.EmblemFrame -2147483648\n"
         "tick 3\n",
         "", 0},
        // A failure raised by the game itself is the line's failure too.
        {"tick\nset Form1.Panel1.Height -2147483648\n",
         "line 2: A drawing surface of 1272 x 2147483647 pixels is too large", 2},
        // Counts, times, sizes and readings are whole and within their ranges.
        {"wait -100\n", "line 1: out of range: '-100' (0 to 2147483647)", 2},
        {"wait 1.5\n", "line 1: not a whole number: '1.5'", 2},
        {"tick 99999999999\n", "line 1: out of range: '99999999999' (0 to 2147483647)", 2},
        {"desktop 2000000 1000\n", "line 1: out of range: '2000000' (0 to 1000000)", 2},
        {"restore 2147483647 600\n", "line 1: out of range: '2147483647' (0 to 1000000)", 2},
        {"joystick 70000 0 0\ntick\n", "line 1: out of range: '70000' (0 to 65535)", 2},
        {"image DXImageList2 -1 x.png\n", "line 1: out of range: '-1' (0 to 14)", 2},
        // Keys by the names the script language documents, in every command that takes one.
        {"keypress VK_ESCAPE\n", "", 0},
        {"keypress ESC\nkeypress 27\nkeypress a\nkeypress VK_SPACE\n", "", 0},
        {"keydown VK_PAUSE\nkeydown 32\nhold Z VK_LEFT 38\nrelease Z VK_LEFT 38\n", "", 0},
        {"keypress VK_LEFT\n", "line 1: key 'VK_LEFT' types no character", 2},
        {"keypress VK_NOPE\n", "line 1: unknown key 'VK_NOPE'", 2},
        {"keypress 300\n", "line 1: out of range: '300' (0 to 255)", 2},
        // The messages reach only what a player could reach: nothing behind a modal window.
        {"click Form1.MenuHelpAbout\nkeydown VK_PAUSE\n", "line 2: Form1 is behind a modal window",
         2},
        {"click Form1.MenuHelpAbout\nkeypress a\n", "line 2: Form1 is behind a modal window", 2},
        {"click Form1.MenuHelpAbout\nclick Form1.ToolButton2\n",
         "line 2: AboutBox is shown modally", 2},
        {"click Form1.MenuHelpAbout\nclick AboutBox.BitBtnOK\nkeydown VK_PAUSE\n", "", 0},
        // The player's hands: keys by name, window points, the right button by its word.
        {"down VK_LEFT\ntick 3\nup VK_LEFT\nkey Z\nkey VK_F1\nmouse 5 5\nclickat 5 600 right\n", "",
         0},
        {"key VK_NOPE\n", "line 1: unknown key 'VK_NOPE'", 2},
        {"up\n", "line 1: wrong number of arguments for up", 2},
        {"mouse 1\n", "line 1: wrong number of arguments for mouse", 2},
        {"clickat 5 600 left\n", "line 1: clickat takes X Y and, for the right button, right", 2},
        {"clickat 40 5\n",
         "line 1: the menus take the mouse only in the real window: open them with keys", 2},
        // A recorded session's own lines: buttons pressed and let go apart, the mouse on the
        // menu by title and item, the window closed, and what still holds after the player quit.
        {"mousedown 5 600\ntick 3\nmouseup 5 600\nmousedown 5 600 right\nclose\n", "", 0},
        {"mouseup 40 5\n",
         "line 1: the menus take the mouse only in the real window: open them with keys", 2},
        {"menu pull 1\nmenu hover 2\nmenu light 1\nmenu choose 0\nmenu close\n", "", 0},
        {"menu pull 3\n", "line 1: out of range: '3' (0 to 2)", 2},
        {"menu light 0\n", "line 1: no menu is pulled down", 2},
        {"menu open 1\n", "line 1: menu takes pull N, hover N, light N, choose N or close", 2},
        {"tick 4\nkey VK_ESCAPE\ntick 9\nup Z\nexpect tick 4\n", "", 0},
        {"tick 4\nclose\nexpect tick 5\n", "line 3: tick is 4, expected 5", 1},
        // A recorded session's message box: its text's size, its title and its text, quoted.
        {"box 400 13 \"Help\" \"It \\u0023 broke, \\\"badly\\\"\"\nkey VK_ESCAPE\ntick\n"
         "expect tick 1\n",
         "", 0},
        {"tick 5\nbox 400 13 \"Vantorel\" \"x\"\ntick 3\nexpect tick 5\n", "", 0},
        {"box 400 13 \"Help\"\n", "line 1: box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"", 2},
        {"box 400 13 \"Help\" \"open\n", "line 1: box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"", 2},
        {"box 400 13 \"Help\" \"a\\u00zz\"\n", "line 1: box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"",
         2},
        {"box 400 13 \"Help\" \"a\" more\n", "line 1: box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"",
         2},
        {"box -4 13 \"Help\" \"a\"\n", "line 1: out of range: '-4' (0 to 1000000)", 2},
        // `expect` passes silently, or stops the run with status 1 saying what it found.
        {"tick\nexpect tick 1\nexpect Form1.Caption \"Vantorel\"\n", "", 0},
        {"tick\nexpect tick 2\ntick\n", "line 2: tick is 1, expected 2", 1},
        {"expect Form1.Caption Vantorel\n",
         "line 1: Form1.Caption is \"Vantorel\", expected Vantorel", 1},
        {"expect GameState.Nothing 1\n", "line 1: unknown path 'GameState.Nothing'", 2},
        {"expect tick\n", "line 1: expect needs a path and a value", 2},
        // Pictures that cannot be written.
        {"frame /dev/full\n", "line 1: cannot write '/dev/full'", 2},
        {"tick\nscore /nonexistent-folder/score.png\n",
         "line 2: cannot write '/nonexistent-folder/score.png'", 2},
        {"image DXImageList2 0 /dev/full\n", "line 1: cannot write '/dev/full'", 2},
        // A line has an end: past 1048576 characters it is refused, newline or not.
        {"tick\n" + std::string(1048577, 'x') + "\n", "line 2: longer than 1048576 characters", 2},
        {std::string(3000000, '\0'), "line 1: longer than 1048576 characters", 2},
        {"# " + std::string(1048574, 'x') + "\ntick\n", "", 0},
    };
    for (const Case& c : cases) {
        const Outcome r = Replay(c.Script);
        const std::string what = c.Script.substr(0, 60);
        EXPECT_EQ(r.Status, c.Status) << what;
        EXPECT_EQ(FirstLine(r.Err), c.FirstError.empty() ? "" : "vantorel-replay: " + c.FirstError)
            << what;
    }
}

// The main window resized past what its play area can be: the standard error box says so once,
// and the game goes on at the old size.
TEST(Replay, ARestoreTooLargeForThePlayAreaIsReportedAndPlayGoesOn) {
    const Outcome r = Replay("restore 100000 100000\ntick 3\ndump errors tick Form1.DXDraw1\n"
                             "tick\ndump errors\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "{\"errors\": [\"A drawing surface of 99992 x 99456 pixels is too large.\"], "
                     "\"tick\": 3, \"Form1.DXDraw1\": {\"Width\": 99992, \"Height\": 99456, "
                     "\"Initialized\": true}}\n{\"errors\": []}\n");
}

// A message box the recorded game showed is shown again: it takes the keys the player gave it
// (Enter and Esc close it; neither drops a bomb nor quits the game behind it) and the game stands
// still while it is up, so the play reads as a session without those keys at all.
TEST(Replay, ARecordedMessageBoxTakesTheKeysThePlayerGaveIt) {
    const std::string box = "box 389 26 \"Help\" \"Help is not available: the help file "
                            "GARVIK.HLP is damaged: line 1: \\u0023.\"\n";
    const std::string withBox = "tick 5\n" + box + "key VK_RETURN\ntick 5\n" + box +
                                "down VK_ESCAPE\nup VK_ESCAPE\ntick 5\n"
                                "dump tick GameState MySprite SpriteAmu SpriteAmu2\n";
    const Outcome boxed = Replay(withBox);
    ASSERT_EQ(boxed.Status, 0) << boxed.Err;
    const Outcome plain = Replay("tick 15\ndump tick GameState MySprite SpriteAmu SpriteAmu2\n");
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(boxed.Out, plain.Out);
    // Without the box, the Esc quits and the Enter drops a bomb.
    const Outcome bare = Replay("tick 5\nkey VK_RETURN\ntick 5\nkey VK_ESCAPE\ntick 5\n"
                                "dump tick GameState MySprite SpriteAmu SpriteAmu2\n");
    ASSERT_EQ(bare.Status, 0) << bare.Err;
    EXPECT_NE(bare.Out, plain.Out);
}

// A signal asking the run to stop (the window and timedemo runs catch SIGINT and SIGTERM) ends
// it where it is, with 128 + the signal, and nothing after.
TEST(Replay, ARunAskedToStopEndsWithTheSignalsStatus) {
    HeadlessPlatform platform;
    SetPlatform(&platform);
    std::istringstream in("tick 3\ndump tick\ntick 1000\ndump tick\n");
    std::ostringstream out, err;
    ReplayScript replay(platform, in, out);
    int asked = 0;
    replay.Interrupted = [&asked] { return ++asked > 20 ? 15 : 0; };
    EXPECT_EQ(replay.Run(err), 143);
    EXPECT_EQ(out.str(), "{\"tick\": 3}\n");
    EXPECT_EQ(err.str(), "");
}

// An output that cannot take the dump is an error of the line that wrote it.
TEST(Replay, AnOutputThatCannotBeWrittenIsAnError) {
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    HeadlessPlatform platform;
    SetPlatform(&platform);
    std::istringstream in("tick\ndump tick\n");
    std::ostringstream err;
    ReplayScript replay(platform, in, out);
    EXPECT_EQ(replay.Run(err), 2);
    EXPECT_EQ(err.str(), "vantorel-replay: line 2: cannot write the output\n");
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

// Keys held with `down` stay in the keyboard table across ticks, as a player's finger does, and
// steer exactly as the play states held by `tick` do.
TEST(Replay, KeysHeldDownSteerTheJetUntilLetGo) {
    const Outcome r = Replay("down VK_LEFT\ndown VK_UP\ntick 5\nup VK_LEFT\nup VK_UP\ntick 3\n"
                             "dump MySprite.X MySprite.Y GameState.Heading\n");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "{\"MySprite.X\": -5, \"MySprite.Y\": 10, \"GameState.Heading\": -2}\n");
}

// The mouse on the menu does what the drawn menu does: Option, light Sound OFF, choose it.
TEST(Replay, AMenuCommandByTheMouseIsReplayedByTitleAndItem) {
    const Outcome r = Replay("menu pull 1\nmenu light 1\ndump Form1.Caption\nmenu choose 1\n"
                             "dump Form1.Caption Form1.MenuOptionSoundOff.Checked\n");
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "{\"Form1.Caption\": \"Vantorel\"}\n"
                     "{\"Form1.Caption\": \"Vantorel   Sound is OFF !\", "
                     "\"Form1.MenuOptionSoundOff.Checked\": true}\n");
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
