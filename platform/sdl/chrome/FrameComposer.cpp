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
    const PlacedSurface at = PlaceSurface(show, originX, originY, scale);
    const int dx0 = at.Dx0, dy0 = at.Dy0, dx1 = at.Dx1, dy1 = at.Dy1, kx = at.Kx, ky = at.Ky;
    int cx0 = at.Cx0, cy0 = at.Cy0, cx1 = at.Cx1, cy1 = at.Cy1;
    if (dx1 <= dx0 || dy1 <= dy0 || !show.Frame->ClipToLimit(cx0, cy0, cx1, cy1)) return;
    glDisable(GL_BLEND);
    // A blit copies whole texels: each must cover a whole number of screen pixels, and the clip
    // must cut between them.
    if (show.Blit && at.Whole) {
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

PlacedSurface PlaceSurface(const ChromeFrame::SurfaceShow& show, float originX, float originY,
                           float scale) {
    auto px = [scale](float v, float origin) { return int(std::lround((v - origin) * scale)); };
    // Where the picture lands and the part of it the clip lets through, in screen pixels from the
    // top left.
    PlacedSurface at;
    at.Dx0 = px(show.Dest.X0, originX), at.Dy0 = px(show.Dest.Y0, originY);
    at.Dx1 = px(show.Dest.X1, originX), at.Dy1 = px(show.Dest.Y1, originY);
    at.Cx0 = std::max(at.Dx0, px(show.Clip.X0, originX));
    at.Cy0 = std::max(at.Dy0, px(show.Clip.Y0, originY));
    at.Cx1 = std::min(at.Dx1, px(show.Clip.X1, originX));
    at.Cy1 = std::min(at.Dy1, px(show.Clip.Y1, originY));
    if (show.Width <= 0 || show.Height <= 0) return at;
    at.Kx = (at.Dx1 - at.Dx0) / show.Width, at.Ky = (at.Dy1 - at.Dy0) / show.Height;
    at.Whole = at.Kx > 0 && at.Ky > 0 && at.Kx * show.Width == at.Dx1 - at.Dx0 &&
               at.Ky * show.Height == at.Dy1 - at.Dy0 && (at.Cx0 - at.Dx0) % at.Kx == 0 &&
               (at.Cx1 - at.Dx0) % at.Kx == 0 && (at.Cy0 - at.Dy0) % at.Ky == 0 &&
               (at.Cy1 - at.Dy0) % at.Ky == 0;
    return at;
}

bool FrameComposer::Compose(const ImDrawData& data, ChromeFrame& frame,
                            const SurfaceTextures& textures, int width, int height, float density) {
    // A frame that would look like the one on the screen is not drawn again; one that differs
    // from it in a few windows is drawn only where those were and are, when the back buffer
    // still holds the frame on the screen.
    damage_.Take(data, frame, textures, width, height, !surfaces_elsewhere_);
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
    const ClearPlan plan =
        ClearPlan::Choose(frame, float(width) / density, float(height) / density);
    // Around the rows the surfaces fill by the other way, in a part above them and one below.
    const ChromeFrame::PixelBox limit = frame.Limit;
    std::array<ChromeFrame::PixelBox, 2> parts{};
    const std::size_t count =
        surfaces_elsewhere_ ? SplitAround(limit, hole_, parts) : (parts[0] = limit, 1);
    for (std::size_t i = 0; i < count; ++i) {
        frame.Limit = parts[i];
        plan.Lay(frame, height, density);
        renderer_.Render(data, frame.Limit.X0, frame.Limit.Y0, frame.Limit.X1, frame.Limit.Y1);
    }
    frame.Limit = limit;
    back_.Kept = back_.Keep;
    return true;
}

ChromeFrame::PixelBox LargestShown(const PlacedSurface* at, std::size_t count) {
    ChromeFrame::PixelBox best{0, 0, 0, 0};
    long bestArea = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const long area = long(at[i].Cx1 - at[i].Cx0) * long(at[i].Cy1 - at[i].Cy0);
        if (area > bestArea) best = {at[i].Cx0, at[i].Cy0, at[i].Cx1, at[i].Cy1}, bestArea = area;
    }
    return best;
}

std::size_t SplitAround(const ChromeFrame::PixelBox& box, const ChromeFrame::PixelBox& hole,
                        std::array<ChromeFrame::PixelBox, 2>& parts) {
    const bool across = hole.X0 <= box.X0 && hole.X1 >= box.X1 && hole.Y1 > hole.Y0 &&
                        hole.Y0 < box.Y1 && hole.Y1 > box.Y0;
    if (!across) {
        parts[0] = box;
        return box.X1 > box.X0 && box.Y1 > box.Y0 ? 1 : 0;
    }
    std::size_t count = 0;
    if (hole.Y0 > box.Y0) parts[count++] = {box.X0, box.Y0, box.X1, hole.Y0};
    if (hole.Y1 < box.Y1) parts[count++] = {box.X0, hole.Y1, box.X1, box.Y1};
    return count;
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
