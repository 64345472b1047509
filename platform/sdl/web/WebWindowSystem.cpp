// In the page there is no X server and no window manager: the canvas is the window, the browser
// tab the desktop. What the desktop asks of X here is answered for the page (the window's size
// limits are window/WindowSize.cpp's, without the server).
#include <SDL.h>

#include "platform/sdl/window/SubBuffer.h"
#include "platform/sdl/window/WindowManager.h"

// The browser composes the canvas whole after every frame: no part of it is copied alone.
SubBufferPresenter::SubBufferPresenter(SDL_Window*) {
    (void)display_, (void)drawable_; // X's, which the page has none of
}
void SubBufferPresenter::Present(int, int, int, int) const {}

// WebGL reports a lost frame as a lost context, not as an error of a request.
void GuardPresentErrors(void*) {}
void GuardPresentErrors(SDL_Window*) {}
void GuardXErrors() {}
bool WindowDestroyed(const SDL_Event&) {
    return false;
}
bool TakePresentError() {
    return false;
}

// The page sizes the canvas itself: the window is made the page's size at once.
bool WindowManagerMaximises(SDL_Window*) {
    return false;
}
bool X11ManagerMaximises(void*) {
    return false;
}
bool RequestFrameExtents(SDL_Window*, bool, int&, int&, int&, int&) {
    return false;
}
