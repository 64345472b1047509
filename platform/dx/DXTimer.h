// TDXTimer: the frame timer. It runs from the message loop's idle processing: at least Interval ms
// apart on the millisecond clock, only while enabled and (with ActiveOnly) while the application
// is active; on re-activation its clock restarts, so lost time is never made up.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/toolkit/IdleHandler.h"

class TDXTimer final : public IIdleHandler {
public:
    TDXTimer();

    int Interval = 10;
    bool ActiveOnly = true;
    std::function<void(int lagCount)> OnTimer;

    bool Enabled() const { return enabled_; }
    // Setting the value it already has does nothing.
    void SetEnabled(bool value) { enabled_ = value; }
    int FrameRate() const { return frame_rate_; }
    // How many times it has fired since the program started.
    std::uint64_t Fired() const { return fired_; }

    // Whether it is the idle handler now.
    bool Installed(bool applicationActive) const override {
        return enabled_ && (applicationActive || !ActiveOnly);
    }
    // One idle call: ticks if due. Returns 0 after a tick, else the ms until the next one is due.
    int Idle(std::uint32_t now) override;
    void Activated(std::uint32_t now) override;

private:
    bool enabled_ = false;
    std::uint32_t old_time_ = 0;  // the last tick
    std::uint32_t old_time2_ = 0; // the start of the frames-per-second measure
    int frame_count_ = 0;
    int frame_rate_ = 0;
    std::uint64_t fired_ = 0;
};
