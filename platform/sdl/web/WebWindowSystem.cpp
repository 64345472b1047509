// In the page there is no X server and no window manager: the canvas is the window, the browser
// tab the desktop. What the desktop asks of X here is answered for the page.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <algorithm>

#include "platform/dx/Surface.h"
#include "platform/sdl/window/SubBuffer.h"
#include "platform/sdl/window/WindowManager.h"
#include "platform/sdl/window/WindowSize.h"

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

namespace {
// Every tick draws the play area on the CPU and uploads it, as on the desktop.
constexpr int kLargestSide = 4096;
static_assert(kLargestSide <= TDirectDrawSurface::kMaxSide);
} // namespace

void LimitWindowSize(SDL_Window* window, int scale) {
    GLint texture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    const int side = std::clamp<int>(texture, 64, kLargestSide);
    SDL_SetWindowMaximumSize(window, side * scale, side * scale);
}

void ClampToMaximum(SDL_Window* window, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
    int maxW = 0, maxH = 0;
    SDL_GetWindowMaximumSize(window, &maxW, &maxH);
    if (maxW <= 0 || maxH <= 0 || (w <= maxW && h <= maxH)) return;
    w = std::min(w, maxW), h = std::min(h, maxH);
    SDL_SetWindowSize(window, w, h);
}

// WebGL's drawing buffer is the canvas's, sized by the page.
bool BackBufferSizedFromServer() {
    return false;
}

void ClampForDrawing(SDL_Window* window, bool, int& w, int& h) {
    ClampToMaximum(window, w, h);
}
