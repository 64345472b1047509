// One frame of the chrome, handed from the painters that build it to the composer that draws it:
// what the painters lay beside ImGui's draw lists (colour fills, surfaces, the controls' bounds,
// what covers the clear, the control under the pointer) and the part of the framebuffer the
// composer lets the frame draw. The lists' callbacks find it through the entry they carry, so
// nothing of a frame waits in a static between building and drawing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/toolkit/Hints.h"

class TControl;
struct ImDrawList;
struct ImDrawCmd;

struct ChromeFrame {
    // In logical pixels.
    struct Rect {
        float X0, Y0, X1, Y1;
    };
    // In framebuffer pixels from the top left.
    struct PixelBox {
        int X0, Y0, X1, Y1;
    };
    // A colour laid on a rectangle by a scissored clear, while the draw lists render; or, for the
    // largest one that nothing drawn before it overlaps, by the clear of the whole frame.
    struct Fill {
        Rect Area;
        std::uint32_t Rgb;
        bool Clearable; // nothing drawn before it overlaps it
        bool ByClear;   // laid by the frame's clear
        const ChromeFrame* Frame;
    };
    // A surface's texture shown at `Dest` within `Clip`, opaque: by a blit where the layout and
    // the scale allow one, else as a quad without blending.
    struct SurfaceShow {
        unsigned Texture, Framebuffer;
        int Width, Height;
        Rect Dest, Clip;
        bool Blit;
        const ChromeFrame* Frame;
        const std::uint32_t* Pixels; // the surface's pixels as they went up, 0x00RRGGBB
    };

    // A frame is begun at SDL's clock `time`: what the last one laid is forgotten. The limit stays
    // until the composer draws another frame.
    void Begin(std::uint32_t time);
    void NoteDrawn(const Rect& r);
    void NoteOpaque(const Rect& r);
    // Lays `rgb` on `area`, within the list's clip, by a scissored clear; as a plain rectangle once
    // the frame holds all the fills it can. `bottom`: the fill lies under no window's background.
    void AddFill(ImDrawList* dl, const Rect& area, std::uint32_t rgb, bool bottom);
    // Shows a surface where it stands in the list; as an ordinary blended picture once the frame
    // holds all the surfaces it can.
    void AddSurface(ImDrawList* dl, const SurfaceShow& show);
    // Narrows a rectangle of framebuffer pixels to the limit; false when nothing of it is left.
    bool ClipToLimit(int& x0, int& y0, int& x1, int& y1) const;

    // Run by the renderer where a fill or a surface stands in a list: the composer's part of them
    // (ClearPlan.cpp, FrameComposer.cpp).
    static void LayFill(const ImDrawList* list, const ImDrawCmd* cmd);
    static void ShowSurface(const ImDrawList* list, const ImDrawCmd* cmd);

    std::uint32_t Time = 0; // when the frame was built
    // The front-most control under the pointer, and its bounds.
    const TControl* Hovered = nullptr;
    THintRect HoveredBox;
    std::array<Fill, 8> Fills{};
    std::size_t FillCount = 0;
    std::array<Rect, 32> Drawn{};  // the controls' bounds, in the order drawn
    std::size_t DrawnCount = 0;    // past the end: too many to tell
    std::array<Rect, 16> Opaque{}; // what covers the clear wholly: fills, pictures, the menu bar
    std::size_t OpaqueCount = 0;
    std::array<SurfaceShow, 4> Shows{};
    std::size_t ShowCount = 0;
    PixelBox Limit{0, 0, 0, 0}; // what the frame being drawn draws
};
