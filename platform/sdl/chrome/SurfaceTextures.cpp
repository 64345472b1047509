#include "platform/sdl/chrome/SurfaceTextures.h"

#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>

#include "platform/core/Picture.h"
#include "platform/dx/DXDraw.h"

namespace {

// How a surface (B, G, R, 0 in memory) goes up: its bytes as BGRA, or as RGBA bytes with the
// texture's swizzle swapping red and blue back. Either way alpha reads as 1 when sampled. Which
// is a plain copy depends on the driver.
struct LayoutFormat {
    GLint internal;
    GLenum format;
    bool swapRedBlue;
};
LayoutFormat FormatOf(SurfaceTextures::Layout layout) {
#ifdef __EMSCRIPTEN__
    // WebGL takes neither BGRA nor swizzles: the page's surfaces go up as converted RGBA bytes.
    (void)layout;
    return {GL_RGBA8, GL_RGBA, false};
#endif
    // The unsized internal format lets the driver keep BGRA as BGRA.
    if (layout == SurfaceTextures::Layout::kBgraBytes) return {GL_RGBA, GL_BGRA, false};
    return {GL_RGBA8, GL_RGBA, true};
}

// Makes the bound texture width x height in the layout's format, from `pixels`.
void DefineTexture(SurfaceTextures::Layout layout, int width, int height, const void* pixels) {
    const LayoutFormat f = FormatOf(layout);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
#ifndef __EMSCRIPTEN__
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, f.swapRedBlue ? GL_BLUE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, f.swapRedBlue ? GL_RED : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
#endif
    glTexImage2D(GL_TEXTURE_2D, 0, f.internal, width, height, 0, f.format, GL_UNSIGNED_BYTE,
                 pixels);
}

void ReplaceTexture(SurfaceTextures::Layout layout, int width, int height, const void* pixels) {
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
void SurfaceTextures::ChooseLayout(const TDirectDrawSurface& s) {
    // A blit would write the surface's zero alpha into a back buffer that keeps alpha.
    const bool framebufferAlpha = BackBufferHasAlpha();
    const int rows = std::min(s.Height(), 64);
    constexpr Layout kLayouts[2] = {Layout::kBgraBytes, Layout::kRgbaBytesSwizzled};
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
    probe_.Chosen =
        framebufferAlpha || bgraConverts ? Layout::kRgbaBytesSwizzled : Layout::kBgraBytes;
    probe_.Done = true;
}

void SurfaceTextures::Upload(const TDXDraw& draw) {
    const TDirectDrawSurface& s = draw.Surface;
    if (!s.Exists()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
#ifdef __EMSCRIPTEN__
    // Converted here to RGBA bytes with an opaque alpha: the texture then holds the colours as
    // they are, and blits.
    probe_.Done = true;
    staging_.resize(std::size_t(s.Width()) * std::size_t(s.Height()));
    const std::uint32_t* from = s.Row(0);
    for (std::size_t i = 0; i < staging_.size(); ++i) {
        const std::uint32_t p = from[i];
        staging_[i] = ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | 0xFF000000u;
    }
    const void* pixels = staging_.data();
#else
    if (!probe_.Done) ChooseLayout(s);
    const void* pixels = s.Row(0);
#endif
    Texture& t = textures_[&draw];
    if (!t.Id) glGenTextures(1, &t.Id);
    glBindTexture(GL_TEXTURE_2D, t.Id);
    if (t.Width != s.Width() || t.Height != s.Height()) {
        DefineTexture(probe_.Chosen, s.Width(), s.Height(), pixels);
        AttachForReading(t.Id, t.Framebuffer);
        t.Width = s.Width(), t.Height = s.Height();
    } else {
        ReplaceTexture(probe_.Chosen, s.Width(), s.Height(), pixels);
    }
    t.Pixels = s.Row(0);
    ++uploads_.Surfaces;
}

const SurfaceTextures::Texture* SurfaceTextures::Find(const TDXDraw& draw) const {
    auto it = textures_.find(&draw);
    return it == textures_.end() ? nullptr : &it->second;
}

SurfaceTextures::~SurfaceTextures() {
    for (auto& [key, tex] : textures_) {
        if (tex.Framebuffer) glDeleteFramebuffers(1, &tex.Framebuffer);
        glDeleteTextures(1, &tex.Id);
    }
}

void SurfaceTextures::MarkStale(const TDXDraw& draw) {
    if (std::find(stale_.begin(), stale_.end(), &draw) == stale_.end()) stale_.push_back(&draw);
}

void SurfaceTextures::UploadStale() {
    for (const TDXDraw* draw : stale_)
        if (draw->Initialized()) Upload(*draw);
    stale_.clear();
}

unsigned SurfaceTextures::Picture(const TPicture& picture, bool transparent, std::uint32_t key) {
    if (picture.Empty()) return 0;
    Texture& t = textures_[&picture];
    if (t.Id && t.Version == picture.Version() + (transparent ? 1u << 31 : 0)) return t.Id;
    if (!t.Id) glGenTextures(1, &t.Id);
    staging_.resize(picture.Pixels().size());
    for (std::size_t i = 0; i < staging_.size(); ++i) {
        const std::uint32_t p = picture.Pixels()[i];
        const bool clear = transparent && p == key;
        // RGBA bytes in memory order.
        staging_[i] =
            ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | (clear ? 0u : 0xFF000000u);
    }
    glBindTexture(GL_TEXTURE_2D, t.Id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.Width(), picture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, staging_.data());
    ++uploads_.Pictures;
    t.Width = picture.Width(), t.Height = picture.Height();
    t.Version = picture.Version() + (transparent ? 1u << 31 : 0);
    return t.Id;
}

std::size_t SurfaceTextures::ListVersions(std::pair<unsigned, unsigned>* out,
                                          std::size_t max) const {
    std::size_t count = 0;
    for (const auto& [owner, texture] : textures_)
        if (count < max) out[count++] = {texture.Id, texture.Version};
    return count;
}
