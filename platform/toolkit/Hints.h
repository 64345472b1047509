// When a control's hint shows as a tooltip and where it goes: after a short rest of the pointer on
// the control, hidden by a press until the pointer moves again, placed below the pointer and the
// control so that it never covers the control's neighbours in its row, and kept inside the window.
#pragma once

#include <cstdint>

class TControl;

class THintTracker {
public:
    // How long the pointer stays on a control before its hint shows.
    static constexpr std::uint32_t kDelayMs = 500;

    // Once for each frame built: the control under the pointer whose hint would show (nullptr:
    // none), whether the pointer moved and whether a mouse button went down since the last frame.
    void Update(const TControl* under, bool moved, bool pressed, std::uint32_t now);
    // The control whose hint shows now (nullptr: none).
    const TControl* Shown(std::uint32_t now) const;
    // Milliseconds until a hint is due to show, or -1 when none is waiting: the loop wakes then
    // to draw the frame that shows it.
    int DueIn(std::uint32_t now) const;

private:
    const TControl* under_ = nullptr;
    std::uint32_t since_ = 0;
    bool pressed_ = false; // a press hid the hint; it waits for the pointer to move again
};

// A rectangle in the window's logical pixels.
struct THintRect {
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// The tooltip's top-left corner for a tip of `width` x `height`: its top below the pointer's
// arrow (`cursorHeight` tall) and below the control, its left edge at the pointer, moved left to
// stay within `area`; above the control when there is no room below it.
void PlaceHint(float pointerX, float pointerY, float cursorHeight, const THintRect& control,
               float width, float height, const THintRect& area, float& x, float& y);
