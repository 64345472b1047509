#include "platform/sdl/window/WindowSize.h"

#include <SDL.h>
#include <SDL_opengl.h>
#ifndef __EMSCRIPTEN__
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/dx/Surface.h"

namespace {

// Every tick draws the play area on the CPU and uploads it: a 4096 x 4096 frame is 64 MB.
constexpr int kLargestSide = 4096;
static_assert(kLargestSide <= TDirectDrawSurface::kMaxSide &&
              std::size_t(kLargestSide) * kLargestSide <= TDirectDrawSurface::kMaxPixels);

#ifdef __EMSCRIPTEN__
// In the page there is no display server: the canvas is the window, and SDL has its size.
bool ServerSize(SDL_Window*, int&, int&) {
    return false;
}
#else
// The window's X display, or null where it is not on one.
Display* XDisplayOf(SDL_Window* window, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    xwindow = info.info.x11.window;
    return info.info.x11.display;
}

// The window's size as the server has it now; false where that cannot be asked.
bool ServerSize(SDL_Window* window, int& w, int& h) {
    ::Window xwindow = 0;
    Display* display = XDisplayOf(window, xwindow);
    if (!display) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, xwindow, &root, &x, &y, &width, &height, &border, &depth))
        return false;
    w = int(std::min<unsigned>(width, 1u << 30));
    h = int(std::min<unsigned>(height, 1u << 30));
    return true;
}
#endif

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
    if (maxW <= 0 || maxH <= 0) return;
    int serverW = 0, serverH = 0;
    if (ServerSize(window, serverW, serverH)) w = serverW, h = serverH;
    if (w <= maxW && h <= maxH) return;
    w = std::min(w, maxW), h = std::min(h, maxH);
    SDL_SetWindowSize(window, w, h);
}

bool BackBufferSizedFromServer() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(renderer, name)) return true;
    return false;
}

void ClampForDrawing(SDL_Window* window, bool fromServer, int& w, int& h) {
#ifdef __EMSCRIPTEN__
    // WebGL's drawing buffer is the canvas's, sized by the page, never by a server.
    (void)fromServer;
    ClampToMaximum(window, w, h);
#else
    ::Window xwindow = 0;
    Display* display = fromServer ? XDisplayOf(window, xwindow) : nullptr;
    if (!display) {
        ClampToMaximum(window, w, h);
        return;
    }
    // A software GL asks the server for the window's size at the first drawing after a swap and
    // makes its back buffer that size, whatever the window's maximum: at 32767 x 32767 that is
    // 4 GiB, past what the driver's sizes hold, and its rasteriser writes outside the buffer.
    // While the server is held no other program's resize is carried out, so the size the GL
    // reads is the one clamped here. The hold lasts two round trips.
    XGrabServer(display);
    ClampToMaximum(window, w, h);
    // Reading a pixel is the least drawing that has the GL take the size now, if it is due to;
    // the back buffer then keeps that size until the next swap.
    std::uint8_t pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    XUngrabServer(display);
    XFlush(display);
#endif
}
