// The joysticks and game pads, numbered in the order they were found. A pad SDL knows (from its
// own list or from SDL_GAMECONTROLLERCONFIG) is read through its game-controller mapping, so that
// the left stick steers and the south and east face buttons are buttons 1 and 2 whatever the
// pad's driver numbers them; any other device is read raw. A device that goes away keeps its
// number, and when the same device comes back it takes that number again.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/toolkit/Platform.h"

class SdlPads {
public:
    // Starts SDL's joystick and game-controller support; without it there are no pads.
    SdlPads();
    ~SdlPads();
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;

    // The capabilities of pad `number`; false when there is no such pad. The first call opens
    // every device plugged in at that time.
    bool Caps(int number, JoyCaps& caps);
    // Pad `number`'s axes (0..65535, centre 32767) and buttons; false when it is unplugged.
    bool Read(int number, JoyPos& pos);
    // Device arrivals and departures (SDL_JOYDEVICEADDED, SDL_JOYDEVICEREMOVED); other events
    // are ignored.
    void HandleEvent(const SDL_Event& e);

    // Whether pad `number` is read through a game-controller mapping.
    bool IsMapped(int number) const;

private:
    struct Slot {
        SDL_JoystickGUID guid{};
        std::string name;
        SDL_GameController* pad = nullptr; // a known pad, or
        SDL_Joystick* stick = nullptr;     // a raw joystick (the pad's own one when mapped)
    };

    void Discover();
    void Open(Slot& slot, int deviceIndex);
    static void Close(Slot& slot);
    void DeviceAdded(int deviceIndex);
    void DeviceRemoved(SDL_JoystickID instance);

    bool ready_ = false;
    bool discovered_ = false;
    std::vector<Slot> slots_;
};
