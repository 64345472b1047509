// Whether a surface shown in a frame is the top of what the frame shows where it shows: nothing
// the draw lists draw after it (later commands of its list, later lists) falls on its visible part.
// Then that part of the window is the surface's pixels alone, and may reach the screen by another
// way than GL.
#pragma once

#include "platform/sdl/chrome/ChromeFrame.h"

struct ImDrawData;

bool SurfaceOnTop(const ImDrawData& data, const ChromeFrame::SurfaceShow& show);
