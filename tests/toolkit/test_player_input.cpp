// The player's hands entering the toolkit: clicks hit-tested on the components' bounds in the
// front-most window, press and release on the same control, the keyboard table and F1 by the
// pointer, on a small main window (menu bar, 300 x 200 client) and a 100 x 60 dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/PlayerInput.h"
#include "platform/toolkit/SessionRecorder.h"

namespace {

struct Main : TForm {
    Main() : TForm("Main") {
        Menu = &menu;
        SetBounds(0, 0, 300, 200);
        panel.SetBounds(0, 150, 300, 50);
        button.SetBounds(10, 10, 40, 20);
        cover.SetBounds(100, 10, 40, 20);
        under.SetBounds(100, 10, 40, 20);
        link.SetBounds(200, 10, 0, 0);
        panel.HelpContext = 2;
    }
    TMainMenu menu;
    TMenuItem game{"Game", "&Game"};
    TPanel panel{"Panel", this};
    TToolButton button{"Button", &panel};
    TToolButton under{"Under", &panel};
    TBevel cover{"Cover", &panel}; // drawn over Under, with no click of its own
    TLabel link{"Link", &panel};   // sized by its caption as drawn
};

struct Box : TForm {
    Box() : TForm("Box") {
        SetBounds(0, 0, 100, 60);
        ok.SetBounds(10, 30, 80, 20);
    }
    TBitBtn ok{"OK", this};
};

class PlayerInput : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        Application = &app;
        app.CreateForm(main);
        app.CreateForm(box);
        main->menu.Items = {&main->game};
        auto log = [this](const std::string& what) {
            return [this, what] { clicks.push_back(what); };
        };
        main->button.OnClick = log("button");
        main->under.OnClick = log("under");
        main->link.OnClick = log("link");
        main->panel.OnClick = log("panel");
        box->ok.OnClick = log("ok");
        main->Show();
    }
    void TearDown() override { Application = nullptr; }
    void Send(TInputEvent::Kind what, int x, int y) {
        TInputEvent e;
        e.What = what;
        e.At = {x, y};
        input.Deliver(app, e);
        while (app.HasMessages())
            app.HandleMessage();
    }
    void Deliver(const TInputEvent& e) {
        input.Deliver(app, e);
        while (app.HasMessages())
            app.HandleMessage();
    }
    void Click(int x, int y) {
        Send(TInputEvent::Kind::MouseDown, x, y);
        Send(TInputEvent::Kind::MouseUp, x, y);
    }
    std::vector<std::string> ClicksAt(int x, int y) {
        clicks.clear();
        Click(x, y);
        return clicks;
    }

    HeadlessPlatform platform;
    TApplication app;
    Main* main = nullptr;
    Box* box = nullptr;
    TPlayerInput input{platform.Keys};
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

// The main window's client area starts below the menu bar (19): the panel lies at y 169 to 218.
TEST_F(PlayerInput, AClickGoesToTheInnermostClickableControlUnderThePointer) {
    const struct {
        int X, Y;
        Clicks Expected;
    } cases[] = {
        {15, 180, {"button"}}, // the button, inside the panel
        {5, 180, {"panel"}},   // the panel around it
        {110, 180, {"panel"}}, // the bevel drawn over Under hides it
        {205, 180, {"panel"}}, // the label has no size until it is drawn
        {150, 100, {}},        // the client area above the panel: nothing clicks there
        {49, 198, {"button"}}, // the button's last pixel
        {50, 180, {"panel"}},  // one past it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClicksAt(c.X, c.Y), c.Expected) << c.X << ", " << c.Y;
    main->link.DrawnSize = {30, 12};
    EXPECT_EQ(ClicksAt(205, 180), Clicks{"link"});
}

TEST_F(PlayerInput, AClickNeedsItsPressAndReleaseOnOneEnabledControl) {
    Send(TInputEvent::Kind::MouseDown, 15, 180);
    Send(TInputEvent::Kind::MouseUp, 5, 180); // let go beside it
    EXPECT_TRUE(clicks.empty());
    main->panel.Enabled = false; // a disabled parent takes the button's clicks with it
    EXPECT_EQ(ClicksAt(15, 180), Clicks{});
    main->panel.Enabled = true;
    main->button.Visible = false;
    EXPECT_EQ(ClicksAt(15, 180), Clicks{"panel"});
}

// The dialog appears centred on the window (300 x 219), with its 19-row caption: its client
// area at 100, 89.
TEST_F(PlayerInput, ADialogInFrontTakesTheClicksOverItAndAModalOneBlocksTheRest) {
    box->Show();
    EXPECT_EQ(box->ClientOrigin.X, 100);
    EXPECT_EQ(box->ClientOrigin.Y, 89);
    EXPECT_EQ(ClicksAt(115, 125), Clicks{"ok"});
    // A press on the main window gives it the keyboard back from the modeless dialog.
    EXPECT_EQ(ClicksAt(5, 180), Clicks{"panel"});
    EXPECT_EQ(app.Windows.Focus(), main);
    box->Hide();
    box->ShowOnTop();
    EXPECT_EQ(ClicksAt(5, 180), Clicks{});
    EXPECT_EQ(app.Windows.Focus(), box);
    EXPECT_EQ(ClicksAt(115, 125), Clicks{"ok"});
}

TEST_F(PlayerInput, TheMenuBarAndAnActiveMenuKeepTheirClicksForTheDrawnMenu) {
    TInputEvent press;
    press.What = TInputEvent::Kind::MouseDown;
    press.At = {10, 5};
    EXPECT_FALSE(input.Deliver(app, press));
    app.Menus.KeyDown(main->menu, VK_F10, false); // the bar selected
    press.At = {15, 180};
    EXPECT_FALSE(input.Deliver(app, press));
    app.Menus.Close();
    EXPECT_EQ(ClicksAt(15, 180), Clicks{"button"});
}

TEST_F(PlayerInput, KeysHoldTheTableAndF1AsksForHelpWhereThePointerIs) {
    TInputEvent key;
    key.Key = VK_LEFT;
    input.Deliver(app, key);
    EXPECT_EQ(platform.Keys[VK_LEFT], 0x80);
    key.What = TInputEvent::Kind::KeyUp;
    input.Deliver(app, key);
    EXPECT_EQ(platform.Keys[VK_LEFT], 0);
    app.HelpFile = "X.HLP";
    Send(TInputEvent::Kind::MouseMove, 150, 190); // over the panel
    key.What = TInputEvent::Kind::KeyDown;
    key.Key = VK_F1;
    input.Deliver(app, key);
    while (app.HasMessages())
        app.HandleMessage();
    ASSERT_EQ(platform.Help.size(), 1u);
    EXPECT_EQ(platform.Help[0].Data, 2);
}

// Events come in batches: each is taken in at once (the keyboard table marked), and what it asks
// of the game is queued behind what came before it. A record is written in the order the game
// handled its messages: a resize queued before a key is written before it, a click lands on the
// dialog where the resize before it put it, and a key whose press was still queued when the
// keyboard went away is let go right after that press.
TEST_F(PlayerInput, ARecordedSessionIsWrittenInTheOrderTheGameHandledItsMessages) {
    std::ostringstream out;
    TSessionRecorder recorder(out, "session", "game");
    input.Recorder = &recorder;
    box->Show(); // centred on the 300 x 219 window: its client area at 100, 89
    auto resize = [&] {
        app.PostMessage([&] {
            recorder.Restore(408, 465);
            main->SetBounds(0, 0, 400, 400); // the dialog is centred again: client at 150, 189
            box->ClientOrigin = CentredOrigin(app, *box);
        });
    };
    auto event = [&](TInputEvent::Kind what, std::uint16_t vk, TPoint at = {}) {
        TInputEvent e;
        e.What = what;
        e.Key = vk;
        e.At = at;
        input.Deliver(app, e);
    };
    resize();
    event(TInputEvent::Kind::KeyDown, 'Z');
    event(TInputEvent::Kind::MouseDown, 0, {165, 225}); // on OK where the resize moved it
    event(TInputEvent::Kind::MouseUp, 0, {165, 225});
    EXPECT_EQ(platform.Keys['Z'], 0x80); // taken in with its event
    event(TInputEvent::Kind::KeyDown, 'X');
    std::memset(platform.Keys, 0, sizeof platform.Keys); // the window lost the keyboard
    recorder.ReleaseHeldKeys();
    recorder.Active(false);
    while (app.HasMessages())
        app.HandleMessage();
    // The activation is the game's at once; the rest waited in the queue.
    EXPECT_EQ(out.str(), "deactivate\n"
                         "restore 408 465\n"
                         "down Z\n"
                         "up Z\n"
                         "mousedown 165 225\n"
                         "mouseup 165 225\n"
                         "down X\n"
                         "up X\n");
    EXPECT_EQ(clicks, Clicks{"ok"});
}

TEST(TypedCharacter, LettersAndDigitsTypeThemselves) {
    EXPECT_EQ(TypedCharacter('A', false), 'a');
    EXPECT_EQ(TypedCharacter('A', true), 'A');
    EXPECT_EQ(TypedCharacter('7', false), '7');
    EXPECT_EQ(TypedCharacter(VK_SPACE, false), 0); // made by the key routing
    EXPECT_EQ(TypedCharacter(VK_F1, false), 0);
}

} // namespace

// A recorded session writes the hands as a replay without a window must land them: buttons as
// pressed and let go, a label sized by its drawn caption as the click it became, a press on the
// menu bar not at all (the drawn menu writes what it did), keys as held, each after the ticks
// that came before it.
TEST_F(PlayerInput, ARecordedSessionWritesTheHandsAsAWindowlessReplayCanLandThem) {
    std::ostringstream out;
    TSessionRecorder recorder(out, "session", "game");
    std::uint64_t ticks = 0;
    recorder.Ticks = [&ticks] { return ticks; };
    input.Recorder = &recorder;
    main->link.DrawnSize = {30, 12};
    Send(TInputEvent::Kind::MouseMove, 150, 100);
    ticks = 3;
    Click(15, 180);
    Click(205, 180);
    Send(TInputEvent::Kind::MouseDown, 40, 5); // the menu bar's
    TInputEvent key;
    key.Key = VK_LEFT;
    Deliver(key);
    ticks = 4;
    key.What = TInputEvent::Kind::KeyUp;
    Deliver(key);
    EXPECT_EQ(out.str(), "tick 3\n"
                         "mousedown 15 180\n"
                         "mouseup 15 180\n"
                         "mouse 205 180\n"
                         "click Main.Link\n"
                         "mouse 40 5\n"
                         "down VK_LEFT\n"
                         "tick\n"
                         "up VK_LEFT\n");
}
