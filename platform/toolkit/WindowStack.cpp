/*
 * Holds the shown windows in entries_, back to front, with order_ as a copy of just their pointers
 * that Rebuild refreshes after each change, so readers of Order() keep one vector. Show inserts or
 * moves a window and gives it the keyboard, Hide removes it and chooses who gets the keyboard
 * next, and Activate brings an unblocked window forward. Blocked is the rule all three share: a
 * window is blocked when any entry in front of it is modal, or when it is not in the stack.
 */
#include "platform/toolkit/WindowStack.h"

#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"

bool TWindowStack::IsMain(const TForm& form) const {
    return app_.MainForm == &form;
}

int TWindowStack::IndexOf(const TForm& form) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Form == &form) return int(i);
    return -1;
}

void TWindowStack::Rebuild() {
    order_.clear();
    for (const Entry& e : entries_)
        order_.push_back(e.Form);
}

bool TWindowStack::Blocked(const TForm& form) const {
    const int at = IndexOf(form);
    if (at < 0) return true;
    for (std::size_t i = std::size_t(at) + 1; i < entries_.size(); ++i)
        if (entries_[i].Modal) return true;
    return false;
}

bool TWindowStack::AnyModal() const {
    for (const Entry& e : entries_)
        if (e.Modal) return true;
    return false;
}

bool TWindowStack::IsModal(const TForm& form) const {
    const int at = IndexOf(form);
    return at >= 0 && entries_[std::size_t(at)].Modal;
}

void TWindowStack::Show(TForm& form, bool modal) {
    const int at = IndexOf(form);
    // The current focus becomes the give-back unless it is this very form, so a window never gives
    // the keyboard back to itself.
    Entry entry{&form, focus_ == &form ? nullptr : focus_, modal};
    if (at >= 0) {
        // Shown again while shown: keeps the window it gives the keyboard back to.
        if (entries_[std::size_t(at)].GiveBack && !entry.GiveBack)
            entry.GiveBack = entries_[std::size_t(at)].GiveBack;
        entries_.erase(entries_.begin() + at);
    }
    // The main window goes in at index 0 even when shown again, so it stays behind every window it
    // owns.
    if (IsMain(form))
        entries_.insert(entries_.begin(), entry);
    else
        entries_.push_back(entry);
    focus_ = &form;
    Rebuild();
}

void TWindowStack::Hide(TForm& form) {
    const int at = IndexOf(form);
    if (at < 0) return;
    TForm* giveBack = entries_[std::size_t(at)].GiveBack;
    entries_.erase(entries_.begin() + at);
    // Windows that were to give the keyboard back to this one give it to its own asker instead.
    for (Entry& e : entries_)
        if (e.GiveBack == &form) e.GiveBack = giveBack;
    Rebuild();
    if (focus_ != &form) return;
    focus_ = nullptr;
    if (giveBack && Contains(*giveBack) && !Blocked(*giveBack)) {
        focus_ = giveBack;
        return;
    }
    // With no usable give-back, the front-most unblocked window takes the keyboard; when every
    // window is blocked, focus stays null.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (!Blocked(*it->Form)) {
            focus_ = it->Form;
            return;
        }
}

bool TWindowStack::Activate(TForm& form) {
    const int at = IndexOf(form);
    if (at < 0 || Blocked(form)) return false;
    if (focus_ == &form) return true;
    focus_ = &form;
    // The main window is never moved, which keeps it at index 0.
    if (!IsMain(form)) {
        // To the front; the asker is kept, as the window system keeps a window's owner.
        const Entry entry = entries_[std::size_t(at)];
        entries_.erase(entries_.begin() + at);
        entries_.push_back(entry);
        Rebuild();
    }
    return true;
}
