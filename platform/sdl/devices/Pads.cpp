// Joysticks and game pads for the input component: opening, reading, and re-attaching a device
// that was unplugged and plugged in again.
#include "platform/sdl/devices/Pads.h"

#include <algorithm>
#include <cstring>

namespace {

// SDL reads axes as -32768..32767; the input component expects 0..65535 with the centre at 32767.
std::uint32_t Raw(Sint16 v) {
    return std::uint32_t(int(v) + 32768);
}

constexpr int kPadButtons = std::min(int(SDL_CONTROLLER_BUTTON_MAX), 32);

bool SameDevice(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
    return std::memcmp(a.data, b.data, sizeof a.data) == 0;
}

} // namespace

SdlPads::SdlPads() {
    // The game-controller part also reads SDL_GAMECONTROLLERCONFIG as it starts.
    ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPads::~SdlPads() {
    for (Slot& s : slots_)
        Close(s);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void SdlPads::Discover() {
    if (discovered_ || !ready_) return;
    discovered_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && i < 256; ++i) {
        Slot slot;
        Open(slot, i);
        if (slot.stick) slots_.push_back(slot);
    }
}

void SdlPads::Open(Slot& slot, int deviceIndex) {
    slot.guid = SDL_JoystickGetDeviceGUID(deviceIndex);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    slot.name = name ? name : "";
    if (SDL_IsGameController(deviceIndex)) {
        slot.pad = SDL_GameControllerOpen(deviceIndex);
        slot.stick = slot.pad ? SDL_GameControllerGetJoystick(slot.pad) : nullptr;
    }
    if (!slot.stick) slot.stick = SDL_JoystickOpen(deviceIndex); // unknown, or the mapping failed
}

void SdlPads::Close(Slot& slot) {
    if (slot.pad)
        SDL_GameControllerClose(slot.pad);
    else if (slot.stick)
        SDL_JoystickClose(slot.stick);
    slot.pad = nullptr;
    slot.stick = nullptr;
}

bool SdlPads::Caps(int number, JoyCaps& caps) {
    Discover();
    if (number < 0 || number >= int(slots_.size())) return false;
    const Slot& s = slots_[std::size_t(number)];
    if (!s.stick) return false;
    const int buttons = s.pad ? kPadButtons : std::min(SDL_JoystickNumButtons(s.stick), 32);
    caps = JoyCaps{0, 65535, 0, 65535, 0, 65535, buttons};
    return true;
}

bool SdlPads::Read(int number, JoyPos& pos) {
    if (number < 0 || number >= int(slots_.size())) return false;
    const Slot& s = slots_[std::size_t(number)];
    if (!s.stick || !SDL_JoystickGetAttached(s.stick)) return false;
    SDL_JoystickUpdate();
    pos.Buttons = 0;
    if (s.pad) {
        // The left stick steers; both triggers share the Z axis, the right one pushing it up.
        pos.X = Raw(SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_LEFTX));
        pos.Y = Raw(SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_LEFTY));
        const int z = SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
                      SDL_GameControllerGetAxis(s.pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        pos.Z = std::uint32_t(std::clamp(32767 + z, 0, 65535));
        // SDL's order puts the south face button first and the east one second.
        for (int b = 0; b < kPadButtons; ++b)
            if (SDL_GameControllerGetButton(s.pad, SDL_GameControllerButton(b)))
                pos.Buttons |= 1u << b;
        return true;
    }
    SDL_Joystick* j = s.stick;
    auto axis = [j](int n) {
        return n < SDL_JoystickNumAxes(j) ? Raw(SDL_JoystickGetAxis(j, n)) : 32767u;
    };
    pos.X = axis(0), pos.Y = axis(1), pos.Z = axis(2);
    for (int b = 0; b < std::min(SDL_JoystickNumButtons(j), 32); ++b)
        if (SDL_JoystickGetButton(j, b)) pos.Buttons |= 1u << b;
    return true;
}

bool SdlPads::IsMapped(int number) const {
    return number >= 0 && number < int(slots_.size()) && slots_[std::size_t(number)].pad;
}

void SdlPads::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_JOYDEVICEADDED) DeviceAdded(e.jdevice.which);
    if (e.type == SDL_JOYDEVICEREMOVED) DeviceRemoved(e.jdevice.which);
}

// A device that arrives takes the number of the same device that went away; a new one gets a
// number of its own (which the game, looking for its joystick only once, does not use).
void SdlPads::DeviceAdded(int deviceIndex) {
    if (!discovered_) return; // discovery will find it
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Slot& s : slots_)
        if (s.stick && SDL_JoystickInstanceID(s.stick) == instance) return; // already open
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(deviceIndex);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    for (Slot& s : slots_)
        if (!s.stick && SameDevice(s.guid, guid) && s.name == (name ? name : "")) {
            Open(s, deviceIndex);
            return;
        }
    if (slots_.size() >= 256) return;
    Slot slot;
    Open(slot, deviceIndex);
    if (slot.stick) slots_.push_back(slot);
}

// The slot keeps the device's identity so that it can come back to it.
void SdlPads::DeviceRemoved(SDL_JoystickID instance) {
    for (Slot& s : slots_)
        if (s.stick && SDL_JoystickInstanceID(s.stick) == instance) Close(s);
}
