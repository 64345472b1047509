// The player's hands: key and mouse events from a backend (a real window's, or a script's)
// enter the application here, the one way in for both, and go through its key routing and the
// components' hit test.
#pragma once

#include <cstdint>

#include "platform/core/Types.h"

class TApplication;
class TControl;
class TForm;
class TSessionRecorder;

struct TInputEvent {
    enum class Kind { KeyDown, KeyUp, Char, MouseMove, MouseDown, MouseUp };
    Kind What = Kind::KeyDown;
    std::uint16_t Key = 0; // virtual-key code
    bool Shift = false, Alt = false;
    bool Repeat = false; // a key held down that the system repeats
    char Char = 0;       // the character a key typed
    TPoint At;           // the pointer, in the window's logical pixels (menu bar at the top)
    bool Right = false;  // the right mouse button
};

class TPlayerInput {
public:
    // `keys` is the backend's keyboard table (256 entries, high bit while down).
    explicit TPlayerInput(std::uint8_t* keys) : keys_(keys) {}

    // Delivers one event. Returns false for a mouse button the toolkit leaves to the backend: one
    // on the main menu bar, or while a menu is active (the drawn menu takes those clicks).
    bool Deliver(TApplication& app, const TInputEvent& e);
    // Where the player's events are written down as they reach the game (--record); none by
    // default.
    TSessionRecorder* Recorder = nullptr;
    TPoint Pointer() const { return pointer_; }
    // The control a click at `at` (window pixels) goes to: the innermost visible control with a
    // click handler under it, in the front-most shown window there; its window in `form`.
    static TControl* ClickTarget(TApplication& app, TPoint at, TForm*& form);

    // Whether a mouse button at `at` is the drawn menu's: on the main menu bar (not behind a
    // modal window), or anywhere while a menu is active.
    static bool ForTheMenu(TApplication& app, TPoint at);

private:
    void MouseButton(TApplication& app, const TInputEvent& e);
    void Record(const TInputEvent& e, TControl* target, TForm* form);

    std::uint8_t* keys_;
    TPoint pointer_;
    TControl* pressed_ = nullptr; // where the left button went down, for its release
};

// The character a key types by itself (letters and digits; Shift gives capitals), 0 for none.
// Space, Enter, Esc and Backspace make theirs through the key routing.
char TypedCharacter(std::uint16_t vk, bool shift);

// Where a shown window's client area lies in the main window: a dialog appears centred on it,
// with its caption (19 rows) above the client area.
TPoint CentredOrigin(const TApplication& app, const TForm& form);
