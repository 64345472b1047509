#include "platform/sdl/SubBuffer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#include <GL/glx.h> // last: its X headers define words such as None and Bool
#include <X11/Xproto.h>
#include <X11/extensions/shmproto.h>

namespace {

// Whether a space-separated extension list names `name` whole.
bool Lists(const char* list, const char* name) {
    const std::size_t length = std::strlen(name);
    for (const char* p = list; p && (p = std::strstr(p, name)); p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// Xlib calls its error handler as a plain function, so what it needs lives here.
XErrorHandler previous_handler = nullptr;
int shm_opcode = 0; // the shared-memory extension's major opcode, 0 where the server lacks it
bool present_failed = false;

int NoteImageErrors(Display* display, XErrorEvent* error) {
    const bool image = error->request_code == X_PutImage ||
                       (shm_opcode != 0 && error->request_code == shm_opcode &&
                        error->minor_code == X_ShmPutImage);
    if (image) {
        present_failed = true;
        return 0;
    }
    return previous_handler ? previous_handler(display, error) : 0;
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

void GuardPresentErrors(void* display) {
    auto* d = static_cast<Display*>(display);
    if (!d || previous_handler) return;
    int event = 0, error = 0;
    if (!XQueryExtension(d, "MIT-SHM", &shm_opcode, &event, &error)) shm_opcode = 0;
    XSync(d, False); // earlier requests' errors still go where they went before
    previous_handler = XSetErrorHandler(NoteImageErrors);
}

void GuardPresentErrors(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        GuardPresentErrors(static_cast<void*>(info.info.x11.display));
}

bool TakePresentError() {
    const bool failed = present_failed;
    present_failed = false;
    return failed;
}
