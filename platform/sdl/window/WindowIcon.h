// The icon a task switcher shows for the window.
#pragma once

#include <cstdint>
#include <span>

class TPicture;
struct SDL_Window;

// A task switcher shows the window's icon far larger than the form's 32 px icon: the window gets
// the application icon the program gave (`png`, its 128 px rendering) when there is one, else
// `formIcon`.
void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png, const TPicture& formIcon);
