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

// Whether the GL makes the window's back buffer itself, at the size it asks the display server
// for at the first drawing after each swap, as the software drivers do. Needs the window's GL
// context current.
bool BackBufferSizedFromServer();

// ClampToMaximum for the frame about to be drawn. Where the GL sizes its back buffer from the
// server (`fromServer`), the server is held for this program alone while the size is read, put
// back within the maximum and taken by the GL: a resize by another program cannot slip in between
// the size read here and the GL's own. Needs the window's GL context current.
void ClampForDrawing(SDL_Window* window, bool fromServer, int& w, int& h);
