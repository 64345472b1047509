#include "platform/sdl/chrome/FrameComposer.h"

#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/chrome/ClearPlan.h"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/WebGl.h"
#endif

namespace {

// Whole pixels around the logical rectangle, and one more on each side for edges that blend into
// their neighbours.
ChromeFrame::PixelBox ToPixels(const ImDrawData& data, const ChromeFrame::Rect& r, float density,
                               int fbWidth, int fbHeight) {
    const ImVec2 origin = data.DisplayPos;
    const int x0 = int(std::floor((r.X0 - origin.x) * density)) - 1;
    const int y0 = int(std::floor((r.Y0 - origin.y) * density)) - 1;
    const int x1 = int(std::ceil((r.X1 - origin.x) * density)) + 1;
    const int y1 = int(std::ceil((r.Y1 - origin.y) * density)) + 1;
    return ChromeFrame::PixelBox{std::clamp(x0, 0, fbWidth), std::clamp(y0, 0, fbHeight),
                                 std::clamp(x1, 0, fbWidth), std::clamp(y1, 0, fbHeight)};
}

// Shows a surface in a framebuffer of fbWidth x fbHeight that draws logical pixel (x, y) at
// ((x - originX) * scale, (y - originY) * scale), within the frame's limit.
void PresentSurface(const ChromeFrame::SurfaceShow& show, float originX, float originY, float scale,
                    int fbWidth, int fbHeight) {
    auto px = [scale](float v, float origin) { return int(std::lround((v - origin) * scale)); };
    // Where the picture lands and the part of it the clip lets through, in screen pixels from the
    // top left.
    const int dx0 = px(show.Dest.X0, originX), dy0 = px(show.Dest.Y0, originY);
    const int dx1 = px(show.Dest.X1, originX), dy1 = px(show.Dest.Y1, originY);
    int cx0 = std::max(dx0, px(show.Clip.X0, originX));
    int cy0 = std::max(dy0, px(show.Clip.Y0, originY));
    int cx1 = std::min(dx1, px(show.Clip.X1, originX));
    int cy1 = std::min(dy1, px(show.Clip.Y1, originY));
    if (dx1 <= dx0 || dy1 <= dy0 || !show.Frame->ClipToLimit(cx0, cy0, cx1, cy1)) return;
    glDisable(GL_BLEND);
    // A blit copies whole texels: each must cover a whole number of screen pixels, and the clip
    // must cut between them.
    const int kx = (dx1 - dx0) / show.Width, ky = (dy1 - dy0) / show.Height;
    const bool whole = kx > 0 && ky > 0 && kx * show.Width == dx1 - dx0 &&
                       ky * show.Height == dy1 - dy0 && (cx0 - dx0) % kx == 0 &&
                       (cx1 - dx0) % kx == 0 && (cy0 - dy0) % ky == 0 && (cy1 - dy0) % ky == 0;
    if (show.Blit && whole) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, show.Framebuffer);
        // The texture's first row is the picture's top; the screen counts rows from the bottom.
        glBlitFramebuffer((cx0 - dx0) / kx, (cy0 - dy0) / ky, (cx1 - dx0) / kx, (cy1 - dy0) / ky,
                          cx0, fbHeight - cy0, cx1, fbHeight - cy1, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(cx0, fbHeight - cy1, cx1 - cx0, cy1 - cy0);
#ifdef __EMSCRIPTEN__
    DrawTextureQuad(show.Texture, dx0, dy0, dx1, dy1, fbWidth,
                    fbHeight); // WebGL: no fixed pipeline
#else
    glUseProgram(0);
    glViewport(0, 0, fbWidth, fbHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, fbWidth, fbHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, show.Texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2i(dx0, dy0);
    glTexCoord2f(1, 0), glVertex2i(dx1, dy0);
    glTexCoord2f(1, 1), glVertex2i(dx1, dy1);
    glTexCoord2f(0, 1), glVertex2i(dx0, dy1);
    glEnd();
    glDisable(GL_TEXTURE_2D);
#endif
}

} // namespace

bool FrameComposer::Compose(const ImDrawData& data, ChromeFrame& frame,
                            const SurfaceTextures& textures, int width, int height, float density) {
    // A frame that would look like the one on the screen is not drawn again; one that differs
    // from it in a few windows is drawn only where those were and are, when the back buffer
    // still holds the frame on the screen.
    damage_.Take(data, frame, textures, width, height);
    if (damage_.Unchanged() && !redraw_) return false;
    ChromeFrame::Rect changed{};
    const bool whole = redraw_ || !back_.Keep || !back_.Kept || damage_.RestChanged() ||
                       !damage_.ChangedArea(changed);
    damage_.Shown();
    redraw_ = false;
    frame.Limit = whole ? ChromeFrame::PixelBox{0, 0, width, height}
                        : ToPixels(data, changed, density, width, height);
    glViewport(0, 0, width, height);
    // The main window draws no background of its own: the clear lays it, or the largest fill.
    // Both are laid out in logical pixels, `density` screen pixels each.
    ClearPlan::Choose(frame, float(width) / density, float(height) / density)
        .Lay(frame, height, density);
    renderer_.Render(data, frame.Limit.X0, frame.Limit.Y0, frame.Limit.X1, frame.Limit.Y1);
    back_.Kept = back_.Keep;
    return true;
}

// On software GL a textured quad is shaded pixel by pixel, while a blit of the same pixels at the
// same size is a copy: the surface goes to the screen by a blit wherever it can.
void ChromeFrame::ShowSurface(const ImDrawList*, const ImDrawCmd* cmd) {
    const ImDrawData& data = *ImGui::GetDrawData();
    const float scale = data.FramebufferScale.x;
    PresentSurface(*static_cast<const SurfaceShow*>(cmd->UserCallbackData), data.DisplayPos.x,
                   data.DisplayPos.y, scale, int(data.DisplaySize.x * scale),
                   int(data.DisplaySize.y * scale));
}
