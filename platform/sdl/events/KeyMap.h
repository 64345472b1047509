// SDL scancodes to virtual-key codes, for the keyboard table and the key messages.
#pragma once

#include <cstdint>

// `scancode` is an SDL_Scancode; taken as int so that this header does not bring in SDL.
std::uint16_t VirtualKeyFromScancode(int scancode);
