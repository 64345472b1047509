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
    // written.
    TSessionRecorder(std::ostream& out, std::string name);

    // How many times the frame timer has fired: every line is placed after that many ticks.
    std::function<std::uint64_t()> Ticks;

    // Before start-up: the desktop's usable size, and the joystick when one is plugged in.
    void Desktop(int width, int height);
    // The joystick's reading as a tick polls it (or start-up, before any tick): written when it
    // changed, before that tick.
    void Joystick(std::uint32_t x, std::uint32_t y, std::uint32_t buttons);

    void Key(std::uint16_t vk, bool down);
    // The keys the game saw held are let go without their key-up reaching it (the help window or
    // another program took the keyboard).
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
    // The end: the ticks since the last line, then the closing lines (`expect ...`).
    void Finish(const std::string& closingLines);

    bool Failed() const { return failed_; }

private:
    void CatchUp(std::uint64_t ticks);
    void Write(const std::string& line, bool beforeCurrentTick = false);

    std::ostream& out_;
    std::string name_;
    std::uint64_t written_ticks_ = 0;
    TPoint pointer_, written_pointer_;
    bool joystick_known_ = false;
    std::uint32_t joy_x_ = 0, joy_y_ = 0, joy_buttons_ = 0;
    bool held_[256] = {};
    bool failed_ = false;
};
