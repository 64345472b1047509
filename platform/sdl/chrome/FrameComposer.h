// Composes the window's frame from what the painters built: tells by the damage digest whether
// and where it differs from the frame on the screen, plans what the clear lays, and renders the
// draw lists within that part only. While the back buffer keeps each frame (the presenter copies
// from it rather than swapping it away), the part drawn is the part to copy.
#pragma once

#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/ChromeRenderer.h"
#include "platform/sdl/chrome/DamageDigest.h"

class SurfaceTextures;
struct ImDrawData;
struct ImFontAtlas;

class FrameComposer {
public:
    // Needs the window's GL context current and ImGui's context made; the atlas must be built.
    explicit FrameComposer(ImFontAtlas& atlas) : renderer_(atlas) {}

    // The atlas was built again (another density): its texture is made again.
    void RemakeFontTexture(ImFontAtlas& atlas) { renderer_.RemakeFontTexture(atlas); }
    // Renders the frame built into `data` and `frame` at `density` framebuffer pixels a logical
    // pixel (without the swap), unless it would look exactly like the frame rendered last:
    // returns whether it rendered, and sets the frame's limit to where it drew.
    bool Compose(const ImDrawData& data, ChromeFrame& frame, const SurfaceTextures& textures,
                 int width, int height, float density);
    // The next frame renders even if nothing changed (the window's contents were lost).
    void Invalidate() { redraw_ = true; }
    // Whether frames are presented by copying from the back buffer, which then keeps each of
    // them, or by a swap, which loses it. While it keeps them a frame redraws only the windows
    // that changed.
    void KeepBackBuffer(bool keep) {
        if (keep != back_.Keep) back_.Kept = false;
        back_.Keep = keep;
    }

private:
    ChromeRenderer renderer_;
    DamageDigest damage_;
    struct BackBuffer {
        bool Keep = false; // frames are presented by a copy from it
        bool Kept = false; // it holds the frame on the screen
    } back_;
    bool redraw_ = true;
};
