#include "platform/sdl/window/SubBuffer.h"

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
// Each guarded display's shared-memory extension opcode (0 where the server lacks it): another
// server may number its extensions otherwise.
struct GuardedDisplay {
    Display* Connection = nullptr;
    int ShmOpcode = 0;
};
GuardedDisplay guarded[4];
bool present_failed = false;
// The game's window, and whether it has been destroyed from outside (not closed by the game).
Window game_window = 0;
bool window_gone = false, window_gone_told = false;

int ShmOpcode(const Display* display) {
    for (const GuardedDisplay& g : guarded)
        if (g.Connection == display) return g.ShmOpcode;
    return 0;
}

int NoteImageErrors(Display* display, XErrorEvent* error) {
    const int shm = ShmOpcode(display);
    const bool image =
        error->request_code == X_PutImage ||
        (shm != 0 && error->request_code == shm && error->minor_code == X_ShmPutImage);
    if (image) {
        present_failed = true;
        return 0;
    }
    // A request about the game's window once it is gone (destroyed from outside): the window is
    // taken as closed, and what the game still asks of it on its way out fails quietly.
    if (game_window != 0 && error->resourceid == game_window) {
        window_gone = true;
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
    if (!d) return;
    // A connection opened where a closed one was is asked again: it may be to another server.
    GuardedDisplay* slot = nullptr;
    for (GuardedDisplay& g : guarded)
        if (g.Connection == d) slot = &g;
    for (GuardedDisplay& g : guarded)
        if (!slot && !g.Connection) slot = &g;
    if (!slot) return; // more displays than the game ever opens: the first ones stay guarded
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(d, "MIT-SHM", &opcode, &event, &error)) opcode = 0;
    *slot = {d, opcode};
    XSync(d, False); // earlier requests' errors still go where they went before
    GuardXErrors();
}

void GuardPresentErrors(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    GuardPresentErrors(static_cast<void*>(info.info.x11.display));
    game_window = info.info.x11.window;
    // The window destroyed from outside says so only in the window system's own events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool WindowDestroyed(const SDL_Event& e) {
    if (e.type == SDL_SYSWMEVENT && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
        const XEvent& x = e.syswm.msg->msg.x11.event;
        if (x.type == DestroyNotify && game_window != 0 && x.xdestroywindow.window == game_window)
            window_gone = true;
    }
    if (!window_gone || window_gone_told) return false;
    window_gone_told = true;
    return true;
}

void GuardXErrors() {
    if (!previous_handler) previous_handler = XSetErrorHandler(NoteImageErrors);
}

bool TakePresentError() {
    const bool failed = present_failed;
    present_failed = false;
    return failed;
}
