/*
 * Keeps the window within the largest size its surfaces can take. LimitWindowSize sets SDL's
 * maximum from the GL texture limit. ClampToMaximum later reads that maximum back, takes the
 * window's current size from the server where it can (else from SDL), and shrinks the window when
 * it has grown past the maximum.
 */
#include "platform/sdl/WindowSize.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstddef>

#include "platform/dx/Surface.h"

namespace {

// Every tick draws the play area on the CPU and uploads it: a 4096 x 4096 frame is 64 MB.
constexpr int kLargestSide = 4096;
// The cap must fit a surface both in side length and in pixel count.
static_assert(kLargestSide <= TDirectDrawSurface::kMaxSide &&
              std::size_t(kLargestSide) * kLargestSide <= TDirectDrawSurface::kMaxPixels);

// The window's size as the server has it now; false where that cannot be asked.
bool ServerSize(SDL_Window* window, int& w, int& h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                      &border, &depth))
        return false;
    // Caps the unsigned size at 2^30 so that it fits an int.
    w = int(std::min<unsigned>(width, 1u << 30));
    h = int(std::min<unsigned>(height, 1u << 30));
    return true;
}

} // namespace

void LimitWindowSize(SDL_Window* window, int scale) {
    GLint texture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    // A GL limit of 16384 gives 4096, so at scale 2 the window may reach 8192 x 8192; a 0 from a
    // failed query gives 64.
    const int side = std::clamp<int>(texture, 64, kLargestSide);
    SDL_SetWindowMaximumSize(window, side * scale, side * scale);
}

void ClampToMaximum(SDL_Window* window, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
    int maxW = 0, maxH = 0;
    SDL_GetWindowMaximumSize(window, &maxW, &maxH);
    // With no maximum set, w and h keep SDL's size and nothing is resized.
    if (maxW <= 0 || maxH <= 0) return;
    int serverW = 0, serverH = 0;
    if (ServerSize(window, serverW, serverH)) w = serverW, h = serverH;
    if (w <= maxW && h <= maxH) return;
    w = std::min(w, maxW), h = std::min(h, maxH);
    SDL_SetWindowSize(window, w, h);
}
