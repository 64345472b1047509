// The main menu under the keyboard and the mouse: the bar selected (F10 or Alt alone), a menu
// pulled down with one item lit, and choosing an item. While it is active the game stands still
// and keys reach neither the main window nor the play states.
#pragma once

#include <cstdint>

class TApplication;
class TMainMenu;
class TMenuItem;

class TMenuTracker {
public:
    // The application whose message queue takes a chosen item's click.
    explicit TMenuTracker(TApplication& app) : app_(app) {}

    bool Active() const { return state_ != State::Closed; }
    bool Pulled() const { return state_ == State::Pulled; }
    // The selected or pulled-down menu (-1: none) and the lit item of a pulled menu (-1: none).
    int Title() const { return Active() ? title_ : -1; }
    int Item() const { return Pulled() ? item_ : -1; }

    // A key while the menu is active, or one that activates it (F10, Alt+letter, Alt alone on its
    // release). Returns whether the menu took the key.
    bool KeyDown(TMainMenu& menu, std::uint16_t vk, bool alt);
    bool KeyUp(TMainMenu& menu, std::uint16_t vk);

    // The mouse: a click on a title pulls its menu down (or closes it when it is the one pulled),
    // moving over another title while pulled pulls that one, moving over an item lights it.
    void ClickTitle(TMainMenu& menu, int title);
    void HoverTitle(TMainMenu& menu, int title);
    void Light(int item) { item_ = item; }
    // Chooses an item of the pulled menu: the menu closes and the item's click is queued. A
    // separator or a disabled item is not chosen and the menu stays.
    void Choose(TMainMenu& menu, int item);
    void Close();

private:
    enum class State { Closed, Bar, Pulled };
    void Pull(TMainMenu& menu, int title, bool lightFirst);
    void MoveItem(TMainMenu& menu, int step);
    bool PulledKey(TMainMenu& menu, std::uint16_t vk);
    bool BarKey(TMainMenu& menu, std::uint16_t vk);

    TApplication& app_;
    State state_ = State::Closed;
    int title_ = 0;
    int item_ = -1;
    bool alt_alone_ = false; // Alt went down and no other key since
};

// The access letter of a caption ("&Game" -> 'G'), upper case; 0 when it has none.
char AccessLetter(const char* caption);
// Whether a key code stands for that letter or digit.
bool KeyIsLetter(std::uint16_t vk, char letter);
