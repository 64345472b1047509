#include "platform/sdl/SubBuffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include <GL/glx.h> // last: its X headers define words such as None and Bool

namespace {

// Whether a space-separated extension list names `name` whole.
bool Lists(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* p = list; p && (p = std::strstr(p, name)); p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

} // namespace

SubBufferPresenter::SubBufferPresenter(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    if (!Lists(glXQueryExtensionsString(display, DefaultScreen(display)),
               "GLX_MESA_copy_sub_buffer"))
        return;
    auto* copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!copy) return;
    copy_ = copy;
    display_ = display;
    drawable_ = info.info.x11.window;
}

void SubBufferPresenter::Present(int x, int y, int width, int height) const {
    if (copy_ && width > 0 && height > 0) copy_(display_, drawable_, x, y, width, height);
}
