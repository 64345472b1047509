/*
 * Replaces the whole bitmap in one step and bumps the version, so a backend that has uploaded the
 * picture sees the change.
 */
#include "platform/core/Picture.h"

#include <utility>

void TPicture::Assign(int width, int height, std::vector<std::uint32_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}
