// The score display: five LED digits on the status panel's small drawing surface.
#pragma once

#include <cstdint>

#include "platform/dx/DXDraw.h"
#include "platform/dx/ImageList.h"

// Draws the digits (units first) with the LED strip of `leds`' first item, highest digit on the
// left, and shows the display.
void ShowScore(TDXDraw& display, TDXImageList& leds, const std::int8_t (&digits)[5]);
