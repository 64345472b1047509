#include "replay/Png.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

namespace {
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

// The picture is encoded in memory first, then written and closed with every step checked: a
// full disk or a closed pipe must not pass for a picture written.
bool WritePng(const std::string& file, int width, int height,
              std::span<const std::uint32_t> pixels) {
    std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
    for (std::size_t i = 0; i < pixels.size() && i * 3 + 2 < rgb.size(); ++i) {
        rgb[i * 3] = (pixels[i] >> 16) & 0xFF;
        rgb[i * 3 + 1] = (pixels[i] >> 8) & 0xFF;
        rgb[i * 3 + 2] = pixels[i] & 0xFF;
    }
    std::vector<unsigned char> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3))
        return false;
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool flushed = std::fflush(f) == 0;
    const bool closed = std::fclose(f) == 0;
    return written && flushed && closed;
}
