// Virtual-key codes: the numbering of the keyboard table and of key messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum : std::uint16_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_NUMPAD0 = 96,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F10 = 121,
};

// A key by name ("VK_LEFT", "Z", "VK_F2", "7") or by number ("37"); 0 when unknown.
std::uint16_t VirtualKeyFromName(std::string_view name);
// The name VirtualKeyFromName reads back as `vk`: VK_LEFT, Z, 7, VK_F2, or the number.
std::string VirtualKeyName(std::uint16_t vk);
