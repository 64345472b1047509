// Composes the window's frame from what the painters built: tells by the damage digest whether
// and where it differs from the frame on the screen, plans what the clear lays, and renders the
// draw lists within that part only. While the back buffer keeps each frame (the presenter copies
// from it rather than swapping it away), the part drawn is the part to copy.
#pragma once

#include <array>
#include <cstddef>

#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/ChromeRenderer.h"
#include "platform/sdl/chrome/DamageDigest.h"

class SurfaceTextures;
struct ImDrawData;
struct ImFontAtlas;

// Where a surface lands on the screen, in framebuffer pixels from the top left: the picture's box
// (D), the part of it its clip lets through (C), and how many pixels each texel covers across and
// down (K). Whole when those are whole numbers and the clip cuts between texels.
struct PlacedSurface {
    int Dx0 = 0, Dy0 = 0, Dx1 = 0, Dy1 = 0;
    int Cx0 = 0, Cy0 = 0, Cx1 = 0, Cy1 = 0;
    int Kx = 0, Ky = 0;
    bool Whole = false;
};
// For a framebuffer that draws logical pixel (x, y) at ((x - originX) * scale, (y - originY) *
// scale).
PlacedSurface PlaceSurface(const ChromeFrame::SurfaceShow& show, float originX, float originY,
                           float scale);

// The box of the largest of `count` placed surfaces (what they show, clipped), or an empty box.
ChromeFrame::PixelBox LargestShown(const PlacedSurface* at, std::size_t count);
// `box` less the rows of `hole` where the hole spans it from side to side (else all of it): up to
// two parts, above and below, of which it returns how many are not empty.
std::size_t SplitAround(const ChromeFrame::PixelBox& box, const ChromeFrame::PixelBox& hole,
                        std::array<ChromeFrame::PixelBox, 2>& parts);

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

    // Whether the surfaces reach the window another way than through GL (the window's own
    // surface): their uploads alone then change nothing GL must draw, and GL draws nothing in
    // the rows of `hole` (framebuffer pixels) where it spans the part drawn from side to side.
    void SurfacesElsewhere(bool elsewhere, const ChromeFrame::PixelBox& hole) {
        surfaces_elsewhere_ = elsewhere;
        hole_ = hole;
    }

private:
    ChromeRenderer renderer_;
    DamageDigest damage_;
    struct BackBuffer {
        bool Keep = false; // frames are presented by a copy from it
        bool Kept = false; // it holds the frame on the screen
    } back_;
    bool redraw_ = true;
    bool surfaces_elsewhere_ = false;
    ChromeFrame::PixelBox hole_{0, 0, 0, 0};
};
