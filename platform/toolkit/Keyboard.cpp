// Where a key goes: the active menu first, then the window that has the keyboard.
#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/Application.h"

namespace {
TMainMenu* MainMenuOf(const TApplication& app) {
    return app.MainForm ? app.MainForm->Menu : nullptr;
}
// Keys without text that still make a character for the window.
char CharacterOf(std::uint16_t vk) {
    switch (vk) {
    case VK_ESCAPE:
        return 27;
    case VK_RETURN:
        return 13;
    case VK_BACK:
        return 8;
    case VK_SPACE:
        return ' ';
    default:
        return 0;
    }
}
} // namespace

bool TApplication::MainHasKeyboard() const {
    return MainForm && Windows.Focus() == MainForm && !Menus.Active();
}

void TApplication::KeyDown(std::uint16_t vk, bool shift, bool alt) {
    // A press of a key already down is the system repeating it.
    const bool fresh = !keys_down_[vk & 0xFF];
    keys_down_[vk & 0xFF] = true;
    TForm* focus = Windows.Focus();
    // The menu bar belongs to the main window: it answers only while that window has the keyboard.
    TMainMenu* menu = MainMenuOf(*this);
    if (menu && (Menus.Active() || focus == MainForm) && Menus.KeyDown(*menu, vk, alt)) return;
    if (!focus) return;
    if (focus != MainForm) {
        if (fresh) RunGuarded([&] { focus->DialogKey(vk, shift); });
        return;
    }
    RunGuarded([&] {
        std::uint16_t key = vk;
        if (focus->OnKeyDown) focus->OnKeyDown(key);
    });
    if (const char ch = CharacterOf(vk); ch) KeyPress(ch);
}

void TApplication::KeyUp(std::uint16_t vk) {
    keys_down_[vk & 0xFF] = false;
    TMainMenu* menu = MainMenuOf(*this);
    if (menu && (Menus.Active() || Windows.Focus() == MainForm)) Menus.KeyUp(*menu, vk);
}

void TApplication::KeyPress(char ch) {
    if (!MainHasKeyboard()) return;
    RunGuarded([&] {
        char key = ch;
        if (MainForm->OnKeyPress) MainForm->OnKeyPress(key);
    });
}
