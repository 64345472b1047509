// TDirectDrawSurface: a CPU surface of 32-bit pixels (0x00RRGGBB), the one pixel format of the
// game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Types.h"

class TDirectDrawSurface {
public:
    TDirectDrawSurface() = default;
    TDirectDrawSurface(int width, int height) { SetSize(width, height); }

    // The largest surface the game makes: a side no display texture exceeds, and a pixel count
    // (256 MiB) that a machine can spare. Larger requests are refused, not attempted.
    static constexpr int kMaxSide = 16384;
    static constexpr std::size_t kMaxPixels = std::size_t(1) << 26;

    // Re-makes the surface at the given size (at least 1 x 1), cleared to black. Throws Exception
    // when the size is past the limits or the memory cannot be had; the surface is then left
    // exactly as it was.
    void SetSize(int width, int height);
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Exists() const { return !pixels_.empty(); }
    TRect ClientRect() const { return {0, 0, width_, height_}; }

    std::uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
    const std::uint32_t* Row(int y) const {
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    std::span<const std::uint32_t> Pixels() const { return pixels_; }
    std::uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint32_t value) { Row(y)[x] = value; }

    // Fills the whole surface with one pixel value; a surface that does not exist is left alone.
    void Fill(std::uint32_t value);

    // The pixel value this surface stores for an RGB colour: drawn through the surface's own
    // conversion and read back, so a colour key compares exactly as the pixels do.
    std::uint32_t ColorMatch(TColor rgb);

    // Copies `src` (a rectangle of `source`) to (x, y), clipped to this surface. With `keyed`,
    // source pixels equal to `key` are left out.
    void Draw(int x, int y, const TDirectDrawSurface& source, TRect src, bool keyed,
              std::uint32_t key);

    // A surface whose memory the display took back. The CPU surfaces never lose their pixels by
    // themselves, but a backend may mark them lost (and tests do), and readers must cope.
    bool IsLost() const { return lost_; }
    void MarkLost() { lost_ = true; }
    void Restore();

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    bool lost_ = false;
};
