// What the frame's clear lays. On software GL every pixel drawn costs, and the clear is the
// cheapest fill: so the largest colour fill that nothing drawn before it overlaps (the status
// panel) is laid by the clear itself, and the window colour the clear used to lay goes only where
// nothing opaque covers it, usually nowhere.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/chrome/ChromeFrame.h"

struct ClearPlan {
    std::uint32_t Rgb = 0; // the colour the clear lays
    // Where the window colour then goes by scissored clears because nothing opaque covers it.
    std::array<ChromeFrame::Rect, 16> Face{};
    std::size_t FaceCount = 0;

    // The plan for a frame `width` x `height` logical pixels large; marks the fill the clear lays.
    static ClearPlan Choose(ChromeFrame& frame, float width, float height);
    // Lays it within the frame's limit, `density` framebuffer pixels a logical pixel.
    void Lay(const ChromeFrame& frame, int fbHeight, float density) const;
};
