#pragma once

#include <vector>

class IIdleHandler;
class TApplication;
class TTimer;

// Keeps idle handlers and timers registered with an application for as long as the owner lives:
// a form owns its timers this way, so no registration outlives what it names.
class TTimerOwner {
public:
    explicit TTimerOwner(TApplication* app) : app_(app) {}
    ~TTimerOwner();
    TTimerOwner(const TTimerOwner&) = delete;
    TTimerOwner& operator=(const TTimerOwner&) = delete;

    void Own(IIdleHandler& handler);
    void Own(TTimer& timer);

private:
    TApplication* app_;
    std::vector<IIdleHandler*> handlers_;
    std::vector<TTimer*> timers_;
};
