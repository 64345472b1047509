// Whether a window manager runs that maximises windows when asked: then the main window asks it;
// otherwise the window sizes itself to the work area at once, instead of waiting for nobody.
#pragma once

struct SDL_Window;

// On X11: an EWMH window manager is running (its check window is alive) and lists the maximised
// states among what it supports. Elsewhere the display server is trusted to maximise.
bool WindowManagerMaximises(SDL_Window* window);
// The check itself, on an X display connection (a Display*).
bool X11ManagerMaximises(void* display);

// The frame a window manager will put around the window (left, right, top, bottom, in pixels),
// asked of it before the window is shown (_NET_REQUEST_FRAME_EXTENTS) and waited for a moment;
// false when no manager answers. As the window stands, or, when `maximised`, as it would be
// maximised (a manager may draw no borders round a maximised window, only its title bar).
bool RequestFrameExtents(SDL_Window* window, bool maximised, int& left, int& right, int& top,
                         int& bottom);
