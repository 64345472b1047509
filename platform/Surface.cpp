/*
 * Software drawing surface of 32-bit pixels stored row by row. SetSize allocates at least 1 x 1
 * pixels set to zero, Release frees them, and Restore blacks out a lost surface. Draw clips the
 * source rectangle first to its own surface and then to this one, then copies row by row, either
 * straight or skipping key-coloured pixels.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies one row, leaving out pixels equal to the key. Sprites are drawn every frame, so four
// pixels go at a time where the processor can.
void KeyedRow(std::uint32_t* to, const std::uint32_t* from, int w, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
    // The compare gives an all-ones lane wherever the source equals the key; those lanes keep the
    // destination and the others take the source. With w = 10, 8 pixels go by vector and the last
    // 2 by the scalar loop.
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= w; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i keep = _mm_cmpeq_epi32(src, k);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, src)));
    }
#endif
    for (; i < w; ++i)
        if (from[i] != key) to[i] = from[i];
}

} // namespace

void TDirectDrawSurface::SetSize(int width, int height) {
    // Zero or negative sizes are raised to 1, so the surface always has at least one pixel after
    // this call.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
    lost_ = false;
}

void TDirectDrawSurface::Release() {
    width_ = height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
    lost_ = false;
}

void TDirectDrawSurface::Fill(std::uint32_t value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

std::uint32_t TDirectDrawSurface::ColorMatch(TColor rgb) {
    const std::uint32_t converted = PixelOf(ColorToRGB(rgb));
    if (!Exists()) return converted;
    // The converted value is written into pixel 0, read back and the old pixel restored; a surface
    // with no pixels returns the conversion unchanged.
    const std::uint32_t saved = pixels_[0];
    pixels_[0] = converted;
    const std::uint32_t value = pixels_[0];
    pixels_[0] = saved;
    return value;
}

void TDirectDrawSurface::Restore() {
    // Only a lost surface is refilled, and its contents become all zeros.
    if (!lost_) return;
    Fill(0);
    lost_ = false;
}

void TDirectDrawSurface::Draw(int x, int y, const TDirectDrawSurface& source, TRect src, bool keyed,
                              std::uint32_t key) {
    if (!Exists() || !source.Exists()) return;
    // Keep the source rectangle inside its surface, then clip the destination on all sides,
    // trimming the source by the same amounts.
    src.Left = std::max(src.Left, 0);
    src.Top = std::max(src.Top, 0);
    src.Right = std::min(src.Right, source.Width());
    src.Bottom = std::min(src.Bottom, source.Height());
    // A negative x moves the source's left edge right by the same amount: x = -5 trims 5 columns.
    // With width 100 and x = 90, a 0..30 source ends at min(30, 0 + 10) = 10.
    if (x < 0) src.Left -= x, x = 0;
    if (y < 0) src.Top -= y, y = 0;
    src.Right = std::min(src.Right, src.Left + (width_ - x));
    src.Bottom = std::min(src.Bottom, src.Top + (height_ - y));
    if (src.Empty()) return;
    const int w = src.Width();
    for (int row = 0; row < src.Height(); ++row) {
        const std::uint32_t* from = source.Row(src.Top + row) + src.Left;
        std::uint32_t* to = Row(y + row) + x;
        if (!keyed) {
            std::memcpy(to, from, std::size_t(w) * sizeof(std::uint32_t));
            continue;
        }
        KeyedRow(to, from, w, key);
    }
}
