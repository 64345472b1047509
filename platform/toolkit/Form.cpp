/*
 * Shows, hides and runs forms and turns keys into dialog button presses. Show centres the client
 * area, resets the focus to the first tab button, registers the form with the window stack and the
 * platform, runs FirstShown once, then OnShow and OnActivate. Hide undoes this and reactivates the
 * window that regains the keyboard. ShowModal nests HandleMessage until a result is set, the
 * program ends or the form is hidden; Close goes through that loop while one runs. DialogKey posts
 * button clicks to the application queue rather than calling them.
 */
#include "platform/toolkit/Form.h"

#include <algorithm>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/MenuTracker.h"
#include "platform/toolkit/Platform.h"
#include "platform/toolkit/PlayerInput.h"

TForm::TForm(std::string name) : TControl(std::move(name), nullptr) {
    // Forms start hidden until Show.
    Visible = false;
}

void TForm::Show() {
    ClientOrigin = CentredOrigin(*Application, *this);
    Visible = true;
    const auto buttons = TabButtons();
    ActiveControl = buttons.empty() ? nullptr : buttons.front();
    Application->Windows.Show(*this, Modal);
    Platform().ShowForm(*this);
    // FirstShown runs before OnShow, so components are initialised before the handlers use them.
    if (!Shown()) {
        MarkShown();
        FirstShown();
    }
    if (OnShow) OnShow();
    if (OnActivate) OnActivate();
}

void TForm::Hide() {
    Visible = false;
    TForm* before = Application->Windows.Focus();
    Application->Windows.Hide(*this);
    Platform().HideForm(*this);
    // The window that gets the keyboard back is activated again, as the window system does.
    TForm* after = Application->Windows.Focus();
    if (after && after != before && after->OnActivate) after->OnActivate();
}

int TForm::ShowModal() {
    // A result left from an earlier showing would otherwise end the loop at once.
    ModalResult = 0;
    Modal = true;
    in_modal_loop_ = true;
    Show();
    // If other code hides the form, the loop also ends, and ShowModal may then return 0.
    while (ModalResult == 0 && !Application->Terminated() && Visible)
        Application->HandleMessage();
    in_modal_loop_ = false;
    Modal = false;
    Hide();
    return ModalResult;
}

void TForm::ShowOnTop() {
    Modal = true;
    Show();
}

void TForm::Close() {
    if (Application->MainForm == this) {
        Application->Terminate();
        return;
    }
    // Inside the modal loop, Close only sets the result; the loop hides the form, and ShowModal
    // returns 2.
    if (in_modal_loop_) {
        ModalResult = 2; // cancel: the modal loop hides it
        return;
    }
    Modal = false;
    Hide();
}

std::vector<TBitBtn*> TForm::TabButtons() const {
    std::vector<TBitBtn*> buttons;
    // The walk covers every descendant, including buttons inside panels. A hidden or disabled
    // control excludes its whole subtree.
    std::vector<const TControl*> walk{this};
    while (!walk.empty()) {
        const TControl* c = walk.back();
        walk.pop_back();
        for (TControl* child : c->Children) {
            if (!child->Visible || !child->Enabled) continue;
            if (auto* b = dynamic_cast<TBitBtn*>(child)) buttons.push_back(b);
            walk.push_back(child);
        }
    }
    // Buttons with equal TabOrder keep the order the walk found them in.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TBitBtn* a, const TBitBtn* b) { return a->TabOrder < b->TabOrder; });
    return buttons;
}

bool TForm::DialogKey(std::uint16_t vk, bool shift) {
    const auto buttons = TabButtons();
    if (buttons.empty()) return false;
    auto focused = std::find(buttons.begin(), buttons.end(), ActiveControl);
    auto press = [](TBitBtn* b) {
        // A copy of OnClick is queued, so it runs from the loop after the key is handled.
        if (b && b->OnClick) Application->PostMessage(b->OnClick);
        return b != nullptr;
    };
    switch (vk) {
    case VK_RETURN: {
        // If ActiveControl is no longer among the tab buttons, Enter falls back to the Default
        // button.
        if (focused != buttons.end()) return press(*focused);
        for (TBitBtn* b : buttons)
            if (b->Default) return press(b);
        return false;
    }
    case VK_SPACE:
        return focused != buttons.end() && press(*focused);
    case VK_ESCAPE:
        for (TBitBtn* b : buttons)
            if (b->Cancel) return press(b);
        return false;
    case VK_TAB: {
        const auto n = std::ptrdiff_t(buttons.size());
        // With three buttons and the focus at index 2, Tab gives (3 % 3 + 3) % 3 = 0, and
        // Shift+Tab from 0 gives 2. With no focus, Tab starts at the first button and Shift+Tab at
        // the last.
        std::ptrdiff_t at = focused == buttons.end() ? (shift ? 0 : -1) : focused - buttons.begin();
        at = ((at + (shift ? -1 : 1)) % n + n) % n;
        ActiveControl = buttons[std::size_t(at)];
        return true;
    }
    default:
        break;
    }
    // Any other key is matched against access letters; the first matching button in tab order
    // takes the focus and is pressed.
    for (TBitBtn* b : buttons)
        if (KeyIsLetter(vk, AccessLetter(b->Caption.c_str()))) {
            ActiveControl = b;
            return press(b);
        }
    return false;
}
