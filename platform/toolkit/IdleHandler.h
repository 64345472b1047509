// The message loop's idle work, seen from the loop: something that runs when no message waits (the
// frame timer), says how long the loop may sleep, and hears when the application is activated.
#pragma once

#include <cstdint>

class IIdleHandler {
public:
    // Whether it is the idle handler now, given whether the application is active.
    virtual bool Installed(bool applicationActive) const = 0;
    // One idle call at `now` (ms): returns 0 when it ran, else the ms until it is next due.
    virtual int Idle(std::uint32_t now) = 0;
    // The application was activated at `now`.
    virtual void Activated(std::uint32_t now) = 0;

protected:
    ~IIdleHandler() = default;
};
