// A played session written down as a replay script while it happens: the desktop first, then per
// tick of the frame timer the player's keys, mouse, joystick, activation and window size as they
// reached the game, each line flushed at once so that a crash keeps everything before it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Types.h"

class TSessionRecorder {
public:
    // `name` is what the player called the file, for the one line said when it can no longer be
    // written; `program` is the program's command name, which starts that line as it starts the
    // program's other messages.
    TSessionRecorder(std::ostream& out, std::string name, std::string program);

    // How many times the frame timer has fired: every line is placed after that many ticks.
    std::function<std::uint64_t()> Ticks;
    // Asked after every line reached the file: false, with the reason, when the record has lost
    // its place (the file was removed with its folder); it is then said once, and no more is
    // written.
    std::function<bool(std::string& why)> Kept;

    // Before start-up: the desktop's usable size, and the joystick when one is plugged in.
    void Desktop(int width, int height);
    // The joystick's reading as a tick polls it (or start-up, before any tick): written when it
    // changed, before that tick.
    void Joystick(std::uint32_t x, std::uint32_t y, std::uint32_t buttons);

    // A key is written when the game takes its message from the queue, so that it falls among
    // the other lines (a resize, a box) in the order the game handled them. KeyArrived says that
    // its event came in and marked the keyboard table, with the message still queued.
    void KeyArrived(std::uint16_t vk);
    void Key(std::uint16_t vk, bool down);
    // The keys the game saw held are let go without their key-up reaching it (the help window or
    // another program took the keyboard). A key whose press is still queued is let go right after
    // that press is written, as the keyboard table lost it before the game read the press.
    void ReleaseHeldKeys();
    // The pointer is written only when something that depends on it comes next.
    void Pointer(TPoint at);
    void MouseButton(TPoint at, bool down);
    // A click that became a component's message where the script cannot aim it by position: a
    // label as wide as its drawn caption.
    void Click(const std::string& formDotName);
    // The mouse on the main menu: `pull`, `hover`, `light` or `choose` the title or item at
    // `index`, or `close` (index -1) the menu by a click elsewhere.
    void Menu(const char* action, int index);
    void Active(bool active);
    void Restore(int outerWidth, int outerHeight);
    void Close();
    // The game showed a message box (title, text, and the size its text was laid out at, so that
    // the replay's box has its button where the player clicked it).
    void Box(const std::string& title, const std::string& text, int textWidth, int textHeight);
    // The end: the ticks since the last line, then the closing lines (`expect ...`).
    void Finish(const std::string& closingLines);

    bool Failed() const { return failed_; }

private:
    void CatchUp(std::uint64_t ticks);
    void WriteKey(std::uint16_t vk, bool down);
    void Write(const std::string& line, bool beforeCurrentTick = false);
    // After a write: the stream and the file still take the session, else it is said once.
    void Settle();

    std::ostream& out_;
    std::string name_;
    std::string program_;
    std::uint64_t written_ticks_ = 0;
    TPoint pointer_, written_pointer_;
    bool joystick_known_ = false;
    std::uint32_t joy_x_ = 0, joy_y_ = 0, joy_buttons_ = 0;
    bool held_[256] = {};
    std::uint16_t queued_[256] = {};       // key messages that arrived and are not yet written
    std::uint16_t let_go_after_[256] = {}; // written presses after which the key is let go
    bool failed_ = false;
};
