/*
 * Works out what the frame's clear lays, lays it, and runs the fills the clear did not take.
 * Choose picks the largest clearable fill and cuts the chosen fill and every opaque rectangle out
 * of the frame, leaving the pieces where the window colour still shows. Lay clears to the chosen
 * colour and then clears those pieces to the window colour. LayFill runs later, from the renderer,
 * and does nothing for the fill the clear already laid, so Choose must run before the lists
 * render.
 */
#include "platform/sdl/chrome/ClearPlan.h"

#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Types.h"

namespace {

// The bounds are strict, so rectangles that only share an edge do not overlap: {0,0,10,10} and
// {10,0,20,10} give 10 < 10, false.
bool Overlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1,
             float by1) {
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

} // namespace

// Each fill's ByClear is reset first, so a fill marked by an earlier plan is never skipped by
// LayFill in this one.
ClearPlan ClearPlan::Choose(ChromeFrame& frame, float width, float height) {
    using Rect = ChromeFrame::Rect;
    const TColor face = ColorToRGB(clBtnFace);
    ClearPlan plan;
    plan.Rgb = IM_COL32(GetRValue(face), GetGValue(face), GetBValue(face), 255);
    ChromeFrame::Fill* best = nullptr;
    for (std::size_t i = 0; i < frame.FillCount; ++i) {
        ChromeFrame::Fill& f = frame.Fills[i];
        f.ByClear = false;
        // A DrawnCount past the end of Drawn means the controls' order was lost, so no fill can be
        // trusted to lie under nothing.
        if (!f.Clearable || frame.DrawnCount > frame.Drawn.size()) continue;
        const float area = (f.Area.X1 - f.Area.X0) * (f.Area.Y1 - f.Area.Y0);
        if (!best || area > (best->Area.X1 - best->Area.X0) * (best->Area.Y1 - best->Area.Y0))
            best = &f;
    }
    // With no candidate the plan keeps the window colour and no pieces: the clear lays the window
    // colour everywhere.
    if (!best) return plan;
    // Where the window colour still shows: the frame, less the chosen fill and all that is opaque.
    std::array<Rect, 16> left{}, next{};
    std::size_t leftCount = 1;
    left[0] = Rect{0, 0, width, height};
    // Replaces each rectangle left by the parts of it outside `s`, and gives false when more than
    // 16 pieces would be needed.
    auto subtract = [&](const Rect& s) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < leftCount; ++i) {
            const Rect& r = left[i];
            if (!Overlap(r.X0, r.Y0, r.X1, r.Y1, s.X0, s.Y0, s.X1, s.Y1)) {
                if (n == next.size()) return false;
                next[n++] = r;
                continue;
            }
            // The above and below pieces take the full width; the left and right ones only the
            // rows `s` spans, so no pieces overlap. Cutting {0,400,640,480} from {0,0,640,480}
            // leaves only {0,0,640,400}; the other three are empty.
            const Rect pieces[4] = {
                {r.X0, r.Y0, r.X1, s.Y0},                                  // above
                {r.X0, s.Y1, r.X1, r.Y1},                                  // below
                {r.X0, std::max(r.Y0, s.Y0), s.X0, std::min(r.Y1, s.Y1)},  // left
                {s.X1, std::max(r.Y0, s.Y0), r.X1, std::min(r.Y1, s.Y1)}}; // right
            for (const Rect& p : pieces) {
                if (p.X1 <= p.X0 || p.Y1 <= p.Y0) continue;
                if (n == next.size()) return false;
                next[n++] = p;
            }
        }
        left = next, leftCount = n;
        return true;
    };
    bool ok = subtract(best->Area);
    for (std::size_t i = 0; ok && i < frame.OpaqueCount; ++i)
        ok = subtract(frame.Opaque[i]);
    if (!ok) return plan; // too ragged to be worth it: the clear lays the window colour
    // ByClear is marked only once the plan is kept, so a plan given up still leaves the fill to
    // LayFill.
    best->ByClear = true;
    std::copy_n(left.begin(), leftCount, plan.Face.begin());
    plan.FaceCount = leftCount;
    plan.Rgb = best->Rgb;
    return plan;
}

void ClearPlan::Lay(const ChromeFrame& frame, int fbHeight, float density) const {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(Rgb);
    // Within what this frame draws: the whole of it, or the part that changed.
    const ChromeFrame::PixelBox& limit = frame.Limit;
    glEnable(GL_SCISSOR_TEST);
    // GL's scissor counts rows from the bottom, hence fbHeight less the box's bottom edge.
    glScissor(limit.X0, fbHeight - limit.Y1, limit.X1 - limit.X0, limit.Y1 - limit.Y0);
    glClearColor(c.x, c.y, c.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const TColor face = ColorToRGB(clBtnFace);
    glClearColor(GetRValue(face) / 255.f, GetGValue(face) / 255.f, GetBValue(face) / 255.f, 1);
    for (std::size_t i = 0; i < FaceCount; ++i) {
        const ChromeFrame::Rect& r = Face[i];
        // Truncates: at density 1.5 a piece from 3 to 7 covers pixels 4 to 10.
        const auto px = [density](float v) { return int(v * density); };
        int x0 = px(r.X0), y0 = px(r.Y0), x1 = px(r.X1), y1 = px(r.Y1);
        if (!frame.ClipToLimit(x0, y0, x1, y1)) continue;
        glScissor(x0, fbHeight - y1, x1 - x0, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

// A fill's scissored clear, where it stands among the lists; nothing when the frame's clear laid
// it.
void ChromeFrame::LayFill(const ImDrawList*, const ImDrawCmd* cmd) {
    // The command's data is the Fill itself, which lives in the frame's Fills until the frame is
    // drawn.
    const Fill& fill = *static_cast<const Fill*>(cmd->UserCallbackData);
    if (fill.ByClear) return;
    const ImDrawData* data = ImGui::GetDrawData();
    const ImVec2 scale = data->FramebufferScale, origin = data->DisplayPos;
    // Coordinates are rounded to the nearest framebuffer pixel, so neighbouring fills meet without
    // a gap.
    const int fbHeight = int(std::lround(data->DisplaySize.y * scale.y));
    int x0 = int(std::lround((fill.Area.X0 - origin.x) * scale.x));
    int y0 = int(std::lround((fill.Area.Y0 - origin.y) * scale.y));
    int x1 = int(std::lround((fill.Area.X1 - origin.x) * scale.x));
    int y1 = int(std::lround((fill.Area.Y1 - origin.y) * scale.y));
    if (!fill.Frame->ClipToLimit(x0, y0, x1, y1)) return;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(fill.Rgb);
    // The scissor and the clear colour stay as set here: the renderer sets its state again after
    // each callback.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, fbHeight - y1, x1 - x0, y1 - y0);
    glClearColor(c.x, c.y, c.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
