/*
 * Runs the application's message loop. Run shows the main form, then calls HandleMessage until
 * Terminate. Each turn dispatches one queued message, or else polls the window timers and the
 * installed idle handlers, then asks the platform to wait no longer than the nearest due time.
 * Queued messages are read from head_ onward, so dispatching never shifts the vector. TTimer
 * measures its interval against the platform tick count. TTimerOwner registers its handlers and
 * timers with the application and removes them when it is destroyed.
 */
#include "platform/toolkit/Application.h"

#include <algorithm>

#include "platform/core/Exception.h"
#include "platform/toolkit/Platform.h"
#include "platform/toolkit/TimerOwner.h"

TApplication* Application = nullptr;

TApplication::~TApplication() {
    // The main window goes last, as it owns the components the other forms point at.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        (*it)->Destroying();
    // Every form's Destroying has run before any form is freed, so a Destroying may still reach
    // the other forms.
    while (!forms_.empty())
        forms_.pop_back();
}

void TApplication::Run() {
    if (MainForm) RunGuarded([&] { MainForm->Show(); });
    while (!terminated_)
        HandleMessage();
}

void TApplication::PostMessage(std::function<void()> message) {
    // The vector is emptied only once every message has been dispatched; while any remain, new
    // ones are appended behind them, so head_ stays valid and order is kept. With three messages
    // and head_ at 3, a post clears the vector and the new message lands at index 0.
    if (head_ > 0 && head_ == queue_.size()) {
        queue_.clear();
        head_ = 0;
    }
    queue_.push_back(std::move(message));
}

bool TApplication::DispatchOne() {
    if (head_ >= queue_.size()) return false;
    // The message is moved out and head_ advanced before it runs, so a message that re-enters the
    // loop (a modal dialog) never runs it twice.
    auto message = std::move(queue_[head_++]);
    RunGuarded(message);
    return true;
}

void TApplication::HandleMessage() {
    if (DispatchOne()) return;
    IPlatform& platform = Platform();
    const std::uint32_t now = platform.GetTickCount();
    int wait = RunTimers(now);
    // A message posted by a timer handler is dispatched on the next turn, before any idle work.
    if (HasMessages()) return;
    for (IIdleHandler* t : idle_handlers_) {
        if (!t->Installed(active_) || InMenuLoop()) continue;
        int due = 0;
        RunGuarded([&] { due = t->Idle(now); });
        if (due == 0 || HasMessages()) {
            // It ticked: take in what the devices said meanwhile, without sleeping, so that a
            // tick that takes longer than its interval never starves the window's events.
            if (!terminated_) platform.WaitMessage(*this, 0);
            return;
        }
        // A timer due in 30 ms and a handler due in 12 ms give a wait of 12; with no timer (-1),
        // the handler's 12 is taken.
        wait = wait < 0 ? due : std::min(wait, due);
    }
    // After a handler calls Terminate, the loop does not sleep again.
    if (!terminated_) platform.WaitMessage(*this, wait);
}

int TApplication::RunTimers(std::uint32_t now) {
    int wait = -1;
    for (TTimer* t : timers_) {
        int due = -1;
        // due starts at -1, so a Poll that throws counts as a timer with nothing due.
        RunGuarded([&] { due = t->Poll(now); });
        if (due >= 0) wait = wait < 0 ? due : std::min(wait, due);
    }
    return wait;
}

bool TApplication::InMenuLoop() const {
    return Menus.Active() || Platform().InMenuLoop();
}

bool TApplication::Ticking() const {
    if (InMenuLoop()) return false;
    for (const IIdleHandler* t : idle_handlers_)
        if (t->Installed(active_)) return true;
    return false;
}

void TApplication::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (!active) {
        keys_down_.reset(); // released elsewhere, where we do not hear of it
        return;
    }
    const std::uint32_t now = Platform().GetTickCount();
    // Each handler is told the time of reactivation, so it can count from there rather than from
    // before the focus was lost.
    for (IIdleHandler* t : idle_handlers_)
        t->Activated(now);
    if (TForm* focus = Windows.Focus(); focus && focus->OnActivate)
        RunGuarded([&] { focus->OnActivate(); });
}

void TApplication::ActivateForm(TForm& form) {
    TForm* before = Windows.Focus();
    // Activate fails while a modal window blocks the form; OnActivate runs only when the focus
    // really moves.
    if (!Windows.Activate(form) || before == &form) return;
    if (form.OnActivate) RunGuarded([&] { form.OnActivate(); });
}

void TApplication::HelpContext(int context) {
    Platform().HelpCommand(HelpFile, HELP_CONTEXT, context);
}

void TApplication::HelpCommand(int command, int data) {
    Platform().HelpCommand(HelpFile, command, data);
}

void TApplication::ShowException(const std::exception& e) {
    std::string message = e.what();
    // An empty message is left empty; any other message gets a closing period unless it already
    // ends with one.
    if (!message.empty() && message.back() != '.') message += '.';
    Platform().ShowErrorBox(Title, message);
}

void TTimer::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    // Enabling restarts the count, so the first firing comes a full Interval later.
    if (value) last_ = Platform().GetTickCount();
}

int TTimer::Poll(std::uint32_t now) {
    if (!enabled_ || Interval <= 0) return -1;
    // Unsigned subtraction stays correct across a wrap of the tick count: last_ 0xFFFFFFF0 and now
    // 0x10 give an elapsed time of 32.
    const std::uint32_t elapsed = now - last_;
    // With an Interval of 100 and 40 ms elapsed, this returns 60.
    if (elapsed < std::uint32_t(Interval)) return int(std::uint32_t(Interval) - elapsed);
    last_ = now;
    if (OnTimer) OnTimer();
    // last_ is set before OnTimer runs, so the next interval counts from when this firing began. A
    // handler that disables its timer gets -1 here.
    return enabled_ ? Interval : -1;
}

TTimerOwner::~TTimerOwner() {
    // A timer owner with no application never registered anything, so there is nothing to remove.
    if (!app_) return;
    for (IIdleHandler* h : handlers_)
        app_->RemoveIdleHandler(*h);
    for (TTimer* t : timers_)
        app_->RemoveTimer(*t);
}

void TTimerOwner::Own(IIdleHandler& handler) {
    handlers_.push_back(&handler);
    if (app_) app_->AddIdleHandler(handler);
}

void TTimerOwner::Own(TTimer& timer) {
    timers_.push_back(&timer);
    if (app_) app_->AddTimer(timer);
}
