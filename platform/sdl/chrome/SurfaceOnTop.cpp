/*
 * Tells whether a shown surface is uncovered: it walks every command list in draw order, finds the
 * callback command that shows this exact surface, then measures each later command's area against
 * the surface's visible rectangle. Any overlap returns false. CommandArea supplies those areas:
 * the bounds of a command's vertices, a fill's stated area, or the whole clip for any other
 * callback, each limited to the clip.
 */
#include "platform/sdl/chrome/SurfaceOnTop.h"

#include <imgui.h>

#include <algorithm>

namespace {

// Where a command draws, in logical pixels: its triangles within its clip; a fill its area, a
// callback of another kind anywhere, within its clip.
ChromeFrame::Rect CommandArea(const ImDrawList& list, const ImDrawCmd& cmd) {
    const ChromeFrame::Rect clip{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w};
    // Starts inverted, so the first vertex sets both corners; a rectangle left inverted overlaps
    // nothing.
    ChromeFrame::Rect r{1e30f, 1e30f, -1e30f, -1e30f};
    if (cmd.UserCallback == ChromeFrame::LayFill)
        r = static_cast<const ChromeFrame::Fill*>(cmd.UserCallbackData)->Area;
    else if (cmd.UserCallback)
        return clip;
    const ImDrawIdx* index = list.IdxBuffer.Data + cmd.IdxOffset;
    for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const ImVec2 p = list.VtxBuffer.Data[cmd.VtxOffset + index[i]].pos;
        r.X0 = std::min(r.X0, p.x), r.Y0 = std::min(r.Y0, p.y);
        r.X1 = std::max(r.X1, p.x), r.Y1 = std::max(r.Y1, p.y);
    }
    // Clipped, since a command draws nothing outside its clip rectangle.
    return {std::max(r.X0, clip.X0), std::max(r.Y0, clip.Y0), std::min(r.X1, clip.X1),
            std::min(r.Y1, clip.Y1)};
}

bool Overlap(const ChromeFrame::Rect& a, const ChromeFrame::Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap.
    return std::max(a.X0, b.X0) < std::min(a.X1, b.X1) &&
           std::max(a.Y0, b.Y0) < std::min(a.Y1, b.Y1);
}

} // namespace

bool SurfaceOnTop(const ImDrawData& data, const ChromeFrame::SurfaceShow& show) {
    const ChromeFrame::Rect seen{
        std::max(show.Dest.X0, show.Clip.X0), std::max(show.Dest.Y0, show.Clip.Y0),
        std::min(show.Dest.X1, show.Clip.X1), std::min(show.Dest.Y1, show.Clip.Y1)};
    bool found = false;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Commands up to and including the surface's own are passed over; only later ones can
            // cover it.
            if (!found) {
                found = cmd.UserCallback == ChromeFrame::ShowSurface &&
                        cmd.UserCallbackData == static_cast<const void*>(&show);
                continue;
            }
            // This callback only resets GL state and draws nothing.
            if (cmd.UserCallback == ImDrawCallback_ResetRenderState) continue;
            if (!cmd.UserCallback && cmd.ElemCount == 0) continue;
            if (Overlap(CommandArea(list, cmd), seen)) return false;
        }
    }
    // False also when no command shows this surface at all.
    return found;
}
