// The tooltip of the control under the pointer, once the pointer has rested on it: a window of
// its own in front of every other, drawn last.
#pragma once

#include <cstdint>

#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/toolkit/Hints.h"

class TControl;

class TooltipPainter {
public:
    // Notes the control of the ImGui item just added as the one under the pointer, when it is.
    static void Hover(ChromeFrame& frame, const TControl& c);
    // Draws the tooltip the frame's hovered control has due, if any.
    void Draw(const ChromeFrame& frame);
    // Milliseconds from `now` until a control's tooltip is due to show in a frame not yet built
    // (0: the next frame shows it), or -1 when none is waiting.
    int DueIn(std::uint32_t now) const;

private:
    THintTracker hints_;
    // Whose tooltip the last frame built shows, and where it stands, kept while it shows.
    struct Shown {
        const TControl* Control = nullptr;
        float X = 0, Y = 0;
    } shown_;
};
