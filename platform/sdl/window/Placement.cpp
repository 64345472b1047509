#include "platform/sdl/window/Placement.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/window/SdlDisplay.h"
#include "platform/sdl/window/WindowManager.h"
#include "platform/toolkit/Form.h"

void PlaceMaximised(SDL_Window* window, int scale, const TRect& designed) {
    const SDL_Rect usable = UsableBounds();
    const int s = scale;
    if (!WindowManagerMaximises(window)) {
        SDL_SetWindowPosition(window, usable.x, usable.y);
        SDL_SetWindowSize(window, usable.w, usable.h);
        return;
    }
    // Restored, the whole window, its frame too, lies in the work area with its lower edge on the
    // work area's: the manager is asked what frame it will draw around the window before the
    // window is maximised, as the restored frame may differ from the maximised one.
    int left = 0, right = 0, top = 0, bottom = 0;
    RequestFrameExtents(window, false, left, right, top, bottom);
    // SDL's window is the client area with the menu bar: the designed outer size without the
    // designed frame and caption.
    const int w = std::min((designed.Width() - TForm::kFrameWidth) * s, usable.w - left - right);
    const int h =
        std::min((designed.Height() - TForm::kCaptionHeight) * s, usable.h - top - bottom);
    SDL_SetWindowSize(window, w, h);
    const int outerX = std::max(
        usable.x, std::min(usable.x + designed.Left * s, usable.x + usable.w - (left + w + right)));
    const int outerY = std::max(usable.y, usable.y + usable.h - (top + h + bottom));
    // Before it is shown the manager places the frame's corner where the window asks to be; SDL
    // moves it by the frame it already knows of, which it is given back here.
    int knownTop = 0, knownLeft = 0;
    SDL_GetWindowBordersSize(window, &knownTop, &knownLeft, nullptr, nullptr);
    SDL_SetWindowPosition(window, outerX + knownLeft, outerY + knownTop);
    SDL_MaximizeWindow(window);
}
