/*
 * Gives the presentation benchmark a hold on SdlWindow and its Chrome. DrawFrame either presents
 * through the window's own Render or renders the chrome itself and waits on glFinish instead of
 * swapping. UploadTimes reads the texture layout probe, which it can reach because PresentProbe is
 * a friend of Chrome.
 */
#include "platform/sdl/bench/PresentProbe.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/chrome/Chrome.h"
#include "platform/toolkit/Application.h"

PresentProbe::PresentProbe(SdlPlatform& platform) : window_(platform.Window()) {}

void PresentProbe::DrawFrame(TDXDraw& draw, bool swap) {
    Chrome& chrome = window_.Painter();
    // Marks the surface stale first, so that the render below uploads it anew.
    chrome.MarkStale(draw);
    if (swap) {
        window_.Render();
        return;
    }
    chrome.KeepBackBuffer(false);
    int w = 0, h = 0;
    DrawableSize(w, h);
    chrome.Render(*Application, w, h);
    // Waits until GL has finished, so the caller's timing covers the whole draw.
    glFinish();
}

void PresentProbe::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_.Handle(), &width, &height);
}

void PresentProbe::FinishDrawing() const {
    glFinish();
}

void PresentProbe::UploadTimes(double& bgraBytes, double& rgbaBytes) const {
    // How the surfaces go up, and what each way took when the first upload chose.
    const SurfaceTextures::LayoutProbe& layout = window_.Painter().textures_.Probe();
    bgraBytes = layout.BgraBytesMicros;
    rgbaBytes = layout.RgbaBytesMicros;
}
