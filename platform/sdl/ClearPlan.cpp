// What the frame's clear lays. On software GL every pixel drawn costs, and the clear is the
// cheapest fill: so the largest colour fill that nothing drawn before it overlaps (the status
// panel) is laid by the clear itself, and the window colour the clear used to lay goes only where
// nothing opaque covers it, usually nowhere.
#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>

#include "platform/core/Types.h"
#include "platform/sdl/Chrome.h"

namespace {

bool Overlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1,
             float by1) {
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

} // namespace

void Chrome::NoteDrawn(const Rect& r) {
    if (drawn_count_ < drawn_.size()) drawn_[drawn_count_] = r;
    ++drawn_count_; // past the end: too many to tell, and no fill is laid by the clear
}

void Chrome::NoteOpaque(const Rect& r) {
    if (opaque_count_ < opaque_.size()) opaque_[opaque_count_++] = r;
}

std::uint32_t Chrome::ChooseClear(float width, float height) {
    const TColor face = ColorToRGB(clBtnFace);
    const std::uint32_t faceRgb = IM_COL32(GetRValue(face), GetGValue(face), GetBValue(face), 255);
    face_count_ = 0;
    Fill* best = nullptr;
    for (std::size_t i = 0; i < fill_count_; ++i) {
        Fill& f = fills_[i];
        f.ByClear = false;
        if (!f.Clearable || drawn_count_ > drawn_.size()) continue;
        const float area = (f.Area.X1 - f.Area.X0) * (f.Area.Y1 - f.Area.Y0);
        if (!best || area > (best->Area.X1 - best->Area.X0) * (best->Area.Y1 - best->Area.Y0))
            best = &f;
    }
    if (!best) return faceRgb;
    // Where the window colour still shows: the frame, less the chosen fill and all that is opaque.
    std::array<Rect, 16> left{}, next{};
    std::size_t leftCount = 1;
    left[0] = Rect{0, 0, width, height};
    auto subtract = [&](const Rect& s) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < leftCount; ++i) {
            const Rect& r = left[i];
            if (!Overlap(r.X0, r.Y0, r.X1, r.Y1, s.X0, s.Y0, s.X1, s.Y1)) {
                if (n == next.size()) return false;
                next[n++] = r;
                continue;
            }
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
    for (std::size_t i = 0; ok && i < opaque_count_; ++i)
        ok = subtract(opaque_[i]);
    if (!ok) return faceRgb; // too ragged to be worth it: the clear lays the window colour
    best->ByClear = true;
    std::copy_n(left.begin(), leftCount, face_.begin());
    face_count_ = leftCount;
    return best->Rgb;
}

void Chrome::ClearFrame(std::uint32_t rgb, int fbHeight, float density) {
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(rgb);
    // Within what this frame draws: the whole of it, or the part that changed.
    const PixelBox& limit = frame_limit_;
    glEnable(GL_SCISSOR_TEST);
    glScissor(limit.X0, fbHeight - limit.Y1, limit.X1 - limit.X0, limit.Y1 - limit.Y0);
    glClearColor(c.x, c.y, c.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const TColor face = ColorToRGB(clBtnFace);
    glClearColor(GetRValue(face) / 255.f, GetGValue(face) / 255.f, GetBValue(face) / 255.f, 1);
    for (std::size_t i = 0; i < face_count_; ++i) {
        const Rect& r = face_[i];
        const auto px = [density](float v) { return int(v * density); };
        int x0 = px(r.X0), y0 = px(r.Y0), x1 = px(r.X1), y1 = px(r.Y1);
        if (!ClipToFrame(x0, y0, x1, y1)) continue;
        glScissor(x0, fbHeight - y1, x1 - x0, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}
