#include "platform/sdl/chrome/ChromeRenderer.h"

#define GL_GLEXT_PROTOTYPES 1 // libGL exports the GL 3 entry points this file calls
#include <SDL_opengl.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

ChromeRenderer::ChromeRenderer(ImFontAtlas& atlas) {
    ImGui::GetIO().BackendRendererName = "fixed_pipeline";
    // Each command's vertices are pointed at from its own offset, so a window's list may hold
    // more vertices than 16-bit indices reach (a help window enlarged to a big screen, full of
    // small text).
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    RemakeFontTexture(atlas);
}

ChromeRenderer::~ChromeRenderer() {
    if (font_texture_) glDeleteTextures(1, &font_texture_);
}

// The atlas is white glyphs on nothing: an alpha texture, modulated by each vertex's colour, is
// what ImGui's usual white-RGBA texture is, at a quarter of the bytes and with no conversion.
void ChromeRenderer::RemakeFontTexture(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    if (!font_texture_) glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_texture_)));
}

// Blended, scissored, textured triangles in logical pixels, `FramebufferScale` screen pixels each,
// from vertex arrays in the draw lists' own memory.
void ChromeRenderer::SetUp(const ImDrawData& data, int fbWidth, int fbHeight) {
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_SCISSOR_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glViewport(0, 0, fbWidth, fbHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(data.DisplayPos.x, data.DisplayPos.x + data.DisplaySize.x,
            data.DisplayPos.y + data.DisplaySize.y, data.DisplayPos.y, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ChromeRenderer::Render(const ImDrawData& data, int x0, int y0, int x1, int y1) {
    const int fbWidth = int(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = int(data.DisplaySize.y * data.FramebufferScale.y);
    if (fbWidth <= 0 || fbHeight <= 0) return;
    SetUp(data, fbWidth, fbHeight);
    const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // The arrays point at the command's first vertex; none is pointed at before the first.
        const ImDrawVert* pointed = nullptr;
        auto pointAt = [&pointed](const ImDrawVert* first) {
            if (first == pointed) return;
            pointed = first;
            const char* base = reinterpret_cast<const char*>(first);
            glVertexPointer(2, GL_FLOAT, sizeof(ImDrawVert), base + offsetof(ImDrawVert, pos));
            glTexCoordPointer(2, GL_FLOAT, sizeof(ImDrawVert), base + offsetof(ImDrawVert, uv));
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ImDrawVert),
                           base + offsetof(ImDrawVert, col));
        };
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(&list, &cmd);
                SetUp(data, fbWidth, fbHeight);
                pointed = nullptr;
                continue;
            }
            pointAt(list.VtxBuffer.Data + cmd.VtxOffset);
            const float cx0 = std::max(float(x0), (cmd.ClipRect.x - off.x) * scale.x);
            const float cy0 = std::max(float(y0), (cmd.ClipRect.y - off.y) * scale.y);
            const float cx1 = std::min(float(x1), (cmd.ClipRect.z - off.x) * scale.x);
            const float cy1 = std::min(float(y1), (cmd.ClipRect.w - off.y) * scale.y);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            glScissor(int(cx0), int(float(fbHeight) - cy1), int(cx1 - cx0), int(cy1 - cy0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           list.IdxBuffer.Data + cmd.IdxOffset);
        }
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_SCISSOR_TEST);
}
