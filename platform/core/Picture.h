// TPicture: the bitmap an image control, a button glyph or a toolbar image shows.
#pragma once

#include <cstdint>
#include <vector>

class TPicture {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    const std::vector<std::uint32_t>& Pixels() const {
        return pixels_;
    } // 0x00RRGGBB, top row first
    std::uint32_t Pixel(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }

    void Assign(int width, int height, std::vector<std::uint32_t> pixels);
    void Assign(const TPicture& other) { Assign(other.width_, other.height_, other.pixels_); }
    // A transparent picture leaves out the colour of its bottom-left pixel.
    std::uint32_t TransparentPixel() const { return Empty() ? 0 : Pixel(0, height_ - 1); }
    // Bumped on every change, so that a backend knows when to upload the picture again.
    unsigned Version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    unsigned version_ = 0;
};
