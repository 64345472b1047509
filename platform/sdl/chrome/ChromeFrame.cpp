/*
 * Collects, while a frame is painted, what the composer later needs: fills, drawn and opaque
 * rectangles, and shown surfaces. Each kind is kept in a fixed array with a count that Begin
 * resets. Fills and surfaces become draw-list callbacks holding pointers to their array entries,
 * so those entries must stay unchanged until the lists are rendered. Once an array is full,
 * further fills and surfaces are drawn as ordinary ImGui rectangles or images instead.
 */
#include "platform/sdl/chrome/ChromeFrame.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

void ChromeFrame::Begin(std::uint32_t time) {
    Time = time;
    Hovered = nullptr;
    FillCount = DrawnCount = OpaqueCount = ShowCount = 0;
}

void ChromeFrame::NoteDrawn(const Rect& r) {
    if (DrawnCount < Drawn.size()) Drawn[DrawnCount] = r;
    ++DrawnCount; // past the end: too many to tell, and no fill is laid by the clear
}

void ChromeFrame::NoteOpaque(const Rect& r) {
    // Opaque rectangles beyond the array's size are dropped without counting.
    if (OpaqueCount < Opaque.size()) Opaque[OpaqueCount++] = r;
}

// A scissored clear is the cheapest fill there is; a blended quad would read back every pixel it
// covers.
void ChromeFrame::AddFill(ImDrawList* dl, const Rect& area, std::uint32_t rgb, bool bottom) {
    const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
    if (FillCount == Fills.size()) {
        dl->AddRectFilled(ImVec2(area.X0, area.Y0), ImVec2(area.X1, area.Y1), rgb);
        return;
    }
    Fill& fill = Fills[FillCount++];
    // The stored area is cut to the draw list's current clip rectangle.
    fill = Fill{Rect{std::max(area.X0, clipMin.x), std::max(area.Y0, clipMin.y),
                     std::min(area.X1, clipMax.x), std::min(area.Y1, clipMax.y)},
                rgb, bottom, false, this};
    // Only the stored drawn rectangles are compared; overlapping any one of them makes the fill
    // unclearable.
    for (std::size_t i = 0; i < std::min(DrawnCount, Drawn.size()); ++i) {
        const Rect& d = Drawn[i];
        if (fill.Area.X0 < d.X1 && d.X0 < fill.Area.X1 && fill.Area.Y0 < d.Y1 &&
            d.Y0 < fill.Area.Y1)
            fill.Clearable = false;
    }
    NoteOpaque(fill.Area);
    dl->AddCallback(LayFill, &fill);
}

void ChromeFrame::AddSurface(ImDrawList* dl, const SurfaceShow& show) {
    if (ShowCount < Shows.size()) {
        Shows[ShowCount] = show;
        Shows[ShowCount].Frame = this;
        // The callback points into Shows, which is why the entry is stored first.
        dl->AddCallback(ShowSurface, &Shows[ShowCount++]);
        return;
    }
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(show.Texture)),
                 ImVec2(show.Dest.X0, show.Dest.Y0), ImVec2(show.Dest.X1, show.Dest.Y1));
}

bool ChromeFrame::ClipToLimit(int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(x0, Limit.X0), y0 = std::max(y0, Limit.Y0);
    x1 = std::min(x1, Limit.X1), y1 = std::min(y1, Limit.Y1);
    // True when something is left: a box from 0 to 100 against a limit from 50 to 200 becomes 50
    // to 100.
    return x1 > x0 && y1 > y0;
}
