#include "platform/sdl/events/SdlEvents.h"

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <signal.h>

#include "platform/help/HelpViewer.h"
#include "platform/sdl/chrome/Chrome.h"
#include "platform/sdl/devices/SdlDevices.h"
#include "platform/sdl/events/KeyMap.h"
#include "platform/sdl/window/SdlWindow.h"
#include "platform/sdl/window/SubBuffer.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/SessionRecorder.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"
#endif

namespace {
void HangUp(int) {
    std::raise(SIGTERM);
}
} // namespace

void HangUpAsTerminate() {
    struct sigaction old = {};
    sigaction(SIGHUP, nullptr, &old);
    if (old.sa_handler == SIG_IGN) return;
    struct sigaction act = {};
    act.sa_handler = HangUp;
    sigemptyset(&act.sa_mask);
    sigaction(SIGHUP, &act, nullptr);
}

void IgnoreSignalsWhileEnding() {
    struct sigaction act = {};
    act.sa_handler = SIG_IGN;
    sigemptyset(&act.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &act, nullptr);
}

void SdlEvents::Wait(TApplication& app, int timeoutMs) {
    Chrome& chrome = window_.Painter();
    // While the game runs its ticks present the window. Otherwise the window is drawn on every
    // wake-up, for whatever the last events, messages or window timers changed, and once more a
    // little after the last mouse event so that hover effects and tooltips settle.
    const std::uint32_t now = SDL_GetTicks();
    if (!app.Ticking() && timeoutMs != 0) {
        const bool menu = app.InMenuLoop();
        // The frame posted a click, or a menu closed: the loop decides again before sleeping.
        auto changed = [&] { return app.HasMessages() || menu != app.InMenuLoop(); };
        // A quick click brings its press and release together, and ImGui takes in one of them
        // per frame: frames built without drawing take both in at once, so that the click is
        // answered now and not at the next event.
        if (settling_.MousePressed) {
            settling_.MousePressed = false;
            chrome.TakeInput(app);
            for (int i = 0; i < 3 && !changed() && chrome.MouseSettling(); ++i)
                chrome.TakeInput(app);
            if (changed()) return;
        }
        window_.Render();
        if (changed()) return;
    }
    if (settling_.Pending && now - settling_.LastEvent >= 600) {
        settling_.Pending = false;
        window_.Render();
        if (app.HasMessages()) return; // a click that frame finished is dispatched at once
    }
    if (settling_.Pending) {
        const int settle = int(600 - (now - settling_.LastEvent));
        timeoutMs = timeoutMs < 0 ? settle : std::min(timeoutMs, settle);
    }
    // A tooltip waiting for the pointer to rest long enough is shown by the frame drawn when it
    // is due: the loop wakes for it then. While the game ticks, its frames show it.
    if (!app.Ticking()) {
        const int hint = chrome.HintDueIn(SDL_GetTicks());
        if (hint >= 0) timeoutMs = timeoutMs < 0 ? hint : std::min(timeoutMs, hint);
    }
#ifdef __EMSCRIPTEN__
    // The page wakes the program on its events; while the game ticks, its frames come with the
    // browser's animation frames.
    WebFollowPage(window_.Handle());
    SDL_PumpEvents();
    if (!SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT))
        WebWait(timeoutMs, app.Ticking());
    HandlePending(app);
#else
    SDL_Event e;
    const bool got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    if (!got) return;
    do
        Handle(app, e);
    while (SDL_PollEvent(&e));
#endif
}

void SdlEvents::HandlePending(TApplication& app) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(app, e);
}

void SdlEvents::KeyboardState(std::uint8_t table[256]) const {
    std::memcpy(table, hands_.Keys, sizeof hands_.Keys);
}

void SdlEvents::ReleaseKeys() {
    std::memset(hands_.Keys, 0, sizeof hands_.Keys);
    if (hands_.Recorder) hands_.Recorder->ReleaseHeldKeys();
}

void SdlEvents::SetActive(TApplication& app, bool active) {
    if (hands_.Recorder && active != app.Active()) hands_.Recorder->Active(active);
    app.SetActive(active);
}

void SdlEvents::Record(TSessionRecorder* recorder) {
    hands_.Recorder = recorder;
    hands_.Input.Recorder = recorder;
}

void SdlEvents::Quit(TApplication& app) {
    // Written when the game takes the request from the queue, after what came before it.
    app.PostMessage([&app, rec = hands_.Recorder] {
        if (rec) rec->Close();
        if (app.MainForm)
            app.MainForm->Close();
        else
            app.Terminate();
    });
}

void SdlEvents::Handle(TApplication& app, const SDL_Event& e) {
    // The window destroyed from outside is closed as by its close box.
    if (WindowDestroyed(e)) Quit(app);
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
    case SDL_QUIT: // also SIGTERM and SIGINT
        Quit(app);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(app, e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        // Characters go to the main window's OnKeyPress when it has the keyboard then.
        if (!help_.IsOpen() && e.text.text[0] > 0 && e.text.text[1] == 0 && e.text.text[0] != ' ') {
            TInputEvent typed;
            typed.What = TInputEvent::Kind::Char;
            typed.Char = e.text.text[0];
            hands_.Input.Deliver(app, typed);
        }
        break;
    case SDL_WINDOWEVENT:
        Window(app, e.window);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        devices_.PadEvent(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
        settling_.MousePressed = true;
        [[fallthrough]];
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        Mouse(app, e);
        [[fallthrough]];
    case SDL_MOUSEWHEEL:
        settling_.LastEvent = SDL_GetTicks();
        settling_.Pending = true;
        break;
    default:
        break;
    }
}

void SdlEvents::Key(TApplication& app, const SDL_KeyboardEvent& key, bool down) {
    const std::uint16_t vk = VirtualKeyFromScancode(key.keysym.scancode);
    if (!vk) return;
    if (help_.IsOpen()) {
        // The help window has the keyboard: nothing is held for the game behind it.
        if (!down) hands_.Keys[vk] = 0;
        if (down) window_.Painter().HelpKeyDown(app, vk, (key.keysym.mod & KMOD_ALT) != 0);
        return;
    }
    // A key pressed while the help window had the keyboard still belongs to it: its repeats
    // after the window closed must not reach the game (a held Esc would quit).
    if (down && key.repeat && !hands_.Keys[vk]) return;
    TInputEvent event;
    event.What = down ? TInputEvent::Kind::KeyDown : TInputEvent::Kind::KeyUp;
    event.Key = vk;
    event.Shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    event.Alt = (key.keysym.mod & KMOD_ALT) != 0;
    event.Repeat = key.repeat != 0;
    hands_.Input.Deliver(app, event);
}

// The mouse in logical pixels. The toolkit hit-tests the forms' controls; the menus and the help
// window, which ImGui draws and tracks, keep the clicks it leaves.
void SdlEvents::Mouse(TApplication& app, const SDL_Event& e) {
    const int scale = window_.Scale();
    TInputEvent event;
    event.What = TInputEvent::Kind::MouseMove;
    if (e.type == SDL_MOUSEMOTION) {
        event.At = {e.motion.x / scale, e.motion.y / scale};
    } else {
        if (help_.IsOpen()) return; // the help window is in front of everything
        event.What = e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::Kind::MouseDown
                                                   : TInputEvent::Kind::MouseUp;
        event.At = {e.button.x / scale, e.button.y / scale};
        event.Right = e.button.button == SDL_BUTTON_RIGHT;
        if (e.button.button != SDL_BUTTON_LEFT && !event.Right) return;
    }
    hands_.Input.Deliver(app, event);
}

void SdlEvents::Window(TApplication& app, const SDL_WindowEvent& w) {
    switch (w.event) {
#ifdef __EMSCRIPTEN__
    // A tab put in the background is a window put away: the game stands still as when another
    // window takes the keyboard, and goes on when the tab shows again.
    case SDL_WINDOWEVENT_SHOWN:
#endif
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        hands_.Focused = true;
        SetActive(app, !help_.IsOpen());
        break;
#ifdef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_HIDDEN:
#endif
    case SDL_WINDOWEVENT_FOCUS_LOST:
        hands_.Focused = false;
        ReleaseKeys(); // nothing stays held while we are away
        SetActive(app, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        window_.Painter().Invalidate();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        app.PostMessage([this] { window_.SyncMainFormSize(); });
        break;
    case SDL_WINDOWEVENT_CLOSE:
        app.PostMessage([&app, rec = hands_.Recorder] {
            if (rec) rec->Close();
            if (app.MainForm) app.MainForm->Close();
        });
        break;
    default:
        break;
    }
}
