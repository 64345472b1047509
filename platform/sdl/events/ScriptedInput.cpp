// A script's keys and mouse as real SDL events, and the window read back as drawn: how the replay
// driver runs a script through the real window.
#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/sdl/chrome/Chrome.h"
#include "platform/sdl/events/KeyMap.h"
#include "platform/sdl/events/SdlEvents.h"
#include "platform/sdl/window/SdlWindow.h"
#include "platform/sdl/window/SurfacePresenter.h"
#include "platform/toolkit/Application.h"

namespace {
// The key a virtual-key code stands for: the first scancode the backend maps to it.
SDL_Scancode ScancodeOf(std::uint16_t vk) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (VirtualKeyFromScancode(code) == vk) return SDL_Scancode(code);
    return SDL_SCANCODE_UNKNOWN;
}
} // namespace

void SdlEvents::Push(const TInputEvent& e) const {
    SDL_Event event{};
    const Uint32 window = SDL_GetWindowID(window_.Handle());
    const int scale = window_.Scale();
    switch (e.What) {
    case TInputEvent::Kind::KeyDown:
    case TInputEvent::Kind::KeyUp:
        event.type = e.What == TInputEvent::Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = window;
        event.key.state = e.What == TInputEvent::Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = e.Repeat;
        event.key.keysym.scancode = ScancodeOf(e.Key);
        event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
        event.key.keysym.mod = Uint16((e.Shift ? KMOD_LSHIFT : 0) | (e.Alt ? KMOD_LALT : 0));
        break;
    case TInputEvent::Kind::Char:
        event.type = SDL_TEXTINPUT;
        event.text.windowID = window;
        event.text.text[0] = e.Char;
        break;
    case TInputEvent::Kind::MouseMove:
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window;
        event.motion.x = e.At.X * scale;
        event.motion.y = e.At.Y * scale;
        break;
    case TInputEvent::Kind::MouseDown:
    case TInputEvent::Kind::MouseUp:
        event.type =
            e.What == TInputEvent::Kind::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window;
        event.button.button = Uint8(e.Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
        event.button.state = e.What == TInputEvent::Kind::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = e.At.X * scale;
        event.button.y = e.At.Y * scale;
        break;
    }
    SDL_PushEvent(&event);
}

bool SdlWindow::ReadBack(int& width, int& height, std::vector<std::uint32_t>& pixels) {
    if (!Application) return false;
    SDL_GL_GetDrawableSize(gl_.Window, &width, &height);
    // The whole window drawn afresh into the back buffer, read, then shown.
    chrome_->KeepBackBuffer(false);
    chrome_->Invalidate();
    chrome_->Render(*Application, width, height);
    if (chrome_->WantsAnotherFrame()) chrome_->Render(*Application, width, height);
    std::vector<std::uint32_t> rows(std::size_t(width) * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
#ifdef __EMSCRIPTEN__
    // WebGL reads RGBA bytes only: red and blue change places here.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    for (std::uint32_t& p : rows)
        p = ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
#else
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
#endif
    SDL_GL_SwapWindow(gl_.Window);
    surface_->Forget(); // the swap showed GL's whole frame
    pixels.resize(rows.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                rows[std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)] & 0xFFFFFF;
    return glGetError() == GL_NO_ERROR;
}
