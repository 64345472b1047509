#include "replay/Script.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <sstream>
#include <string_view>

#include "app/GarvikUnit.h"
#include "app/Program.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/HelpKey.h"
#include "replay/GameFields.h"
#include "replay/Png.h"

ReplayScript::ReplayScript(HeadlessPlatform& platform, std::istream& in, std::ostream& out)
    : platform_(platform), in_(in), out_(out) {}

ReplayScript::~ReplayScript() = default;

// Every failure of a line, whatever raised it, stops the run the same way: the line named on
// standard error, status 2.
int ReplayScript::Run(std::ostream& err) {
    std::string failure;
    try {
        ReadPreamble();
        platform_.OnWait = [this](TApplication& app, int timeout) { Wait(app, timeout); };
        platform_.EffectStamp = [] { return Form1 ? Form1->DXTimer1.Fired() : 0; };
        started_ = true;
        const int status = RunProgram([this] { AfterTheEnd(); });
        // A signal that broke off a read of the script ends it early: the run did not finish.
        if (const int signal = Interrupted ? Interrupted() : 0) return 128 + signal;
        out_.flush();
        if (!out_) Fail("cannot write the output");
        return status;
    } catch (const Stopped& e) {
        out_.flush();
        return 128 + e.Signal;
    } catch (const Mismatch& e) {
        out_.flush();
        err << "vantorel-replay: line " << current_line_ << ": " << e.Message << '\n';
        return 1;
    } catch (const Error& e) {
        failure = e.Message;
    } catch (const FieldError& e) {
        failure = e.Message;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    out_.flush();
    // Messages quote the script's words cut short; one raised by the game may quote them whole.
    constexpr std::size_t kLongest = 200;
    if (failure.size() > kLongest) failure = failure.substr(0, kLongest) + "...";
    err << "vantorel-replay: line " << current_line_ << ": " << failure << '\n';
    return 2;
}

bool ReplayScript::NextLine(Line& line) {
    if (has_pending_) {
        line = pending_;
        has_pending_ = false;
        current_line_ = line.Number;
        return true;
    }
    std::string text;
    while (ReadBoundedLine(text)) {
        ++line_number_;
        if (const auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        line = {line_number_, {}, text};
        for (std::string w; words >> w;)
            line.Words.push_back(w);
        if (line.Words.empty()) continue;
        current_line_ = line.Number;
        return true;
    }
    return false;
}

// A line is read up to its newline or the end of the script, but never past kLongestLine
// characters: a script without newlines (a device of endless bytes) is refused, not held whole.
bool ReplayScript::ReadBoundedLine(std::string& text) {
    text.clear();
    std::streambuf* buffer = in_.rdbuf();
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            return !text.empty();
        }
        if (c == '\n') return true;
        if (text.size() == kLongestLine) {
            current_line_ = line_number_ + 1;
            Fail("longer than " + std::to_string(kLongestLine) + " characters");
        }
        text += char(c);
    }
}

// Lines that set up the machine come before start-up.
void ReplayScript::ReadPreamble() {
    Line line;
    while (NextLine(line)) {
        const auto& w = line.Words;
        if (w[0] == "desktop" && w.size() == 3) {
            const int width = int(Whole(w[1], 0, kLargestWindow));
            const int height = int(Whole(w[2], 0, kLargestWindow));
            if (width < 200 || height < 600)
                Fail("desktop too small: the window needs at least 200 x 600");
            platform_.Desktop = {0, 0, width, height};
        } else if (w[0] == "joystick" && w.size() == 4) {
            platform_.JoystickPresent = true;
            Joystick(line);
        } else {
            pending_ = line;
            has_pending_ = true;
            return;
        }
    }
}

// The program has ended (the player quit) with lines left: a recorded session ends with the
// state it quit in, which `expect` and `dump` read as the program left it. What the player did
// after quitting reached no one, and is passed over.
void ReplayScript::AfterTheEnd() {
    Line line;
    while (NextLine(line)) {
        const std::string& cmd = line.Words[0];
        if (cmd == "expect") {
            if (line.Words.size() < 3) Fail("expect needs a path and a value");
            Expect(line);
        } else if (cmd == "dump") {
            const std::vector<std::string> paths(line.Words.begin() + 1, line.Words.end());
            out_ << (paths.empty() ? Fields().Dump() : Fields().Dump(paths)) << '\n';
            if (!out_.flush()) Fail("cannot write the output");
        }
    }
}

void ReplayScript::Wait(TApplication& app, int timeoutMs) {
    for (;;) {
        if (const int signal = Interrupted ? Interrupted() : 0) throw Stopped{signal};
        if (ticks_left_ > 0) {
            --ticks_left_;
            HoldPlayStates(true);
            platform_.Clock += 10;
            return;
        }
        if (holding_states_) HoldPlayStates(false);
        if (wait_left_ > 0) {
            // Step to the next timer that is due, so that every timer fires on its time.
            long long step =
                timeoutMs > 0 ? std::min<long long>(timeoutMs, wait_left_) : wait_left_;
            platform_.Clock += std::uint32_t(step);
            wait_left_ -= step;
            return;
        }
        Line line;
        if (!NextLine(line)) {
            app.Terminate();
            return;
        }
        if (Execute(app, line)) return;
    }
}

bool ReplayScript::Execute(TApplication& app, const Line& line) {
    const auto& w = line.Words;
    const std::string& cmd = w[0];
    auto args = [&](std::size_t lo, std::size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi) Fail("wrong number of arguments for " + cmd);
    };
    if (cmd == "tick") {
        StartTicks(line);
        return false; // the wait loop hands the ticks out one at a time
    }
    if (cmd == "wait") {
        args(1, 1);
        wait_left_ = Whole(w[1], 0, std::numeric_limits<int>::max());
        return false;
    }
    if (cmd == "hold" || cmd == "release") {
        args(1, 64);
        for (std::size_t i = 1; i < w.size(); ++i) {
            const auto vk = VirtualKeyFromName(w[i]);
            if (!vk) Fail("unknown key " + Quote(w[i]));
            platform_.Keys[vk] = cmd == "hold" ? 0x80 : 0;
        }
        return false;
    }
    if (cmd == "keydown" || cmd == "keypress") {
        args(1, 1);
        KeyMessage(app, line, cmd == "keypress");
        return true;
    }
    if (cmd == "key" || cmd == "down" || cmd == "up") {
        args(1, 1);
        Physical(app, line);
        return true;
    }
    if (cmd == "mouse" || cmd == "clickat" || cmd == "mousedown" || cmd == "mouseup") {
        args(2, cmd == "mouse" ? 2 : 3);
        Physical(app, line);
        return true;
    }
    if (cmd == "menu") {
        args(1, 2);
        MenuLine(app, line);
        return true;
    }
    if (cmd == "close") {
        args(0, 0);
        // As the window's close box or a quit request from the system asks it.
        app.PostMessage([&app] {
            if (app.MainForm)
                app.MainForm->Close();
            else
                app.Terminate();
        });
        return true;
    }
    if (cmd == "expect") {
        if (w.size() < 3) Fail("expect needs a path and a value");
        Expect(line);
        return false;
    }
    if (cmd == "window") {
        args(1, 1);
        if (!WriteWindow) Fail("window needs the real window (--window)");
        if (!WriteWindow(w[1])) Fail("cannot write " + Quote(w[1]));
        return false;
    }
    if (cmd == "click") {
        args(1, 1);
        Click(app, w[1]);
        return true;
    }
    if (cmd == "pointer") {
        args(2, 2);
        pointer_ = {int(Whole(w[1], -kLargestWindow, kLargestWindow)),
                    int(Whole(w[2], -kLargestWindow, kLargestWindow))};
        return false;
    }
    if (cmd == "help") {
        args(1, 2);
        HelpViewerLine(app, line);
        return true;
    }
    if (cmd == "activate" || cmd == "deactivate") {
        args(0, 0);
        platform_.Foreground = cmd == "activate";
        app.SetActive(cmd == "activate");
        return true;
    }
    if (cmd == "restore") {
        args(2, 2);
        Restore(app, line);
        return true;
    }
    if (cmd == "box") {
        Box(line);
        return true;
    }
    if (cmd == "joystick") {
        args(3, 3);
        if (!platform_.JoystickPresent) Fail("the joystick must be plugged in before start-up");
        Joystick(line);
        return false;
    }
    if (cmd == "set") {
        if (w.size() < 3) Fail("set needs a path and a value");
        std::string value = w[2];
        for (std::size_t i = 3; i < w.size(); ++i)
            value += " " + w[i];
        Fields().Set(w[1], value);
        return false;
    }
    if (cmd == "dump") {
        const std::vector<std::string> paths(w.begin() + 1, w.end());
        out_ << (paths.empty() ? Fields().Dump() : Fields().Dump(paths)) << '\n';
        if (!out_.flush()) Fail("cannot write the output");
        return false;
    }
    if (cmd == "frame" || cmd == "score") {
        args(1, 1);
        WriteSurface(cmd, w[1]);
        return false;
    }
    if (cmd == "catalog") {
        args(0, 0);
        Catalog();
        if (!out_.flush()) Fail("cannot write the output");
        return false;
    }
    if (cmd == "image") {
        args(3, 3);
        WriteImage(line);
        return false;
    }
    if (cmd == "desktop") Fail("desktop must come before start-up");
    Fail("unknown command " + Quote(cmd));
}

namespace {
// The key that holds play state `name`: its first binding in the main window's key table, so that
// the script presses what a player would; 0 when the name is no state or no key is bound to it.
std::uint16_t BoundKey(const std::string& name) {
    const auto state = InputStateByName(name);
    if (!state || !Form1) return 0;
    for (std::uint32_t code : Form1->DXInput1.Keyboard.Assigns[std::size_t(*state)])
        if (code != 0 && code < 256) return std::uint16_t(code);
    return 0;
}
} // namespace

void ReplayScript::StartTicks(const Line& line) {
    const auto& w = line.Words;
    std::size_t i = 1;
    ticks_left_ = 1;
    if (w.size() > 1 && !w[1].empty() && std::isdigit(static_cast<unsigned char>(w[1][0]))) {
        ticks_left_ = int(Whole(w[1], 0, std::numeric_limits<int>::max()));
        i = 2;
    }
    tick_states_.assign(w.begin() + long(i), w.end());
    for (const auto& s : tick_states_)
        if (!BoundKey(s)) Fail("unknown play state " + Quote(s));
}

// The play states are held through the keyboard, by their first binding.
void ReplayScript::HoldPlayStates(bool down) {
    for (const auto& s : tick_states_)
        platform_.Keys[BoundKey(s)] = down ? 0x80 : 0;
    holding_states_ = down;
    if (!down) tick_states_.clear();
}

namespace {
TControl* FindControl(TControl& root, const std::string& name) {
    for (TControl* c : root.Children) {
        if (c->Name == name) return c;
        if (TControl* found = FindControl(*c, name)) return found;
    }
    return nullptr;
}

TMenuItem* FindMenuItem(const std::vector<TMenuItem*>& items, const std::string& name) {
    for (TMenuItem* m : items) {
        if (m->Name == name) return m;
        if (TMenuItem* found = FindMenuItem(m->Items, name)) return found;
    }
    return nullptr;
}
} // namespace

// A click reaches a component the way the window toolkit delivers it: queued, and only to an
// enabled component of a shown form that is not behind a modal one.
void ReplayScript::Click(TApplication& app, const std::string& name) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) Fail("click needs FORM.COMPONENT, got " + Quote(name));
    const std::string formName = name.substr(0, dot), part = name.substr(dot + 1);
    TForm* form = nullptr;
    for (const auto& f : app.Forms())
        if (f->Name == formName) form = f.get();
    if (!form) Fail("unknown form " + Quote(formName));
    if (!form->Visible) Fail(formName + " is not shown");
    for (const auto& f : app.Forms())
        if (f->Modal && f->Visible && f.get() != form) Fail(f->Name + " is shown modally");
    if (form->Menu) {
        if (TMenuItem* item = FindMenuItem(form->Menu->Items, part)) {
            if (item->Enabled && item->OnClick) app.PostMessage(item->OnClick);
            return;
        }
    }
    TControl* control = part == formName ? form : FindControl(*form, part);
    if (!control) Fail("unknown component " + Quote(name));
    for (TControl* c = control; c; c = c->Parent)
        if (!c->Enabled) return;
    if (control->OnClick) app.PostMessage(control->OnClick);
}

// A key message goes straight to the main window's handler, but only where a player's key could
// reach that window: it is shown and no modal window stands in front of it.
void ReplayScript::KeyMessage(TApplication& app, const Line& line, bool press) {
    const std::string& arg = line.Words[1];
    TForm* main = app.MainForm;
    if (!main || !main->Visible) Fail("the main window is not shown");
    if (app.Windows.Blocked(*main)) Fail(main->Name + " is behind a modal window");
    if (press) {
        const char ch = KeyChar(arg);
        app.PostMessage([main, ch] {
            char key = ch;
            if (main->OnKeyPress) main->OnKeyPress(key);
        });
        return;
    }
    const std::uint16_t vk = VirtualKeyFromName(arg);
    if (!vk) Fail("unknown key " + Quote(arg));
    // F1 asks for help by what lies under the pointer, as the window does, before the key message.
    if (vk == VK_F1) app.PostMessage([&app, at = pointer_] { HelpKey(app, at); });
    app.PostMessage([main, vk] {
        std::uint16_t key = vk;
        if (main->OnKeyDown) main->OnKeyDown(key);
    });
}

// A key as the player's finger moves it: the modifiers are what the keyboard table holds down.
void ReplayScript::PhysicalKey(TApplication& app, std::uint16_t vk, bool down) {
    TInputEvent e;
    e.What = down ? TInputEvent::Kind::KeyDown : TInputEvent::Kind::KeyUp;
    e.Key = vk;
    held_[vk & 0xFF] = down;
    e.Shift = held_[VK_SHIFT];
    e.Alt = held_[VK_MENU];
    Hand(app, e);
    // The system types the key's character after its press; Alt makes it a command instead.
    if (const char ch = TypedCharacter(vk, e.Shift); down && ch && !e.Alt) {
        TInputEvent typed;
        typed.What = TInputEvent::Kind::Char;
        typed.Char = ch;
        Hand(app, typed);
    }
}

void ReplayScript::Physical(TApplication& app, const Line& line) {
    const auto& w = line.Words;
    if (w[0] == "key" || w[0] == "down" || w[0] == "up") {
        const std::uint16_t vk = VirtualKeyFromName(w[1]);
        if (!vk) Fail("unknown key " + Quote(w[1]));
        if (w[0] != "up") PhysicalKey(app, vk, true);
        if (w[0] != "down") PhysicalKey(app, vk, false);
        return;
    }
    TInputEvent e;
    e.What = TInputEvent::Kind::MouseMove;
    e.At = {int(Whole(w[1], -kLargestWindow, kLargestWindow)),
            int(Whole(w[2], -kLargestWindow, kLargestWindow))};
    Hand(app, e);
    if (w[0] == "mouse") return;
    if (w.size() == 4 && w[3] != "right")
        Fail(w[0] + " takes X Y and, for the right button, right");
    e.Right = w.size() == 4;
    // The menus are drawn by the real window alone, and only it knows where their titles lie.
    if (!e.Right && TPlayerInput::ForTheMenu(app, e.At))
        Fail("the menus take the mouse only in the real window: open them with keys");
    if (w[0] != "mouseup") {
        e.What = TInputEvent::Kind::MouseDown;
        Hand(app, e);
    }
    if (w[0] != "mousedown") {
        e.What = TInputEvent::Kind::MouseUp;
        Hand(app, e);
    }
}

void ReplayScript::Hand(TApplication& app, const TInputEvent& e) {
    if (Hands)
        Hands(e);
    else
        input_.Deliver(app, e);
}

// `expect PATH VALUE`: the field's JSON text must read VALUE (the rest of the line).
void ReplayScript::Expect(const Line& line) {
    const auto& w = line.Words;
    std::string expected = w[2];
    for (std::size_t i = 3; i < w.size(); ++i)
        expected += " " + w[i];
    const std::string dump = Fields().Dump({w[1]});
    // {"PATH": VALUE}
    const std::size_t start = JsonString(w[1]).size() + 3;
    const std::string actual = dump.substr(start, dump.size() - start - 1);
    if (actual != expected) throw Mismatch{w[1] + " is " + actual + ", expected " + expected};
}

// What the mouse does with the main menu, which only a drawn menu can aim: the tracker is moved
// exactly as the window's menu bar moves it.
void ReplayScript::MenuLine(TApplication& app, const Line& line) {
    const auto& w = line.Words;
    TForm* main = app.MainForm;
    if (!main || !main->Menu || !main->Visible) Fail("the main window shows no menu");
    TMainMenu& menu = *main->Menu;
    TMenuTracker& tracker = app.Menus;
    const std::string& what = w[1];
    if (what == "close" && w.size() == 2) {
        tracker.Close();
        return;
    }
    if (w.size() != 3) Fail("menu takes pull N, hover N, light N, choose N or close");
    if (what == "pull" || what == "hover") {
        const int title = int(Whole(w[2], 0, long(menu.Items.size()) - 1));
        if (what == "hover") {
            tracker.HoverTitle(menu, title);
            return;
        }
        if (app.Windows.Blocked(*main)) Fail(main->Name + " is behind a modal window");
        tracker.ClickTitle(menu, title);
        app.PostMessage([&app, main] { app.ActivateForm(*main); });
        return;
    }
    if (what != "light" && what != "choose")
        Fail("menu takes pull N, hover N, light N, choose N or close");
    if (!tracker.Pulled()) Fail("no menu is pulled down");
    const auto& items = menu.Items[std::size_t(tracker.Title())]->Items;
    const int item = int(Whole(w[2], 0, long(items.size()) - 1));
    if (what == "light")
        tracker.Light(item);
    else
        tracker.Choose(menu, item);
}

// What the player does in the help window: follow a link, go back, show the contents, close it.
void ReplayScript::HelpViewerLine(TApplication& app, const Line& line) {
    const auto& w = line.Words;
    HelpViewer& viewer = platform_.Viewer;
    if (!viewer.IsOpen()) Fail("the help window is not open");
    const std::string& what = w[1];
    if (what == "follow" && w.size() == 3) {
        if (viewer.Document().FindId(w[2]) < 0) Fail("no help topic " + Quote(w[2]));
        app.PostMessage([&viewer, id = w[2]] { viewer.Follow(id); });
    } else if (what == "back" && w.size() == 2) {
        app.PostMessage([&viewer] { viewer.Back(); });
    } else if (what == "contents" && w.size() == 2) {
        app.PostMessage([&viewer] { viewer.ShowContents(); });
    } else if (what == "close" && w.size() == 2) {
        app.PostMessage([&viewer] { viewer.Close(); });
    } else {
        Fail("help takes follow ID, back, contents or close");
    }
}

// The character a key types: one character as written, a character code, or the name of a key
// that types one.
char ReplayScript::KeyChar(const std::string& arg) {
    if (arg.size() == 1) return arg[0];
    if (arg.starts_with("VK_") || arg == "ESC") {
        switch (arg == "ESC" ? std::uint16_t(VK_ESCAPE) : VirtualKeyFromName(arg)) {
        case VK_ESCAPE:
            return 27;
        case VK_RETURN:
            return 13;
        case VK_SPACE:
            return ' ';
        case VK_BACK:
            return 8;
        case VK_TAB:
            return 9;
        case 0:
            Fail("unknown key " + Quote(arg));
        default:
            Fail("key " + Quote(arg) + " types no character");
        }
    }
    return char(Whole(arg, 0, 255));
}

void ReplayScript::Joystick(const Line& line) {
    const auto& w = line.Words;
    platform_.JoystickPos.X = std::uint32_t(Whole(w[1], 0, 65535));
    platform_.JoystickPos.Y = std::uint32_t(Whole(w[2], 0, 65535));
    platform_.JoystickPos.Buttons = std::uint32_t(Whole(w[3], 0, 0xFFFFFFFF));
}

// The window manager resizes the window and the program hears of it in its loop: a size the play
// area cannot be made at is reported in the standard error box, and the game goes on.
void ReplayScript::Restore(TApplication& app, const Line& line) {
    const int w = int(Whole(line.Words[1], 0, kLargestWindow));
    const int h = int(Whole(line.Words[2], 0, kLargestWindow));
    if (w < TForm::kFrameWidth + 1 || h < Form1->NonClientHeight() + 1)
        Fail("restore size too small");
    app.RunGuarded([w, h] {
        Form1->WindowState = TWindowState::wsNormal;
        Form1->SetOuterSize(w, h);
    });
}

namespace {
// One quoted string from the front of `rest`, as a recorded session writes it: `\"`, `\\` and
// `\u00XX` escapes. Empty `ok` when there is none.
std::string Unquote(std::string_view& rest, bool& ok) {
    ok = false;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (rest.empty() || rest.front() != '"') return {};
    std::string out;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            ok = true;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= rest.size()) return {};
        if (rest[i] == '"' || rest[i] == '\\') {
            out += rest[i];
            continue;
        }
        unsigned code = 0;
        if (rest[i] != 'u' || i + 4 >= rest.size() ||
            std::from_chars(rest.data() + i + 1, rest.data() + i + 5, code, 16).ptr !=
                rest.data() + i + 5 ||
            code > 0x7F)
            return {};
        out += char(code);
        i += 4;
    }
    return {};
}
} // namespace

// A message box the recorded game showed: shown here too, at the recorded size, so that the keys
// and clicks the player gave it reach it and not the game behind.
void ReplayScript::Box(const Line& line) {
    const auto& w = line.Words;
    if (w.size() < 5) Fail("box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"");
    const int width = int(Whole(w[1], 0, kLargestWindow));
    const int height = int(Whole(w[2], 0, kLargestWindow));
    std::string_view rest = line.Text;
    rest.remove_prefix(std::min(rest.size(), rest.find('"')));
    bool titled = false, texted = false;
    const std::string title = Unquote(rest, titled);
    const std::string text = Unquote(rest, texted);
    if (!titled || !texted || rest.find_first_not_of(" \t") != std::string_view::npos)
        Fail("box takes WIDTH HEIGHT \"TITLE\" \"TEXT\"");
    platform_.ShowMessageBox(title, text, width, height);
}

void ReplayScript::WriteSurface(const std::string& which, const std::string& file) {
    const TDXDraw& draw = which == "frame" ? Form1->DXDraw1 : Form1->DXDraw2;
    if (!draw.Surface.Exists()) Fail(draw.Name + " has no surface yet");
    if (!WritePng(file, draw.Surface.Width(), draw.Surface.Height(), draw.Surface.Pixels()))
        Fail("cannot write " + Quote(file));
}

FieldRegistry& ReplayScript::Fields() {
    if (!fields_) {
        fields_ = std::make_unique<FieldRegistry>();
        RegisterGameFields(*fields_, platform_);
    }
    return *fields_;
}

void ReplayScript::Fail(const std::string& message) const {
    throw Error{message};
}

long long ReplayScript::Whole(const std::string& word, long long lo, long long hi) {
    long long v = 0;
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && (v < lo || v > hi)))
        throw Error{"out of range: " + Quote(word) + " (" + std::to_string(lo) + " to " +
                    std::to_string(hi) + ")"};
    if (ec != std::errc() || p != word.data() + word.size() || word.empty())
        throw Error{"not a whole number: " + Quote(word)};
    return v;
}

// The image lists, item by item, as the catalogue reports them.
void ReplayScript::Catalog() {
    for (TDXImageList* list : {&Form1->DXImageList2, &Form1->DXImageList3}) {
        for (int i = 0; i < list->Items.Count(); ++i) {
            const TPictureCollectionItem& item = list->Items[i];
            const TColor key = ColorToRGB(item.TransparentColor);
            out_ << "{\"list\": " << JsonString(list->Name) << ", \"index\": " << i
                 << ", \"Name\": " << JsonString(item.Name) << ", \"Width\": " << item.Picture.Width
                 << ", \"Height\": " << item.Picture.Height
                 << ", \"PatternWidth\": " << item.PatternWidth()
                 << ", \"PatternHeight\": " << item.PatternHeight()
                 << ", \"PatternTotal\": " << item.PatternTotal()
                 << ", \"Transparent\": " << (item.Transparent ? "true" : "false")
                 << ", \"TransparentColor\": [" << GetRValue(key) << ", " << GetGValue(key) << ", "
                 << GetBValue(key) << "]}\n";
        }
    }
}

void ReplayScript::WriteImage(const Line& line) {
    const auto& w = line.Words;
    TDXImageList* list = w[1] == "DXImageList2"   ? &Form1->DXImageList2
                         : w[1] == "DXImageList3" ? &Form1->DXImageList3
                                                  : nullptr;
    if (!list) Fail("no image list named " + Quote(w[1]));
    const int index = int(Whole(w[2], 0, list->Items.Count() - 1));
    const TDIBPicture& pic = list->Items[index].Picture;
    if (!WritePng(w[3], pic.Width, pic.Height, pic.Pixels)) Fail("cannot write " + Quote(w[3]));
}
