// The drawing components' surfaces on the screen: uploaded once after each flip in the layout
// this driver takes fastest, and shown opaque. On software GL a textured quad is shaded pixel by
// pixel, while a blit of the same pixels at the same size is a copy: the surface goes to the
// screen by a blit wherever it can.
#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/dx/DXDraw.h"
#include "platform/sdl/Chrome.h"

namespace {

// How a surface (B, G, R, 0 in memory) goes up: its bytes as BGRA, or as RGBA bytes with the
// texture's swizzle swapping red and blue back. Either way alpha reads as 1 when sampled. Which
// is a plain copy depends on the driver.
struct LayoutFormat {
    GLint internal;
    GLenum format;
    bool swapRedBlue;
};
LayoutFormat FormatOf(Chrome::SurfaceLayout layout) {
    // The unsized internal format lets the driver keep BGRA as BGRA.
    if (layout == Chrome::SurfaceLayout::kBgraBytes) return {GL_RGBA, GL_BGRA, false};
    return {GL_RGBA8, GL_RGBA, true};
}

// Makes the bound texture width x height in the layout's format, from `pixels`.
void DefineTexture(Chrome::SurfaceLayout layout, int width, int height, const void* pixels) {
    const LayoutFormat f = FormatOf(layout);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, f.swapRedBlue ? GL_BLUE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, f.swapRedBlue ? GL_RED : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, width, height, 0, f.format, GL_UNSIGNED_BYTE,
                 pixels);
}

void ReplaceTexture(Chrome::SurfaceLayout layout, int width, int height, const void* pixels) {
    const LayoutFormat f = FormatOf(layout);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, f.format, GL_UNSIGNED_BYTE, pixels);
}

// The bound texture as the colour of a framebuffer to read from, made once per texture.
void AttachForReading(unsigned texture, unsigned& framebuffer) {
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Whether the window's back buffer keeps alpha, which a blit of the surface would set to 0.
bool BackBufferHasAlpha() {
    GLint bits = 8;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_BACK_LEFT,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &bits);
    return glGetError() != GL_NO_ERROR || bits != 0;
}

double MicrosSince(Uint64 start) {
    return double(SDL_GetPerformanceCounter() - start) * 1e6 /
           double(SDL_GetPerformanceFrequency());
}

} // namespace

// Times uploads of a strip of the surface in each layout, in turns so that whatever else the
// machine does weighs on both alike, and keeps each layout's fastest: a strip tells a conversion
// from a copy as well as the whole would, and costs the first frame little. A layout the driver
// converts costs several times a copy: the one that can be blitted is kept unless it converts
// and the other does not.
void Chrome::ChooseLayout(const TDirectDrawSurface& s) {
    framebuffer_alpha_ = BackBufferHasAlpha();
    const int rows = std::min(s.Height(), 64);
    constexpr SurfaceLayout kLayouts[2] = {SurfaceLayout::kBgraBytes,
                                           SurfaceLayout::kRgbaBytesSwizzled};
    GLuint scratch[2] = {};
    glGenTextures(2, scratch);
    for (int k = 0; k < 2; ++k) {
        glBindTexture(GL_TEXTURE_2D, scratch[k]);
        DefineTexture(kLayouts[k], s.Width(), rows, s.Row(0));
    }
    double best[2] = {1e30, 1e30};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 2; ++k) {
            glBindTexture(GL_TEXTURE_2D, scratch[k]);
            glFinish();
            const Uint64 t0 = SDL_GetPerformanceCounter();
            ReplaceTexture(kLayouts[k], s.Width(), rows, s.Row(0));
            glFinish();
            best[k] = std::min(best[k], MicrosSince(t0));
        }
    glDeleteTextures(2, scratch);
    // Reported for the whole surface.
    probe_.BgraBytesMicros = best[0] * double(s.Height()) / double(rows);
    probe_.RgbaBytesMicros = best[1] * double(s.Height()) / double(rows);
    const bool bgraConverts = probe_.BgraBytesMicros > 1.5 * probe_.RgbaBytesMicros;
    probe_.Chosen = framebuffer_alpha_ || bgraConverts ? SurfaceLayout::kRgbaBytesSwizzled
                                                       : SurfaceLayout::kBgraBytes;
    probe_.Done = true;
}

void Chrome::Upload(const TDXDraw& draw) {
    const TDirectDrawSurface& s = draw.Surface;
    if (!s.Exists()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (!probe_.Done) ChooseLayout(s);
    Texture& t = textures_[&draw];
    if (!t.Id) glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    if (t.Width != s.Width() || t.Height != s.Height()) {
        DefineTexture(probe_.Chosen, s.Width(), s.Height(), s.Row(0));
        AttachForReading(t.Id, t.Framebuffer);
        t.Width = s.Width(), t.Height = s.Height();
    } else {
        ReplaceTexture(probe_.Chosen, s.Width(), s.Height(), s.Row(0));
    }
    ++uploads_;
}

unsigned Chrome::SurfaceTexture(const TDXDraw& draw) {
    auto it = textures_.find(&draw);
    return it == textures_.end() ? 0 : it->second.Id;
}

void Chrome::QueueSurface(ImDrawList* dl, const Texture& texture, const Rect& dest,
                          const Rect& clip) {
    // The chosen layout is the blittable one only where the back buffer has no alpha.
    const bool blit = probe_.Chosen == SurfaceLayout::kBgraBytes;
    const SurfaceShow show{texture.Id, texture.Framebuffer, texture.Width, texture.Height,
                           dest,       clip,                blit};
    if (show_count_ < shows_.size()) {
        shows_[show_count_] = show;
        dl->AddCallback(ShowSurface, &shows_[show_count_++]);
        return;
    }
    // More surfaces than places: this one goes as an ordinary picture, blended.
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture.Id)),
                 ImVec2(dest.X0, dest.Y0), ImVec2(dest.X1, dest.Y1));
}

void Chrome::ShowSurface(const ImDrawList*, const ImDrawCmd* cmd) {
    const ImDrawData& data = *ImGui::GetDrawData();
    const float scale = data.FramebufferScale.x;
    PresentSurface(*static_cast<const SurfaceShow*>(cmd->UserCallbackData), data.DisplayPos.x,
                   data.DisplayPos.y, scale, int(data.DisplaySize.x * scale),
                   int(data.DisplaySize.y * scale));
}

void Chrome::PresentSurface(const SurfaceShow& show, float originX, float originY, float scale,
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
    if (dx1 <= dx0 || dy1 <= dy0 || !ClipToFrame(cx0, cy0, cx1, cy1)) return;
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
}
