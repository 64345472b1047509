#include "platform/sdl/window/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// Reads a property of 32-bit items (windows or atoms); an empty result when it is missing.
template <typename Fn> void ReadList(Display* d, Window w, Atom property, Atom type, Fn each) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) != Success)
        return;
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
    ReadList(d, root, check, XA_WINDOW, [&](unsigned long w) { child = w; });
    if (child == None) return false;
    ReadList(d, child, check, XA_WINDOW, [&](unsigned long w) { self = w; });
    return self == child;
}

void SetAtoms(Display* d, Window w, Atom property, const std::vector<unsigned long>& atoms) {
    if (atoms.empty())
        XDeleteProperty(d, w, property);
    else
        XChangeProperty(d, w, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
}

// The manager's answer for the window as its properties stand.
bool AskFrameExtents(Display* d, Window w, int& left, int& right, int& top, int& bottom) {
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XDeleteProperty(d, w, extents); // an answer for an earlier state would not do
    XEvent request = {};
    request.xclient.type = ClientMessage;
    request.xclient.window = w;
    request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(d);
    // The property is read, not waited for as an event, so that SDL still sees every event. A
    // manager answers within a few milliseconds; one that has not in a quarter of a second is
    // taken not to answer at all.
    for (int i = 0; i < 50; ++i) {
        unsigned long got[4] = {};
        int count = 0;
        ReadList(d, w, extents, XA_CARDINAL, [&](unsigned long v) {
            if (count < 4) got[count] = v;
            ++count;
        });
        if (count == 4) {
            left = int(got[0]), right = int(got[1]), top = int(got[2]), bottom = int(got[3]);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace

bool WindowManagerMaximises(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return true;
    if (info.subsystem != SDL_SYSWM_X11) return true;
    return X11ManagerMaximises(info.info.x11.display);
}

bool X11ManagerMaximises(void* display) {
    Display* d = static_cast<Display*>(display);
    const Window root = DefaultRootWindow(d);
    if (!ManagerRunning(d, root)) return false;
    const Atom vert = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    bool hasVert = false, hasHorz = false;
    ReadList(d, root, XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM, [&](unsigned long a) {
        hasVert |= a == vert;
        hasHorz |= a == horz;
    });
    return hasVert && hasHorz;
}

bool RequestFrameExtents(SDL_Window* window, bool maximised, int& left, int& right, int& top,
                         int& bottom) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* d = info.info.x11.display;
    const Window w = info.info.x11.window;
    // A window not yet shown carries its states itself, and the manager reads them to answer:
    // maximised for the question, then as they were.
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    std::vector<unsigned long> states;
    ReadList(d, w, state, XA_ATOM, [&](unsigned long a) { states.push_back(a); });
    if (maximised) {
        std::vector<unsigned long> asked = states;
        asked.push_back(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        asked.push_back(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        SetAtoms(d, w, state, asked);
    }
    const bool answered = AskFrameExtents(d, w, left, right, top, bottom);
    if (maximised) SetAtoms(d, w, state, states);
    return answered;
}
