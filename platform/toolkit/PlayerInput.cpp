#include "platform/toolkit/PlayerInput.h"

#include <cmath>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/HelpKey.h"
#include "platform/toolkit/SessionRecorder.h"

char TypedCharacter(std::uint16_t vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return char(shift ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9' && !shift) return char(vk);
    return 0;
}

TPoint CentredOrigin(const TApplication& app, const TForm& form) {
    const TForm* main = app.MainForm;
    if (!main || main == &form) return {0, form.Menu ? TForm::kMenuHeight : 0};
    const int width = main->Width();
    const int height = main->Height() + (main->Menu ? TForm::kMenuHeight : 0);
    // The whole dialog, its caption above the client area included, is centred, on whole pixels.
    constexpr int kCaption = TForm::kCaptionHeight - TForm::kFrameWidth;
    const double left = std::floor(width * 0.5 - form.Width() * 0.5);
    const double top = std::floor(height * 0.5 - (form.Height() + kCaption) * 0.5);
    return {int(left), int(top) + kCaption};
}

namespace {
bool Inside(const TControl& c, TPoint p) {
    int width = c.Width(), height = c.Height();
    if (const auto* label = dynamic_cast<const TLabel*>(&c); label && width == 0 && height == 0)
        width = label->DrawnSize.X, height = label->DrawnSize.Y;
    return p.X >= c.Left && p.Y >= c.Top && p.X < c.Left + width && p.Y < c.Top + height;
}

// The innermost visible control under `p` (in `at`'s client area) that takes clicks; the last
// child drawn is on top.
TControl* Clickable(TControl& at, TPoint p) {
    for (auto it = at.Children.rbegin(); it != at.Children.rend(); ++it) {
        TControl& c = **it;
        if (!c.Visible || !Inside(c, p)) continue;
        if (TControl* inner = Clickable(c, {p.X - c.Left, p.Y - c.Top})) return inner;
        if (c.OnClick) return &c;
        return nullptr; // what lies under it is covered
    }
    return nullptr;
}

bool EnabledUpward(const TControl& c) {
    for (const TControl* at = &c; at; at = at->Parent)
        if (!at->Enabled) return false;
    return true;
}
} // namespace

TControl* TPlayerInput::ClickTarget(TApplication& app, TPoint at, TForm*& form) {
    form = nullptr;
    const auto& order = app.Windows.Order();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TForm& f = **it;
        if (!f.Visible) continue;
        const TPoint p{at.X - f.ClientOrigin.X, at.Y - f.ClientOrigin.Y};
        if (p.X < 0 || p.Y < 0 || p.X >= f.Width() || p.Y >= f.Height()) continue;
        form = &f;
        if (TControl* c = Clickable(f, p)) return c;
        return f.OnClick ? &f : nullptr;
    }
    return nullptr;
}

bool TPlayerInput::Deliver(TApplication& app, const TInputEvent& e) {
    switch (e.What) {
    case TInputEvent::Kind::KeyDown: {
        // A replayed key types its character itself, as the system does here. The key is written
        // when the game takes it from the queue, with the pointer F1 asks about.
        if (Recorder && !(e.Repeat && e.Key == VK_F1)) {
            Recorder->KeyArrived(e.Key);
            app.PostMessage([rec = Recorder, vk = e.Key, at = pointer_] {
                rec->Pointer(at);
                rec->Key(vk, true);
            });
        }
        keys_[e.Key & 0xFF] = 0x80;
        // F1 asks for help about what the pointer is over, wherever the keyboard is.
        if (e.Key == VK_F1 && !e.Repeat && app.MainForm) {
            const TPoint origin = app.MainForm->ClientOrigin;
            const TPoint client = {pointer_.X - origin.X, pointer_.Y - origin.Y};
            app.PostMessage([&app, client] { HelpKey(app, client); });
        }
        // Where the key goes is decided when its message is dispatched, so that a key that
        // follows a click reaches the window or menu that click brought up.
        app.PostMessage(
            [&app, vk = e.Key, shift = e.Shift, alt = e.Alt] { app.KeyDown(vk, shift, alt); });
        return true;
    }
    case TInputEvent::Kind::KeyUp:
        if (Recorder) {
            Recorder->KeyArrived(e.Key);
            app.PostMessage([rec = Recorder, vk = e.Key] { rec->Key(vk, false); });
        }
        keys_[e.Key & 0xFF] = 0;
        app.PostMessage([&app, vk = e.Key] { app.KeyUp(vk); });
        return true;
    case TInputEvent::Kind::Char:
        app.PostMessage([&app, ch = e.Char] { app.KeyPress(ch); });
        return true;
    case TInputEvent::Kind::MouseMove:
        pointer_ = e.At;
        if (Recorder) Recorder->Pointer(e.At);
        return true;
    case TInputEvent::Kind::MouseDown:
    case TInputEvent::Kind::MouseUp:
        pointer_ = e.At;
        if (Recorder) Recorder->Pointer(e.At);
        if (e.Right) return true; // nothing in the game answers the right button
        if (ForTheMenu(app, e.At)) {
            app.PostMessage([this] { pressed_ = nullptr; });
            return false;
        }
        // Where a button lands is decided when the game takes it from the queue, after what came
        // before it (a resize that moved a dialog), as a key's target is.
        app.PostMessage([this, &app, e] { MouseButton(app, e); });
        return true;
    }
    return true;
}

bool TPlayerInput::ForTheMenu(TApplication& app, TPoint at) {
    if (app.Menus.Active()) return true;
    TForm* main = app.MainForm;
    if (!main || !main->Menu || !main->Visible || at.Y < 0 || at.Y >= TForm::kMenuHeight)
        return false;
    TForm* form = nullptr;
    ClickTarget(app, at, form);
    return !form && !app.Windows.Blocked(*main);
}

// A press gives its window the keyboard; a release over the control the press went down on
// clicks it, as buttons do everywhere. Runs as the button's message.
void TPlayerInput::MouseButton(TApplication& app, const TInputEvent& e) {
    TForm* form = nullptr;
    TControl* target = ClickTarget(app, e.At, form);
    if (form && app.Windows.Blocked(*form)) target = nullptr, form = nullptr;
    if (Recorder) Record(e, target, form);
    if (e.What == TInputEvent::Kind::MouseDown) {
        pressed_ = target;
        if (form && app.Windows.Focus() != form) app.ActivateForm(*form);
        return;
    }
    TControl* pressed = pressed_;
    pressed_ = nullptr;
    if (!target || target != pressed || !EnabledUpward(*target)) return;
    const TNotifyEvent click = target->OnClick; // the handler may close the window it is on
    app.RunGuarded(click);
}

// A label sized by its caption takes clicks only where a window drew the caption, which a script
// run without one cannot know: its click is written as the click it became. Every other button
// is written as it went, so that the press gives the same window the keyboard in the replay.
void TPlayerInput::Record(const TInputEvent& e, TControl* target, TForm* form) {
    const auto* label = dynamic_cast<const TLabel*>(target);
    const bool byCaption = label && label->Width() == 0 && label->Height() == 0;
    const bool down = e.What == TInputEvent::Kind::MouseDown;
    if (!byCaption) {
        Recorder->MouseButton(e.At, down);
        return;
    }
    if (!down && target == pressed_ && EnabledUpward(*target) && form)
        Recorder->Click(form->Name + "." + target->Name);
}
