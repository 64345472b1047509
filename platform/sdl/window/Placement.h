// The main window's first place on the desktop: maximised on the work area, and where it goes
// when the player restores it.
#pragma once

#include "platform/core/Types.h"

struct SDL_Window;

// The first showing of a maximised main window, `scale` screen pixels to a logical one; `designed`
// is where the window was designed to stand (logical pixels, frame and caption included). A
// window manager that maximises gets the restored bounds (standing on the bottom edge of the work
// area) and the request, and its resize reaches the form as any other; with none, the window
// takes the work area itself, at once.
void PlaceMaximised(SDL_Window* window, int scale, const TRect& designed);
