#include "platform/sdl/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

namespace {

// clang-format off
EM_JS(int, page_width, (), { return window.innerWidth | 0; });
EM_JS(int, page_height, (), { return window.innerHeight | 0; });

// The page's script (web/pre.js) calls Module.wakeLoop on the player's events; the wake
// comes after the event has reached SDL's own listeners, so that SDL has queued it. The program
// goes on as from the runtime's own timers (callUserCallback), so that once its main has
// returned the runtime ends and the page hears of it (Module.onExit).
EM_JS(void, wait_in_browser, (int timeoutMs, int frame), {
    Asyncify.handleSleep(function(wakeUp) {
        let done = false, timer = 0, raf = 0;
        const finish = function() {
            if (done) return;
            done = true;
            if (timer) clearTimeout(timer);
            if (raf) cancelAnimationFrame(raf);
            Module.wakeLoop = null;
            callUserCallback(wakeUp);
        };
        Module.wakeLoop = function() { setTimeout(finish, 0); };
        if (timeoutMs >= 0) timer = setTimeout(finish, timeoutMs);
        if (frame) raf = requestAnimationFrame(finish);
    });
});
// clang-format on

} // namespace

void WebPageSize(int& width, int& height) {
    width = page_width();
    height = page_height();
}

void WebWait(int timeoutMs, bool frame) {
    wait_in_browser(timeoutMs, frame ? 1 : 0);
}

void WebFollowPage(SDL_Window* window) {
    int w = 0, h = 0, pageW = 0, pageH = 0;
    SDL_GetWindowSize(window, &w, &h);
    WebPageSize(pageW, pageH);
    if (pageW > 0 && pageH > 0 && (pageW != w || pageH != h))
        SDL_SetWindowSize(window, pageW, pageH);
}
