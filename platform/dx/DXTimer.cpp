/*
 * Paces frame ticks from idle calls using unsigned millisecond arithmetic, and measures the frame
 * rate over windows of at least one second.
 */
#include "platform/dx/DXTimer.h"

#include <algorithm>

#include "platform/toolkit/Platform.h"

TDXTimer::TDXTimer() {
    old_time_ = old_time2_ = Platform().GetTickCount();
}

int TDXTimer::Idle(std::uint32_t now) {
    const std::uint32_t interval = std::uint32_t(std::max(Interval, 1));
    // Unsigned subtraction keeps the elapsed time correct across a wrap of the tick counter.
    const std::uint32_t elapsed = now - old_time_;
    if (elapsed < interval) return int(interval - elapsed);
    old_time_ = now;
    // Counts the intervals that passed: with Interval 10 and 35 ms elapsed, lag is 3.
    const int lag = std::max(int(elapsed / interval), 1);
    ++frame_count_;
    const std::uint32_t measured = now - old_time2_;
    if (measured >= 1000) {
        // Rounded to the nearest frame: 61 frames over 1016 ms gives 61508 / 1016 = 60.
        frame_rate_ = int((std::uint64_t(frame_count_) * 1000 + measured / 2) / measured);
        frame_count_ = 0;
        old_time2_ = now;
    }
    ++fired_;
    if (OnTimer) OnTimer(lag);
    return 0;
}

void TDXTimer::Activated(std::uint32_t now) {
    old_time_ = now;
    old_time2_ = now;
    frame_count_ = 0;
}
