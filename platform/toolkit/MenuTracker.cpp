/*
 * Runs the main menu's three states (Closed, Bar, Pulled) from keys and the mouse. KeyDown hands
 * keys to PulledKey or BarKey by state; Pull and MoveItem set title_ and item_; Choose closes the
 * menu and then posts the item's OnClick to the application's queue. Alt alone toggles the bar
 * only on its release, through alt_alone_, which any other key clears.
 */
#include "platform/toolkit/MenuTracker.h"

#include <cctype>
#include <string>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Components.h"

char AccessLetter(const char* caption) {
    int at = -1;
    const std::string text = StripAccelerator(caption, &at);
    // A position left negative means the caption has no access letter.
    if (at < 0) return 0;
    // The cast to unsigned char keeps toupper defined for characters above 127.
    return char(std::toupper(static_cast<unsigned char>(text[std::size_t(at)])));
}

bool KeyIsLetter(std::uint16_t vk, char letter) {
    // Letters and digits have the codes of their upper-case characters.
    return letter != 0 && vk == std::uint16_t(static_cast<unsigned char>(letter));
}

namespace {
bool Selectable(const TMenuItem& item) {
    return !item.IsSeparator();
}
int TitleCount(const TMainMenu& menu) {
    return int(menu.Items.size());
}
} // namespace

void TMenuTracker::Close() {
    state_ = State::Closed;
    item_ = -1;
}

void TMenuTracker::Pull(TMainMenu& menu, int title, bool lightFirst) {
    if (title < 0 || title >= TitleCount(menu)) return;
    state_ = State::Pulled;
    title_ = title;
    item_ = -1;
    if (lightFirst) MoveItem(menu, 1);
}

void TMenuTracker::MoveItem(TMainMenu& menu, int step) {
    const auto& items = menu.Items[std::size_t(title_)]->Items;
    const int n = int(items.size());
    if (n == 0) return;
    // With nothing lit, a forward step starts from -1 so item 0 is tried first, and a backward
    // step starts from n so item n-1 is.
    int at = item_ < 0 ? (step > 0 ? -1 : n) : item_;
    for (int i = 0; i < n; ++i) {
        // The double modulo wraps negatives: n 4, at 0, step -1 gives 3. Each item is tried at
        // most once, so a menu of separators only leaves item_ as it was.
        at = ((at + step) % n + n) % n;
        if (Selectable(*items[std::size_t(at)])) {
            item_ = at;
            return;
        }
    }
}

void TMenuTracker::Choose(TMainMenu& menu, int item) {
    if (!Pulled()) return;
    const auto& items = menu.Items[std::size_t(title_)]->Items;
    if (item < 0 || item >= int(items.size())) return;
    TMenuItem& chosen = *items[std::size_t(item)];
    if (!Selectable(chosen) || !chosen.Enabled) return;
    // The menu closes first and the click runs later from the queue, so the handler finds the menu
    // closed.
    Close();
    if (chosen.OnClick) app_.PostMessage(chosen.OnClick);
}

void TMenuTracker::ClickTitle(TMainMenu& menu, int title) {
    if (Pulled() && title_ == title) {
        Close();
        return;
    }
    // A disabled title is not pulled, and the state stays as it was.
    if (title >= 0 && title < TitleCount(menu) && menu.Items[std::size_t(title)]->Enabled)
        Pull(menu, title, false);
}

void TMenuTracker::HoverTitle(TMainMenu& menu, int title) {
    if (Pulled() && title != title_ && title >= 0 && title < TitleCount(menu) &&
        menu.Items[std::size_t(title)]->Enabled)
        Pull(menu, title, false);
}

bool TMenuTracker::PulledKey(TMainMenu& menu, std::uint16_t vk) {
    const int n = TitleCount(menu);
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
        MoveItem(menu, vk == VK_UP ? -1 : 1);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
        // Left and right wrap around the titles, from title 0 left to n-1, and light the new
        // menu's first selectable item.
        Pull(menu, ((title_ + (vk == VK_LEFT ? -1 : 1)) % n + n) % n, true);
        return true;
    case VK_RETURN:
        Choose(menu, item_);
        return true;
    default:
        break;
    }
    // The access letter of an item chooses it at once.
    const auto& items = menu.Items[std::size_t(title_)]->Items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (KeyIsLetter(vk, AccessLetter(items[i]->Caption.c_str()))) {
            Choose(menu, int(i));
            return true;
        }
    // Any other key is taken while a menu is pulled, so it reaches no window.
    return true;
}

bool TMenuTracker::BarKey(TMainMenu& menu, std::uint16_t vk) {
    const int n = TitleCount(menu);
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
        title_ = ((title_ + (vk == VK_LEFT ? -1 : 1)) % n + n) % n;
        return true;
    case VK_UP:
    case VK_DOWN:
    case VK_RETURN:
        Pull(menu, title_, true);
        return true;
    default:
        break;
    }
    for (int i = 0; i < n; ++i)
        if (KeyIsLetter(vk, AccessLetter(menu.Items[std::size_t(i)]->Caption.c_str()))) {
            Pull(menu, i, true);
            return true;
        }
    return true;
}

bool TMenuTracker::KeyDown(TMainMenu& menu, std::uint16_t vk, bool alt) {
    // With no titles every key passes through, and BarKey and PulledKey never take a modulo of
    // zero.
    if (menu.Items.empty()) return false;
    // Any key other than Alt clears the flag, so Alt with a letter does not toggle the bar when
    // Alt is released.
    alt_alone_ = vk == VK_MENU;
    if (vk == VK_MENU) return Active(); // the release decides
    if (vk == VK_ESCAPE || vk == VK_F10) {
        const bool was = Active();
        // F10 opens the bar at its first title or closes the menu; Esc only closes, and with the
        // menu closed it is left to the window.
        if (was || vk != VK_ESCAPE) {
            if (was)
                Close();
            else
                state_ = State::Bar, title_ = 0;
            return true;
        }
        return false;
    }
    if (Pulled()) return PulledKey(menu, vk);
    if (state_ == State::Bar) return BarKey(menu, vk);
    // With the menu closed, only Alt with an access letter pulls a menu down, its first item lit.
    if (!alt) return false;
    for (int i = 0; i < TitleCount(menu); ++i)
        if (KeyIsLetter(vk, AccessLetter(menu.Items[std::size_t(i)]->Caption.c_str()))) {
            Pull(menu, i, true);
            return true;
        }
    return false;
}

bool TMenuTracker::KeyUp(TMainMenu& menu, std::uint16_t vk) {
    // Only an Alt release with no other key since its press toggles the bar.
    if (vk != VK_MENU || !alt_alone_ || menu.Items.empty()) return false;
    alt_alone_ = false;
    if (Active()) {
        Close();
    } else {
        state_ = State::Bar;
        title_ = 0;
    }
    return true;
}
