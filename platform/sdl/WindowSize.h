// The real window's largest size: what its surfaces can be, held even where no window manager
// holds it.
#pragma once

struct SDL_Window;

// Makes the largest side the GL can texture, and at most 4096, the window's maximum; the surfaces
// are in logical pixels, so a window enlarged `scale` times may be that many times larger. Needs
// the window's GL context current.
void LimitWindowSize(SDL_Window* window, int scale);

// Puts a window resized past its maximum back within it; w and h receive the size it keeps. The
// size is asked of the display server itself where it can be (X11), not taken from the last
// events, so that a resize made a moment ago is clamped before anything draws at that size.
void ClampToMaximum(SDL_Window* window, int& w, int& h);
