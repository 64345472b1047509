// TApplication: the program's forms, its message queue and the loop that dispatches messages and
// runs idle work (the frame timer), sleeping until the next tick is due or a message arrives.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/Form.h"
#include "platform/toolkit/IdleHandler.h"
#include "platform/toolkit/MenuTracker.h"
#include "platform/toolkit/WindowStack.h"

class TTimer;

class TApplication {
public:
    std::string Title;
    std::string HelpFile;
    TForm* MainForm = nullptr;
    // The shown windows and the keyboard focus; the main menu's keyboard and mouse state.
    TWindowStack Windows{*this};
    TMenuTracker Menus{*this};

    void Initialize() {}
    // Creates a form; the first one created becomes the main window. The application owns it.
    template <class T> void CreateForm(T*& ref) {
        auto form = std::make_unique<T>();
        ref = form.get();
        if (!MainForm) MainForm = ref;
        forms_.push_back(std::move(form));
        RunGuarded([&] { ref->Created(); });
    }
    // Runs the message loop until the main window closes or Terminate is called.
    void Run();
    // One turn of the loop: dispatch one message, or run idle work, or wait for either.
    void HandleMessage();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // Queues a message; handlers run from the loop, never in the middle of drawing.
    void PostMessage(std::function<void()> message);
    bool HasMessages() const { return head_ < queue_.size(); }

    bool Active() const { return active_; }
    // Whether the frame timer is the idle handler now, so that its ticks present the window.
    bool Ticking() const;
    // The application gains or loses the desktop's focus; regaining it activates the window that
    // has the keyboard again (its OnActivate), as the window system does.
    void SetActive(bool active);
    // The player clicked a window: it takes the keyboard unless a modal window blocks it.
    void ActivateForm(TForm& form);
    // Whether a menu is active, during which idle work waits and the game stands still.
    bool InMenuLoop() const;

    // Keys from the window system go to the active menu, else to the window with the keyboard:
    // the main window's OnKeyDown and OnKeyPress, or a dialog's buttons (TForm::DialogKey). A
    // dialog takes only a fresh press: a key the system repeats, or one held since before the
    // dialog had the keyboard, does nothing to it until it is released and pressed again.
    void KeyDown(std::uint16_t vk, bool shift, bool alt);
    void KeyUp(std::uint16_t vk);
    void KeyPress(char ch);
    // Whether the main window has the keyboard: shown, focused, no menu active.
    bool MainHasKeyboard() const;

    // Help calls with the application's help file.
    void HelpContext(int context);
    void HelpCommand(int command, int data);

    // Runs `fn`; an exception that escapes it is shown in the standard error box. A template, so
    // that the frame timer's call every tick wraps nothing on the heap.
    template <class Fn> void RunGuarded(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ShowException(e);
        }
    }
    void ShowException(const std::exception& e);

    // Idle handlers and window timers run while registered; a TTimerOwner registers them and
    // takes them out again before they go.
    void AddIdleHandler(IIdleHandler& handler) { idle_handlers_.push_back(&handler); }
    void RemoveIdleHandler(IIdleHandler& handler) { std::erase(idle_handlers_, &handler); }
    void AddTimer(TTimer& timer) { timers_.push_back(&timer); }
    void RemoveTimer(TTimer& timer) { std::erase(timers_, &timer); }

    const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }
    ~TApplication();

private:
    bool DispatchOne();
    int RunTimers(std::uint32_t now); // returns ms until the next timer is due, or -1

    std::vector<std::unique_ptr<TForm>> forms_;
    std::vector<std::function<void()>> queue_;
    std::size_t head_ = 0;
    std::vector<IIdleHandler*> idle_handlers_;
    std::vector<TTimer*> timers_;
    bool terminated_ = false;
    bool active_ = true;
    std::bitset<256> keys_down_; // pressed and not yet released, by the keys that reached us
};

extern TApplication* Application;

// TTimer: an ordinary window timer, firing OnTimer every Interval ms while Enabled.
class TTimer {
public:
    int Interval = 1000;
    TNotifyEvent OnTimer;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Fires if due; returns ms until the next firing, or -1 when disabled.
    int Poll(std::uint32_t now);

private:
    bool enabled_ = false;
    std::uint32_t last_ = 0;
};
