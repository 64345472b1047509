#include "platform/dx/Input.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/VirtualKeys.h"

namespace {

// The table the component starts with before the stored one is read over it.
TKeyAssignList DefaultAssigns() {
    TKeyAssignList a{};
    a[isUp] = {'K', VK_UP, VK_NUMPAD0 + 8};
    a[isDown] = {'J', VK_DOWN, VK_NUMPAD0 + 2};
    a[isLeft] = {'H', VK_LEFT, VK_NUMPAD0 + 4};
    a[isRight] = {'L', VK_RIGHT, VK_NUMPAD0 + 6};
    a[isButton1] = {'Z', VK_SPACE, 0};
    a[isButton2] = {'X', VK_RETURN, 0};
    a[isButton9] = {VK_F1 + 1, 0, 0};
    return a;
}

constexpr std::array<std::string_view, kInputStateCount> kInputStateNames = {
    "Up",       "Down",     "Left",     "Right",    "Button1",  "Button2",  "Button3",  "Button4",
    "Button5",  "Button6",  "Button7",  "Button8",  "Button9",  "Button10", "Button11", "Button12",
    "Button13", "Button14", "Button15", "Button16", "Button17", "Button18", "Button19", "Button20",
    "Button21", "Button22", "Button23", "Button24", "Button25", "Button26", "Button27", "Button28",
    "Button29", "Button30", "Button31", "Button32",
};

// Rounds num / den (den > 0) to the nearest integer, halves away from zero.
std::int64_t RoundedDiv(std::int64_t num, std::int64_t den) {
    const std::int64_t q = (2 * std::llabs(num) + den) / (2 * den);
    return num < 0 ? -q : q;
}

// One axis: 0 inside the dead zone, then up to +-range at the ends of the reported span.
int AxisReading(std::uint32_t pos, std::uint32_t min, std::uint32_t max, int deadZone, int range) {
    const std::int64_t half = (std::int64_t(max) - std::int64_t(min)) / 2;
    const std::int64_t p = std::int64_t(pos) - (std::int64_t(min) + half);
    const std::int64_t dead = half * deadZone / 100;
    if (half - dead == 0 || std::llabs(p) <= dead) return 0;
    const std::int64_t outside = p > 0 ? p - dead : p + dead;
    return static_cast<int>(RoundedDiv(outside * range, half - dead));
}

} // namespace

std::string_view InputStateName(TDXInputState state) {
    return kInputStateNames[std::size_t(state)];
}

std::optional<TDXInputState> InputStateByName(std::string_view name) {
    for (int s = 0; s < kInputStateCount; ++s)
        if (InputStateName(TDXInputState(s)) == name) return TDXInputState(s);
    return std::nullopt;
}

// [SECTION] Keyboard

TDXKeyboard::TDXKeyboard() : Assigns(DefaultAssigns()) {}

void TDXKeyboard::ReadAssigns(std::span<const std::uint8_t, kStoredKeyAssignsSize> stored) {
    const std::uint8_t* p = stored.data();
    for (TKeyAssign& row : Assigns)
        for (std::uint32_t& code : row) {
            code = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                   std::uint32_t(p[3]) << 24;
            p += 4;
        }
}

void TDXKeyboard::Update(bool active) {
    States.Clear();
    Keys.fill(0);
    if (!initialized_ || !active) return;
    Platform().GetKeyboardState(Keys.data());
    for (int s = 0; s < kInputStateCount; ++s)
        for (std::uint32_t code : Assigns[std::size_t(s)])
            if (code >= 1 && code <= 255 && (Keys[code] & 0x80)) {
                States.Include(TDXInputState(s));
                break;
            }
}

// [SECTION] Joystick

void TDXJoystick::Initialize() {
    initialized_ = Enabled;
    device_ = -1;
    if (!Enabled || ID < 0) return;
    // ID counts only the joysticks that answer, so ID 0 is the first one plugged in.
    int answered = 0;
    for (int n = 0; n < 256; ++n) {
        JoyCaps caps;
        if (!Platform().JoyGetDevCaps(n, caps)) continue;
        if (answered++ == ID) {
            device_ = n;
            caps_ = caps;
            return;
        }
    }
}

void TDXJoystick::Update(bool active) {
    States.Clear();
    X = Y = Z = 0;
    if (!initialized_ || !active || device_ < 0) return;
    JoyPos pos;
    if (!Platform().JoyGetPosEx(device_, pos)) return; // a failed read adds nothing this tick
    X = AxisReading(pos.X, caps_.XMin, caps_.XMax, DeadZoneX, RangeX);
    Y = AxisReading(pos.Y, caps_.YMin, caps_.YMax, DeadZoneY, RangeY);
    Z = AxisReading(pos.Z, caps_.ZMin, caps_.ZMax, DeadZoneZ, RangeZ);
    const int buttons = std::min(caps_.NumButtons, 32);
    for (int k = 1; k <= buttons; ++k)
        if ((pos.Buttons >> (k - 1)) & 1) States.Include(TDXInputState(isButton1 + k - 1));
    // Z and the hat steer nothing.
    if (X < 0) States.Include(isLeft);
    if (X > 0) States.Include(isRight);
    if (Y < 0) States.Include(isUp);
    if (Y > 0) States.Include(isDown);
}

// [SECTION] The component

void TDXInput::Loaded() {
    Keyboard.Initialize();
    Joystick.Initialize();
    UpdateInput();
}

void TDXInput::UpdateInput() {
    const bool active = !ActiveOnly || Platform().IsForeground(owner_);
    TDXInputStates held;
    Joystick.Update(active);
    if (Joystick.BindInputStates) held |= Joystick.States;
    Keyboard.Update(active);
    if (Keyboard.BindInputStates) held |= Keyboard.States;
    Mouse.Update(active);
    if (Mouse.BindInputStates) held |= Mouse.States;
    // Only changes since the last poll touch States, so a state set from outside stays set until
    // its own key or button goes down and up again.
    for (int n = 0; n < kInputStateCount; ++n) {
        const auto s = TDXInputState(n);
        if (held.Contains(s) && !previous_.Contains(s)) States.Include(s);
        if (!held.Contains(s) && previous_.Contains(s)) States.Exclude(s);
    }
    previous_ = held;
}
