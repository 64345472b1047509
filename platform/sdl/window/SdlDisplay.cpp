#include "platform/sdl/window/SdlDisplay.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebPage.h"
#endif

namespace {

bool EnvSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(SDL_tolower(c));
    return text;
}

// Whether the player named this video driver in SDL_VIDEODRIVER (one name or a comma list).
bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !driver) return false;
    return Lower(std::string(",") + asked + ",").find(Lower(std::string(",") + driver + ",")) !=
           std::string::npos;
}

// Drivers on which a window exists but nobody can see it.
bool ShowsNothing(const char* driver) {
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (driver && SDL_strcasecmp(driver, invisible) == 0) return true;
    return false;
}

} // namespace

bool ChooseDisplay(const std::string& windowClass, std::string& error) {
#ifdef __EMSCRIPTEN__
    // The program hands the browser its turn itself, where it waits (WebWait): SDL would also
    // hand it over at every buffer swap, a wait of a turn of the browser's loop for every frame
    // drawn, shown or not.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    return true; // the page's canvas
#endif
    // Task switchers and the desktop file find the window by this class, whatever the program
    // file is called; a class the player set in the environment wins.
    if (!windowClass.empty()) {
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
    }
    if (EnvSet("SDL_VIDEODRIVER")) return true; // the player's choice, whatever it shows
    if (EnvSet("WAYLAND_DISPLAY")) return true; // SDL's own order between Wayland and X
    if (EnvSet("DISPLAY")) {
        // Only X is there: a display that cannot be opened must not fall through to a driver
        // that shows nothing.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    error = "no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

bool StartVideo(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to show the game on: ") + SDL_GetError();
        if (const char* display = SDL_getenv("DISPLAY"); display && *display)
            error += std::string(" (DISPLAY=") + display + " cannot be opened)";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !DriverAskedFor(driver)) {
        error = std::string("no display to show the game on: only SDL's ") + driver +
                " driver opened, which shows nothing (SDL_VIDEODRIVER=" + driver +
                " runs the game unseen)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_strcasecmp(driver, "dummy") == 0) {
        // SDL's dummy driver has no GL at all; its offscreen driver shows just as little and
        // has GL where the system's GL can draw without a display.
        SDL_VideoQuit();
        if (SDL_VideoInit("offscreen") != 0) {
            error = std::string("SDL_VIDEODRIVER=dummy cannot run the game unseen: SDL's "
                                "offscreen driver, which it runs on, does not open (") +
                    SDL_GetError() + ")";
            return false;
        }
    }
    return true;
}

SDL_Rect UsableBounds() {
    SDL_Rect usable{0, 0, 1024, 768};
#ifdef __EMSCRIPTEN__
    // The page is the desktop: the browser window's inner size, not the screen's.
    WebPageSize(usable.w, usable.h);
    return usable;
#endif
    SDL_GetDisplayUsableBounds(0, &usable);
    return usable;
}

void ShowPlainErrorBox(const std::string& title, const std::string& message, SDL_Window* parent) {
    // A message box needs a display that shows it: without one, nothing shows.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !ShowsNothing(SDL_GetCurrentVideoDriver()))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), parent);
}
