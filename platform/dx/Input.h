// The input component: the keyboard and the joystick turned into one set of 36 named input
// states, polled once per tick.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "platform/toolkit/Platform.h"

class TForm;

// State n is bit n of the set. The game tick reads isUp, isDown, isLeft, isRight, isButton1 (the
// gun) and isButton2 (the bomb); the rest exist so that every joystick button has a state.
// clang-format off
enum TDXInputState : std::uint8_t {
    isUp, isDown, isLeft, isRight,
    isButton1, isButton2, isButton3, isButton4, isButton5, isButton6, isButton7, isButton8,
    isButton9, isButton10, isButton11, isButton12, isButton13, isButton14, isButton15, isButton16,
    isButton17, isButton18, isButton19, isButton20, isButton21, isButton22, isButton23, isButton24,
    isButton25, isButton26, isButton27, isButton28, isButton29, isButton30, isButton31, isButton32,
};
// clang-format on
constexpr int kInputStateCount = 36;

// A state's plain name: "Up", "Down", "Left", "Right", "Button1" ... "Button32".
std::string_view InputStateName(TDXInputState state);
std::optional<TDXInputState> InputStateByName(std::string_view name);

// A set of input states held in 5 bytes; byte 0 holds states 0 to 7.
class TDXInputStates {
public:
    TDXInputStates() = default;
    TDXInputStates(std::initializer_list<TDXInputState> states) {
        for (TDXInputState s : states)
            Include(s);
    }

    bool Contains(TDXInputState s) const { return (bytes_[s / 8] >> (s % 8)) & 1; }
    void Include(TDXInputState s) { bytes_[s / 8] |= std::uint8_t(1u << (s % 8)); }
    void Exclude(TDXInputState s) { bytes_[s / 8] &= std::uint8_t(~(1u << (s % 8))); }
    void Clear() { bytes_ = {}; }
    bool Empty() const { return *this == TDXInputStates{}; }
    TDXInputStates& operator|=(const TDXInputStates& other) {
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            bytes_[i] |= other.bytes_[i];
        return *this;
    }
    const std::array<std::uint8_t, 5>& Bytes() const { return bytes_; }
    bool operator==(const TDXInputStates&) const = default;

private:
    std::array<std::uint8_t, 5> bytes_{};
};

// Three virtual-key codes per state; 0 is an empty slot.
using TKeyAssign = std::array<std::uint32_t, 3>;
using TKeyAssignList = std::array<TKeyAssign, kInputStateCount>;
constexpr std::size_t kStoredKeyAssignsSize = kInputStateCount * 3 * 4;

class TDXKeyboard {
public:
    TDXKeyboard();

    bool Enabled = true;
    bool BindInputStates = true;
    bool ForceFeedback = false;
    TKeyAssignList Assigns; // the bindings, filled with the game's defaults
    // The key table and the states as of the last update.
    std::array<std::uint8_t, 256> Keys{};
    TDXInputStates States;

    // Reads the stored table over Assigns: 36 rows of 3 little-endian 32-bit codes.
    void ReadAssigns(std::span<const std::uint8_t, kStoredKeyAssignsSize> stored);

    void Initialize() { initialized_ = Enabled; }
    bool Initialized() const { return initialized_; }
    void Update(bool active);

private:
    bool initialized_ = false;
};

class TDXJoystick {
public:
    bool Enabled = true;
    bool BindInputStates = true;
    bool AutoCenter = true;
    bool ForceFeedback = false;
    int ID = 0; // which of the joysticks that answer, counting from 0
    int DeadZoneX = 50, DeadZoneY = 50, DeadZoneZ = 50; // percent of each half of the travel
    int RangeX = 1000, RangeY = 1000, RangeZ = 1000;
    // The axes and states as of the last update.
    int X = 0, Y = 0, Z = 0;
    TDXInputStates States;

    // Looks for the joystick once; one plugged in later is not picked up.
    void Initialize();
    bool Initialized() const { return initialized_; }
    // The system's number of the joystick in use, -1 when there is none.
    int DeviceNumber() const { return device_; }
    void Update(bool active);

private:
    bool initialized_ = false;
    int device_ = -1;
    JoyCaps caps_;
};

// Disabled in this game: it reports no states.
class TDXMouse {
public:
    bool Enabled = false;
    bool BindInputStates = false;
    TDXInputStates States;
    void Update(bool) { States.Clear(); }
};

class TDXInput {
public:
    // `owner` is the window whose being in front lets the devices report (ActiveOnly).
    explicit TDXInput(const TForm& owner) : owner_(owner) {}

    bool ActiveOnly = true;
    TDXJoystick Joystick;
    TDXKeyboard Keyboard;
    TDXMouse Mouse;
    // The component's InputStates. The game never writes it, so after every update it holds
    // exactly the states held right now.
    TDXInputStates States;

    // The owner's definition has been loaded: sets the devices up and polls once.
    void Loaded();
    // Polls every device once and refreshes States.
    void UpdateInput();

private:
    const TForm& owner_;
    TDXInputStates previous_;
};
