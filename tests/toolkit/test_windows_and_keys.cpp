// The window stack, the keyboard's way to a window, dialog keys and the menu under the keyboard,
// on small forms of their own: who has the keyboard after each show and hide, what Enter, Esc,
// Tab and access letters do in a dialog, and which keys the main menu takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/MessageForm.h"

namespace {

// A main window with a menu and a key log, and a dialog with Help (tab order 2) and OK (1).
struct MainWindow : TForm {
    MainWindow() : TForm("Main") { Menu = &menu; }
    TMainMenu menu;
    TMenuItem game{"Game", "&Game"};
    TMenuItem gameNew{"GameNew", "&New Game", &game};
    TMenuItem sep{"Sep", "-", &game};
    TMenuItem play{"Play", "Play", &game};
    TMenuItem option{"Option", "&Option"};
    TMenuItem stage1{"Stage1", "&1 Stage", &option};
    TMenuItem stage2{"Stage2", "&2 Stage", &option};
    TMenuItem help{"Help", "&Help"};
    TMenuItem about{"About", "&About", &help};
};

struct Dialog : TForm {
    Dialog() : TForm("Dialog") {
        helpButton.Caption = "&Help";
        helpButton.TabOrder = 2;
        ok.Caption = "OK";
        ok.Default = true;
        ok.TabOrder = 1;
    }
    TBitBtn helpButton{"HelpButton", this};
    TBitBtn ok{"OK", this};
};

class WindowsAndKeys : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        Application = &app;
        app.CreateForm(main);
        app.CreateForm(dialog);
        app.CreateForm(other);
        main->menu.Items = {&main->game, &main->option, &main->help};
        main->play.Enabled = false;
        auto log = [this](const std::string& what) {
            return [this, what] { clicks.push_back(what); };
        };
        main->gameNew.OnClick = log("new");
        main->play.OnClick = log("play");
        main->stage1.OnClick = log("stage1");
        main->stage2.OnClick = log("stage2");
        main->about.OnClick = log("about");
        dialog->ok.OnClick = log("ok");
        dialog->helpButton.OnClick = log("help");
        other->ok.OnClick = log("other ok");
        main->OnKeyDown = [this](std::uint16_t& k) { keys.push_back(k); };
        main->OnKeyPress = [this](char& c) { chars.push_back(c); };
        main->Show();
    }
    void TearDown() override { Application = nullptr; }
    void Pump() {
        while (app.HasMessages())
            app.HandleMessage();
    }
    // A key tapped: pressed and released (Alt's release is left to the tests that need it).
    void Key(std::uint16_t vk, bool shift = false, bool alt = false) {
        app.KeyDown(vk, shift, alt);
        if (vk != VK_MENU) app.KeyUp(vk);
        Pump();
    }

    HeadlessPlatform platform;
    TApplication app;
    MainWindow* main = nullptr;
    Dialog* dialog = nullptr;
    Dialog* other = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::uint16_t> keys;
    std::vector<char> chars;
};

TEST_F(WindowsAndKeys, AMessageFromAModalWindowShowsOnTopAndGivesTheKeyboardBack) {
    EXPECT_EQ(app.Windows.Focus(), main);
    int activations = 0;
    dialog->OnActivate = [&] { ++activations; };
    dialog->ShowOnTop(); // modal, as the About box is
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(app.Windows.Focus(), dialog);
    EXPECT_TRUE(app.Windows.Blocked(*main));
    TMessageForm message("Help", "No help here.");
    message.ShowOnTop(); // the dialog's Help button asks for help
    EXPECT_EQ(app.Windows.Order(), (std::vector<TForm*>{main, dialog, &message}));
    EXPECT_EQ(app.Windows.Focus(), &message);
    EXPECT_TRUE(app.Windows.Blocked(*dialog));
    app.ActivateForm(*dialog); // a click on the dialog behind the message changes nothing
    EXPECT_EQ(app.Windows.Focus(), &message);
    Key(VK_RETURN); // OK closes the message...
    EXPECT_FALSE(message.Visible);
    EXPECT_EQ(app.Windows.Focus(), dialog); // ...and the dialog has the keyboard again
    EXPECT_EQ(activations, 2);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    dialog->Close();
    EXPECT_EQ(app.Windows.Focus(), main);
    EXPECT_EQ(app.Windows.Order(), (std::vector<TForm*>{main}));
}

TEST_F(WindowsAndKeys, EscClosesAMessageAndTheWindowBelowKeepsItsKeys) {
    TMessageForm message("Error", "Something failed.");
    message.ShowOnTop();
    Key(VK_PAUSE);
    Key(VK_ESCAPE);
    EXPECT_FALSE(message.Visible);
    EXPECT_TRUE(keys.empty()) << "the main window heard a key meant for the message";
    EXPECT_TRUE(chars.empty());
    EXPECT_FALSE(app.Terminated());
    Key(VK_ESCAPE);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_ESCAPE}));
    EXPECT_EQ(chars, (std::vector<char>{27}));
}

TEST_F(WindowsAndKeys, AModelessDialogAndTheMainWindowTradeTheKeyboardByClicks) {
    dialog->Show();
    other->Show();
    EXPECT_EQ(app.Windows.Focus(), other);
    EXPECT_FALSE(app.Windows.Blocked(*main));
    app.ActivateForm(*main);
    EXPECT_EQ(app.Windows.Focus(), main);
    // The main window stays at the back, under the windows it owns.
    EXPECT_EQ(app.Windows.Order(), (std::vector<TForm*>{main, dialog, other}));
    app.ActivateForm(*dialog);
    EXPECT_EQ(app.Windows.Order(), (std::vector<TForm*>{main, other, dialog}));
    dialog->Hide(); // had the keyboard since the main window had it: gives it back there
    EXPECT_EQ(app.Windows.Focus(), main);
    other->Hide();
    EXPECT_EQ(app.Windows.Focus(), main);
    EXPECT_EQ(app.Windows.Order(), (std::vector<TForm*>{main}));
}

TEST_F(WindowsAndKeys, ADialogsKeysPressItsButtons) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        bool shift, alt;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"Enter presses the default button", {VK_RETURN}, false, false, {"ok"}},
        {"Space presses the focused button", {VK_SPACE}, false, false, {"ok"}},
        {"Tab moves on in tab order", {VK_TAB, VK_RETURN}, false, false, {"help"}},
        {"Tab wraps around", {VK_TAB, VK_TAB, VK_RETURN}, false, false, {"ok"}},
        {"Shift+Tab moves back", {VK_TAB, VK_SPACE}, true, false, {"help"}},
        {"Esc without a Cancel button does nothing", {VK_ESCAPE}, false, false, {}},
        {"an access letter presses its button", {'H'}, false, false, {"help"}},
        {"and so does Alt with it", {'H'}, false, true, {"help"}},
        {"other keys do nothing", {VK_LEFT, 'Z', VK_PAUSE}, false, false, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        dialog->Show(); // each showing starts at the first button in tab order
        for (std::uint16_t k : c.keys)
            Key(k, c.shift, c.alt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_TRUE(keys.empty() && chars.empty()) << c.what << ": the main window heard it";
        EXPECT_FALSE(app.Terminated()) << c.what;
        dialog->Hide();
    }
}

// Space or Enter held for the game when a dialog appears: the system repeats the key, and none
// of the repeats presses the dialog's button; only a press after the release does. A key first
// pressed in the dialog presses once, however long it is held.
TEST_F(WindowsAndKeys, AKeyHeldBeforeADialogShowsDoesNothingToItUntilPressedAgain) {
    for (std::uint16_t vk : {std::uint16_t(VK_RETURN), std::uint16_t(VK_SPACE)}) {
        clicks.clear();
        keys.clear();
        app.KeyDown(vk, false, false); // held in play
        Pump();
        EXPECT_EQ(keys, (std::vector<std::uint16_t>{vk}));
        dialog->Show();
        for (int repeat = 0; repeat < 5; ++repeat)
            app.KeyDown(vk, false, false);
        Pump();
        EXPECT_TRUE(clicks.empty()) << vk << ": a repeat of a key held before pressed a button";
        app.KeyUp(vk);
        app.KeyDown(vk, false, false); // pressed again
        for (int repeat = 0; repeat < 5; ++repeat)
            app.KeyDown(vk, false, false);
        Pump();
        EXPECT_EQ(clicks, (std::vector<std::string>{"ok"})) << vk;
        app.KeyUp(vk);
        dialog->Hide();
    }
}

TEST_F(WindowsAndKeys, TabSkipsADisabledButtonAndACancelButtonTakesEsc) {
    dialog->helpButton.Enabled = false;
    dialog->Show();
    Key(VK_TAB);
    Key(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
    dialog->helpButton.Enabled = true;
    dialog->helpButton.Cancel = true;
    Key(VK_ESCAPE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "help"}));
}

TEST_F(WindowsAndKeys, TheMenuUnderTheKeyboard) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, bool>> keys; // key, with Alt
        std::vector<std::string> clicks;
        bool stillActive;
    };
    const Case cases[] = {
        {"Alt+O then its item's letter", {{'O', true}, {'2', false}}, {"stage2"}, false},
        {"Alt+G, arrows past the separator, Enter on a disabled item",
         {{'G', true}, {VK_DOWN, false}, {VK_RETURN, false}},
         {},
         true},
        {"Up wraps to the last item",
         {{'G', true}, {VK_UP, false}, {VK_UP, false}, {VK_RETURN, false}},
         {"new"},
         false},
        {"F10 selects the bar, Right and Enter pull Option, Enter chooses its first item",
         {{VK_F10, false}, {VK_RIGHT, false}, {VK_RETURN, false}, {VK_RETURN, false}},
         {"stage1"},
         false},
        {"Left from the first menu wraps to Help",
         {{'G', true}, {VK_LEFT, false}, {'A', false}},
         {"about"},
         false},
        {"Esc closes a pulled menu without choosing", {{'H', true}, {VK_ESCAPE, false}}, {}, false},
        {"Esc leaves the selected bar", {{VK_F10, false}, {VK_ESCAPE, false}}, {}, false},
        {"the bar takes a title's letter",
         {{VK_F10, false}, {'O', false}, {'1', false}},
         {"stage1"},
         false},
        {"a letter no item has does nothing", {{'O', true}, {'X', false}}, {}, true},
    };
    for (const Case& c : cases) {
        clicks.clear();
        for (auto [k, alt] : c.keys)
            Key(k, false, alt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(app.Menus.Active(), c.stillActive) << c.what;
        EXPECT_TRUE(keys.empty()) << c.what << ": the main window heard a menu key";
        app.Menus.Close();
        keys.clear();
        chars.clear();
    }
}

TEST_F(WindowsAndKeys, AltAloneSelectsTheBarAndTheGameHearsNothingWhileItIsActive) {
    Key(VK_MENU);
    app.KeyUp(VK_MENU);
    EXPECT_TRUE(app.Menus.Active());
    EXPECT_FALSE(app.Menus.Pulled());
    EXPECT_TRUE(app.InMenuLoop()); // the game stands still
    keys.clear();
    Key(VK_SPACE);
    app.KeyPress('x');
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(chars.empty());
    Key(VK_MENU);
    app.KeyUp(VK_MENU);
    EXPECT_FALSE(app.Menus.Active());
    // Alt with another key between is no Alt alone.
    Key(VK_MENU);
    Key(VK_LEFT);
    app.KeyUp(VK_MENU);
    EXPECT_FALSE(app.Menus.Active());
}

TEST_F(WindowsAndKeys, TheMenuBelongsToTheMainWindowsKeyboard) {
    dialog->Show();
    Key('O', false, true); // Alt+O in front of a dialog is the dialog's, which has no O
    EXPECT_FALSE(app.Menus.Active());
    Key(VK_F10);
    EXPECT_FALSE(app.Menus.Active());
}

TEST_F(WindowsAndKeys, ReactivatingTheApplicationActivatesTheWindowWithTheKeyboard) {
    int activations = 0;
    dialog->OnActivate = [&] { ++activations; };
    dialog->Show();
    EXPECT_EQ(activations, 1);
    app.SetActive(false);
    EXPECT_EQ(activations, 1);
    app.SetActive(true);
    EXPECT_EQ(activations, 2);
    app.ActivateForm(*main);
    app.SetActive(false);
    app.SetActive(true);
    EXPECT_EQ(activations, 2); // the main window had the keyboard, not the dialog
    app.ActivateForm(*dialog);
    EXPECT_EQ(activations, 3);
}

} // namespace
