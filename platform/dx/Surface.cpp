#include "platform/dx/Surface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "platform/core/Exception.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Copies one row, leaving out pixels equal to the key. Sprites are drawn every frame, so four
// pixels go at a time where the processor can.
void KeyedRow(std::uint32_t* to, const std::uint32_t* from, int w, std::uint32_t key) {
    int i = 0;
#if defined(__SSE2__)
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
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (width > kMaxSide || height > kMaxSide || count > kMaxPixels)
        throw Exception("A drawing surface of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels is too large");
    // The new pixels are made before anything changes, so a failure leaves the old surface whole.
    std::vector<std::uint32_t> pixels;
    try {
        pixels.assign(count, 0);
    } catch (const std::bad_alloc&) {
        throw Exception("Not enough memory for a drawing surface of " + std::to_string(width) +
                        " x " + std::to_string(height) + " pixels");
    }
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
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
    const std::uint32_t saved = pixels_[0];
    pixels_[0] = converted;
    const std::uint32_t value = pixels_[0];
    pixels_[0] = saved;
    return value;
}

void TDirectDrawSurface::Restore() {
    if (!lost_) return;
    Fill(0);
    lost_ = false;
}

void TDirectDrawSurface::Draw(int x, int y, const TDirectDrawSurface& source, TRect src, bool keyed,
                              std::uint32_t key) {
    if (!Exists() || !source.Exists()) return;
    // Keep the source rectangle inside its surface, then clip the destination on all sides,
    // trimming the source by the same amounts. The sums are taken wide: a sprite may stand at any
    // int position, however far off the surface.
    long long left = std::max(src.Left, 0), top = std::max(src.Top, 0);
    long long right = std::min(src.Right, source.Width());
    long long bottom = std::min(src.Bottom, source.Height());
    long long dx = x, dy = y;
    if (dx < 0) left -= dx, dx = 0;
    if (dy < 0) top -= dy, dy = 0;
    right = std::min(right, left + (width_ - dx));
    bottom = std::min(bottom, top + (height_ - dy));
    if (right <= left || bottom <= top) return;
    // Everything left lies inside both surfaces, so it fits an int again.
    src = {int(left), int(top), int(right), int(bottom)};
    x = int(dx), y = int(dy);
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
