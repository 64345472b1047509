/*
 * Tells whether a running window manager can maximise windows by asking the X11 server for its
 * standard window-manager properties. WindowManagerMaximises gets the display from SDL and hands
 * it to X11ManagerMaximises. That function first confirms a live manager through the check window
 * and then looks in the manager's supported list for both maximised-state atoms. ReadList is the
 * property reader both steps share.
 */
#include "platform/sdl/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace {

// Reads a property of 32-bit items (windows or atoms); an empty result when it is missing.
template <typename Fn> void ReadList(Display* d, Window w, Atom property, Atom type, Fn each) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asks for at most 1024 items from the start without deleting the property; a failed request
    // returns before the callback is ever called.
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) != Success)
        return;
    // A property of another type or format is skipped, but its data is still freed below; Xlib
    // hands format-32 items back as longs.
    if (data && actualType == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            each(items[i]);
    }
    if (data) XFree(data);
}

// The check window named by the root must name itself, or the manager that set it has gone.
bool ManagerRunning(Display* d, Window root) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Window child = None, self = None;
    // A root without the property leaves child as None; if several windows were listed, the last
    // one wins.
    ReadList(d, root, check, XA_WINDOW, [&](unsigned long w) { child = w; });
    if (child == None) return false;
    ReadList(d, child, check, XA_WINDOW, [&](unsigned long w) { self = w; });
    return self == child;
}

} // namespace

bool WindowManagerMaximises(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Where SDL cannot say, or the window is not on X11, the manager is taken to maximise.
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
    if (info.subsystem != SDL_SYSWM_X11) return true;
    return X11ManagerMaximises(info.info.x11.display);
}

bool X11ManagerMaximises(void* display) {
    Display* d = static_cast<Display*>(display);
    const Window root = DefaultRootWindow(d);
    // With no live manager nothing would act on a maximise request, so the answer is false.
    if (!ManagerRunning(d, root)) return false;
    const Atom vert = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    bool hasVert = false, hasHorz = false;
    // Both atoms must appear: a list holding only the vertical one gives false.
    ReadList(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, [&](unsigned long a) {
        hasVert |= a == vert;
        hasHorz |= a == horz;
    });
    return hasVert && hasHorz;
}
