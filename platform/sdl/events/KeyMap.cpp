/*
 * Turns an SDL scancode into the virtual-key code that the keyboard table and key messages use,
 * mostly by the key's position, with 0 for any key that has none.
 */
#include "platform/sdl/events/KeyMap.h"

#include <SDL.h>

#include "platform/core/VirtualKeys.h"

std::uint16_t VirtualKeyFromScancode(int scancode) {
    const auto code = SDL_Scancode(scancode);
    // Letters and digits by position, so the H J K L block steers on any layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return std::uint16_t('A' + (code - SDL_SCANCODE_A));
    // SDL puts the 0 key after 9, so this range covers 1 to 9 and 0 gets its own case below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return std::uint16_t('1' + (code - SDL_SCANCODE_1));
    // F1 to F12 run in the same order in both sets, so F3 gives VK_F1 + 2.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return std::uint16_t(VK_F1 + (code - SDL_SCANCODE_F1));
    // Keypad 0 also comes after keypad 9 in SDL's order; here KP_3 gives VK_NUMPAD0 + 3.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return std::uint16_t(VK_NUMPAD0 + 1 + (code - SDL_SCANCODE_KP_1));
    switch (code) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
        return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
        return VK_BACK;
    case SDL_SCANCODE_TAB:
        return VK_TAB;
    case SDL_SCANCODE_SPACE:
        return VK_SPACE;
    case SDL_SCANCODE_PAUSE:
        return VK_PAUSE;
    case SDL_SCANCODE_LEFT:
        return VK_LEFT;
    case SDL_SCANCODE_UP:
        return VK_UP;
    case SDL_SCANCODE_RIGHT:
        return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
        return VK_DOWN;
    case SDL_SCANCODE_INSERT:
        return VK_INSERT;
    case SDL_SCANCODE_DELETE:
        return VK_DELETE;
    case SDL_SCANCODE_HOME:
        return VK_HOME;
    case SDL_SCANCODE_END:
        return VK_END;
    case SDL_SCANCODE_PAGEUP:
        return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
        return VK_NEXT;
    // ScancodeOf in the scripted input takes the lowest scancode with a given code, so a replayed
    // Shift, Ctrl or Alt is always the left-hand key.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return VK_MENU;
    case SDL_SCANCODE_KP_PERIOD:
        return VK_DECIMAL;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    case SDL_SCANCODE_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDL_SCANCODE_KP_DIVIDE:
        return VK_DIVIDE;
    // The key handler drops any key that maps to 0.
    default:
        return 0;
    }
}
