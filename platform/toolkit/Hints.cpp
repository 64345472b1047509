/*
 * Times a control's tooltip and places it. Update keeps the control under the pointer and when its
 * wait began, and Shown and DueIn both read that state, so the frame that DueIn wakes the loop for
 * is the frame where Shown returns the control.
 */
#include "platform/toolkit/Hints.h"

#include <algorithm>

void THintTracker::Update(const TControl* under, bool moved, bool pressed, std::uint32_t now) {
    if (under != under_) {
        // A new control: its hint waits the whole delay, whatever showed before.
        under_ = under;
        since_ = now;
        pressed_ = pressed;
        return;
    }
    if (pressed) {
        pressed_ = true;
    } else if (pressed_ && moved) {
        pressed_ = false;
        since_ = now;
    }
}

const TControl* THintTracker::Shown(std::uint32_t now) const {
    return DueIn(now) == 0 ? under_ : nullptr;
}

int THintTracker::DueIn(std::uint32_t now) const {
    if (!under_ || pressed_) return -1;
    // The unsigned difference stays right across the clock's wrap; since_ 1000 and now 1300 leave
    // 200 ms to wait.
    const std::uint32_t waited = now - since_;
    return waited >= kDelayMs ? 0 : int(kDelayMs - waited);
}

void PlaceHint(float pointerX, float pointerY, float cursorHeight, const THintRect& control,
               float width, float height, const THintRect& area, float& x, float& y) {
    constexpr float kGap = 2;
    y = std::max(pointerY + cursorHeight, control.Y1 + kGap);
    // With no room below, the tip goes above the control, and clamping to area.Y0 takes priority
    // over both.
    if (y + height > area.Y1) y = control.Y0 - kGap - height;
    y = std::max(y, area.Y0);
    x = std::max(std::min(pointerX, area.X1 - width), area.X0);
}
