// What WebGL 2 draws with shaders where the desktop uses GL's fixed pipeline.
#pragma once

// Draws `texture` (RGBA) stretched over the screen rectangle (x0, y0)-(x1, y1), framebuffer
// pixels from the top left, within the scissor box the caller set, without blending.
void DrawTextureQuad(unsigned texture, int x0, int y0, int x1, int y1, int fbWidth, int fbHeight);
