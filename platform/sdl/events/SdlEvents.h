// The window's events and the player's hands: SDL's events become the toolkit's key, character
// and mouse messages and the keyboard table the game polls; while the game stands still, the
// loop's wait draws the window for whatever the events changed.
#pragma once

#include <cstdint>

#include "platform/toolkit/PlayerInput.h"

class HelpViewer;
class SdlDevices;
class SdlWindow;
class TApplication;
class TSessionRecorder;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;
union SDL_Event;

class SdlEvents {
public:
    SdlEvents(SdlWindow& window, HelpViewer& help, SdlDevices& devices)
        : window_(window), help_(help), devices_(devices) {}
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // The message loop's wait: draws what changed unless the game's ticks do, then turns the
    // events that come within `timeoutMs` (-1: until one does) into messages.
    void Wait(TApplication& app, int timeoutMs);
    // The events queued so far handled, without waiting or drawing.
    void HandlePending(TApplication& app);
    // A script's key or mouse event queued as the SDL event a real keyboard or mouse makes
    // (ScriptedInput.cpp).
    void Push(const TInputEvent& e) const;

    void KeyboardState(std::uint8_t table[256]) const;
    // Nothing stays held: the keyboard went to another window.
    void ReleaseKeys();
    // The application gains or loses the keyboard, written down when the session is recorded.
    void SetActive(TApplication& app, bool active);
    // Where the player's hands, activation and close requests are written down (--record).
    void Record(TSessionRecorder* recorder);
    bool Focused() const { return hands_.Focused; }

private:
    void Handle(TApplication& app, const SDL_Event& e);
    // The window closed, or the program asked to end: the main window closes.
    void Quit(TApplication& app);
    void Key(TApplication& app, const SDL_KeyboardEvent& key, bool down);
    void Mouse(TApplication& app, const SDL_Event& e);
    void Window(TApplication& app, const SDL_WindowEvent& w);

    // The keyboard table and the way into the toolkit's routing.
    struct Hands {
        std::uint8_t Keys[256] = {};
        TPlayerInput Input{Keys};
        bool Focused = true;
        TSessionRecorder* Recorder = nullptr;
    };
    // What the mouse left for the frames between events to finish.
    struct Settling {
        bool MousePressed = false; // a button went down since the last frame was built
        std::uint32_t LastEvent = 0;
        bool Pending = false; // a frame is due a little after the last mouse event
    };

    SdlWindow& window_;
    HelpViewer& help_;
    SdlDevices& devices_;
    Hands hands_;
    Settling settling_;
};

// SDL turns SIGTERM and SIGINT into a quit request; a hang-up (the terminal gone) takes the same
// orderly way. A hang-up that was ignored when the game started (nohup) stays ignored.
void HangUpAsTerminate();
// Once the game is ending, a request to end it (SIGTERM, SIGINT, a hang-up) asks for what is
// already under way: it is ignored, and the game ends as it would have, with its own status.
// SDL gives its handlers back as it quits, which would let such a signal kill the game there.
void IgnoreSignalsWhileEnding();
