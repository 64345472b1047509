/*
 * Puts each slot's surface on the window by the CPU: Draw compares every texel row in the clip
 * with the copy the slot kept from its last frame, widens only the rows that differ into SDL's
 * window surface, repeats each Ky times down, and queues the band of screen rows through AddBand.
 * Send then hands the queued bands to SDL in one call. Ready and Forget mark every kept copy
 * invalid, so the next Draw redraws all rows. Each frame runs Ready, then Draw for each slot, then
 * Send.
 */
#include "platform/sdl/window/SurfacePresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace {

// Every field but Whole must match; any other placement makes the kept rows useless, so Draw
// redraws them all.
bool SamePlace(const PlacedSurface& a, const PlacedSurface& b) {
    return a.Dx0 == b.Dx0 && a.Dy0 == b.Dy0 && a.Cx0 == b.Cx0 && a.Cy0 == b.Cy0 && a.Cx1 == b.Cx1 &&
           a.Cy1 == b.Cy1 && a.Kx == b.Kx && a.Ky == b.Ky;
}

// One row of texels as `k` pixels each.
void Widen(const std::uint32_t* from, int count, int k, std::uint32_t* to) {
    if (k == 1) {
        std::memcpy(to, from, std::size_t(count) * sizeof *to);
        return;
    }
    for (int i = 0; i < count; ++i, to += k)
        std::fill_n(to, k, from[i]);
}

} // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window) : window_(window) {
    // The surface must be SDL's shared image of the X window, never a texture of a renderer of
    // its own made on the window (which would take over its GL context).
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
}

bool SurfacePresenter::Ready(int width, int height) {
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const bool ready = surface && surface->w == width && surface->h == height &&
                       surface->format->format == SDL_PIXELFORMAT_RGB888;
    // A missing or remade surface no longer holds the kept rows.
    if (!ready) Forget();
    return ready;
}

void SurfacePresenter::AddBand(int x, int y, int w, int h) {
    if (bands_.Count > 0) {
        SDL_Rect& last = bands_.Rects[std::size_t(bands_.Count - 1)];
        const bool sameColumns = last.x == x && last.w == w;
        // With all 16 bands held, the last band of the same columns grows over the gap: last y=10,
        // h=2 and a new band at y=20, h=2 gives h=12, sending rows 10 to 21.
        if (sameColumns && (last.y + last.h == y || bands_.Count == Bands::kMax)) {
            last.h = y + h - last.y;
            return;
        }
    }
    // All bands are held and the new one cannot join the last: the bands go now and the new one
    // starts afresh.
    if (bands_.Count == Bands::kMax) Send(); // another surface's rows: the bands so far go now
    bands_.Rects[std::size_t(bands_.Count++)] = SDL_Rect{x, y, w, h};
}

void SurfacePresenter::Forget() {
    for (Sent& s : sent_)
        s.Valid = false;
}

void SurfacePresenter::Send() {
    if (bands_.Count > 0) SDL_UpdateWindowSurfaceRects(window_, bands_.Rects.data(), bands_.Count);
    bands_.Count = 0;
}

void SurfacePresenter::Draw(std::size_t slot, const std::uint32_t* pixels, int width, int height,
                            const PlacedSurface& at) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (slot >= kSlots || !surface || !pixels || !at.Whole || at.Cx1 <= at.Cx0 || at.Cy1 <= at.Cy0)
        return;
    Sent& sent = sent_[slot];
    const bool same =
        sent.Valid && width == sent.Width && height == sent.Height && SamePlace(at, sent.At);
    const std::size_t area = std::size_t(width) * std::size_t(height);
    // The zeros are never compared against: a changed size makes `same` false.
    if (sent.Pixels.size() != area) sent.Pixels.assign(area, 0); // when the picture's size changes
    // Clip to texel range: Dx0=8, Cx0=8, Cx1=648, Kx=2 gives tx0=0, tx1=320. The division is exact
    // only for whole texels, which the check above requires.
    const int tx0 = (at.Cx0 - at.Dx0) / at.Kx, tx1 = (at.Cx1 - at.Dx0) / at.Kx;
    const int ty0 = (at.Cy0 - at.Dy0) / at.Ky, ty1 = (at.Cy1 - at.Dy0) / at.Ky;
    const std::size_t texels = std::size_t(tx1 - tx0), rowBytes = std::size_t(at.Cx1 - at.Cx0) * 4;
    const std::size_t pitch = std::size_t(surface->pitch);
    auto* base = static_cast<std::uint8_t*>(surface->pixels) + std::size_t(at.Cx0) * 4;
    for (int ty = ty0; ty < ty1; ++ty) {
        const std::uint32_t* row = pixels + std::size_t(ty) * std::size_t(width) + tx0;
        std::uint32_t* kept = sent.Pixels.data() + std::size_t(ty) * std::size_t(width) + tx0;
        // Unchanged rows are skipped only when the slot last sent the same size at the same place.
        if (same && std::memcmp(row, kept, texels * 4) == 0) continue;
        std::memcpy(kept, row, texels * 4);
        const int y = at.Dy0 + ty * at.Ky;
        auto* first = reinterpret_cast<std::uint32_t*>(base + std::size_t(y) * pitch);
        Widen(row, int(texels), at.Kx, first);
        // The widened row is copied to the next Ky-1 screen rows instead of being widened again.
        for (int k = 1; k < at.Ky; ++k)
            std::memcpy(base + std::size_t(y + k) * pitch, first, rowBytes);
        AddBand(at.Cx0, y, at.Cx1 - at.Cx0, at.Ky);
    }
    sent.Width = width, sent.Height = height, sent.At = at, sent.Valid = true;
}
