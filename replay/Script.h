// The replay script: drives the real program on the headless backend, line by line, from inside
// its message loop, and prints JSON, one object per line.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/PlayerInput.h"
#include "replay/Fields.h"

class TApplication;
class TControl;

class ReplayScript {
public:
    ReplayScript(HeadlessPlatform& platform, std::istream& in, std::ostream& out);
    ~ReplayScript();

    // In the real window the player's hands become its own events, and `window FILE` writes it
    // as drawn; unset, the hands enter the toolkit directly and `window` is refused.
    std::function<void(const TInputEvent&)> Hands;
    std::function<bool(const std::string& file)> WriteWindow;
    // The signal that asked the run to stop (SIGINT, SIGTERM), 0 while none has: the run then
    // stops where it is, and Run returns 128 + the signal.
    std::function<int()> Interrupted;

    // Runs the program on the script; returns the process status (non-zero after a script error,
    // with the message on standard error).
    int Run(std::ostream& err);

private:
    struct Line {
        int Number = 0;
        std::vector<std::string> Words;
        std::string Text; // the line as written, its comment cut off
    };
    struct Error {
        std::string Message;
    };
    // An `expect` line that found another value: status 1.
    struct Mismatch {
        std::string Message;
    };
    // A signal stopped the run.
    struct Stopped {
        int Signal = 0;
    };

    bool NextLine(Line& line);
    bool ReadBoundedLine(std::string& text);
    void ReadPreamble();
    void Wait(TApplication& app, int timeoutMs);
    void AfterTheEnd();
    // Runs one line; returns true when it gave the loop something to do (a message or time).
    bool Execute(TApplication& app, const Line& line);
    void StartTicks(const Line& line);
    void HoldPlayStates(bool down);
    void Click(TApplication& app, const std::string& name);
    void KeyMessage(TApplication& app, const Line& line, bool press);
    // The player's hands: `key`, `down`, `up`, `mouse`, `clickat`.
    void Physical(TApplication& app, const Line& line);
    void PhysicalKey(TApplication& app, std::uint16_t vk, bool down);
    void Expect(const Line& line);
    void Hand(TApplication& app, const TInputEvent& e);
    char KeyChar(const std::string& arg);
    void Joystick(const Line& line);
    void HelpViewerLine(TApplication& app, const Line& line);
    void MenuLine(TApplication& app, const Line& line);
    void Restore(TApplication& app, const Line& line);
    void Box(const Line& line);
    void WriteSurface(const std::string& which, const std::string& file);
    void Catalog();
    void WriteImage(const Line& line);
    FieldRegistry& Fields();
    [[noreturn]] void Fail(const std::string& message) const;
    // A whole number from lo to hi; anything else stops the run.
    static long long Whole(const std::string& word, long long lo, long long hi);
    // The largest desktop or restored window side a script may ask for: far past any surface the
    // game can make, and far from the int limits the game's own sums must stay clear of.
    static constexpr long long kLargestWindow = 1000000;
    // The longest line a script may hold, its newline not counted.
    static constexpr std::size_t kLongestLine = 1 << 20;

    HeadlessPlatform& platform_;
    std::istream& in_;
    std::ostream& out_;
    std::unique_ptr<FieldRegistry> fields_;
    Line pending_;
    bool has_pending_ = false;
    int line_number_ = 0;
    int current_line_ = 0;
    bool started_ = false;
    int ticks_left_ = 0;
    std::vector<std::string> tick_states_;
    bool holding_states_ = false;
    long long wait_left_ = 0;
    TPoint pointer_; // the mouse pointer, in the main window's client area
    TPlayerInput input_{platform_.Keys};
    bool held_[256] = {}; // keys the script holds down with `down`
};
