// SDL scancodes to virtual-key codes, for the keyboard table and the key messages.
#pragma once

#include <SDL.h>

#include <cstdint>

std::uint16_t VirtualKeyFromScancode(SDL_Scancode code);
