// The chrome's renderer for the page: WebGL 2 has no fixed pipeline, so Dear ImGui's draw lists go
// through one small shader, and the font atlas goes up as RGBA, WebGL having no alpha texture.
#include <GLES3/gl3.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/chrome/ChromeRenderer.h"
#include "platform/sdl/web/WebGl.h"

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 Projection;
in vec2 Position;
in vec2 UV;
in vec4 Color;
out vec2 FragUV;
out vec4 FragColor;
void main() {
    FragUV = UV;
    FragColor = Color;
    gl_Position = Projection * vec4(Position, 0.0, 1.0);
})";

// Each fragment is the vertex colour scaled by the sampled texel, so one program serves both the
// font atlas and any other RGBA texture.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D Texture;
in vec2 FragUV;
in vec4 FragColor;
out vec4 OutColor;
void main() {
    OutColor = FragColor * texture(Texture, FragUV);
})";

// One GL context in the page: the program and its buffers live as long as it.
struct Pipeline {
    // Program stays zero until MakePipeline runs and so marks whether the pipeline exists;
    // QuadVertices is kept apart from the draw-list buffers.
    GLuint Program = 0, Vao = 0, Vertices = 0, Indices = 0, QuadVertices = 0;
    // -1 until MakePipeline looks the locations up after linking.
    GLint Projection = -1;
    GLint Position = -1, UV = -1, Color = -1;
};
// One instance for the file, shared by ChromeRenderer and DrawTextureQuad; it needs a current GL
// context when first made.
Pipeline pipeline;

// Returns the shader name; the caller attaches it and deletes it once the program is linked.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

void MakePipeline() {
    // Made lazily on the first UseProgram; every later call returns here.
    if (pipeline.Program) return;
    Pipeline& p = pipeline;
    p.Program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(p.Program, vs);
    glAttachShader(p.Program, fs);
    glLinkProgram(p.Program);
    // Deleting after linking only marks the shaders; GL frees them with the program they are
    // attached to.
    glDeleteShader(vs);
    glDeleteShader(fs);
    p.Projection = glGetUniformLocation(p.Program, "Projection");
    p.Position = glGetAttribLocation(p.Program, "Position");
    p.UV = glGetAttribLocation(p.Program, "UV");
    p.Color = glGetAttribLocation(p.Program, "Color");
    glGenVertexArrays(1, &p.Vao);
    glGenBuffers(1, &p.Vertices);
    glGenBuffers(1, &p.Indices);
    glGenBuffers(1, &p.QuadVertices);
}

// The vertex arrays start at `offset` bytes into the bound vertex buffer.
void PointAt(std::size_t offset) {
    // Builds the attribute pointer argument: while a buffer is bound to GL_ARRAY_BUFFER,
    // glVertexAttribPointer reads it as a byte offset. With ImGui's default 20-byte ImDrawVert
    // (pos, then uv, then col) and an offset of 2000, uv starts at 2008 and col at 2016.
    const auto at = [offset](std::size_t field) {
        return reinterpret_cast<const void*>(offset + field);
    };
    glVertexAttribPointer(GLuint(pipeline.Position), 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(GLuint(pipeline.UV), 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          at(offsetof(ImDrawVert, uv)));
    // col is four unsigned bytes, normalised to 0..1 for the shader's Color.
    glVertexAttribPointer(GLuint(pipeline.Color), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          at(offsetof(ImDrawVert, col)));
}

// The program with an orthographic projection of the rectangle left..right x top..bottom.
void UseProgram(float left, float right, float top, float bottom, int fbWidth, int fbHeight) {
    MakePipeline();
    // Column-major orthographic matrix. For left 0, right 800, top 0, bottom 600: x=0 maps to -1
    // and x=800 to 1, while y=0 maps to 1 and y=600 to -1, so screen y runs downward.
    const float m[16] = {2.f / (right - left),
                         0,
                         0,
                         0,
                         0,
                         2.f / (top - bottom),
                         0,
                         0,
                         0,
                         0,
                         -1,
                         0,
                         (right + left) / (left - right),
                         (top + bottom) / (bottom - top),
                         0,
                         1};
    glUseProgram(pipeline.Program);
    glUniformMatrix4fv(pipeline.Projection, 1, GL_FALSE, m);
    // The vertex array object records the attribute enables and the element buffer bound while it
    // is bound.
    glBindVertexArray(pipeline.Vao);
    glEnableVertexAttribArray(GLuint(pipeline.Position));
    glEnableVertexAttribArray(GLuint(pipeline.UV));
    glEnableVertexAttribArray(GLuint(pipeline.Color));
    glViewport(0, 0, fbWidth, fbHeight);
    // The sampler uniform is never set, so it keeps its default unit 0, which is made active here.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace

ChromeRenderer::ChromeRenderer(ImFontAtlas& atlas) {
    ImGui::GetIO().BackendRendererName = "webgl2";
    // This lets ImGui split large lists into commands with a VtxOffset; Render honours it by
    // moving the attribute pointers for each command.
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    RemakeFontTexture(atlas);
}

ChromeRenderer::~ChromeRenderer() {
    if (font_texture_) glDeleteTextures(1, &font_texture_);
}

void ChromeRenderer::RemakeFontTexture(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The texture name is reused when it already exists, so a remade atlas keeps the same ID.
    if (!font_texture_) glGenTextures(1, &font_texture_);
    glBindTexture(GL_TEXTURE_2D, font_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // RGBA rows are 4 * width bytes, always a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The GL name travels as an ImTextureID through intptr_t; Render turns it back the same way.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_texture_)));
}

void ChromeRenderer::SetUp(const ImDrawData& data, int fbWidth, int fbHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour blends by source alpha; alpha takes ONE for the source, so destination alpha
    // accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    // Each command sets its own scissor box; Render turns the test off again at the end.
    glEnable(GL_SCISSOR_TEST);
    UseProgram(data.DisplayPos.x, data.DisplayPos.x + data.DisplaySize.x, data.DisplayPos.y,
               data.DisplayPos.y + data.DisplaySize.y, fbWidth, fbHeight);
}

void ChromeRenderer::Render(const ImDrawData& data, int x0, int y0, int x1, int y1) {
    // Framebuffer size in pixels, for example 800 x 600 at scale 2 gives 1600 x 1200.
    const int fbWidth = int(data.DisplaySize.x * data.FramebufferScale.x);
    const int fbHeight = int(data.DisplaySize.y * data.FramebufferScale.y);
    // A zero size, as with an empty display, returns before any GL state changes.
    if (fbWidth <= 0 || fbHeight <= 0) return;
    SetUp(data, fbWidth, fbHeight);
    const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list goes up whole; its commands draw from their own offsets into it.
        auto upload = [&list] {
            glBindBuffer(GL_ARRAY_BUFFER, pipeline.Vertices);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size) * sizeof(ImDrawVert),
                         list.VtxBuffer.Data, GL_STREAM_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pipeline.Indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         GLsizeiptr(list.IdxBuffer.Size) * sizeof(ImDrawIdx), list.IdxBuffer.Data,
                         GL_STREAM_DRAW);
        };
        upload();
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // ResetRenderState only asks for a reset. Other callbacks run first and may change GL
            // state or buffers, so state and the whole list are restored before the next command.
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(&list, &cmd);
                SetUp(data, fbWidth, fbHeight);
                upload();
                continue;
            }
            // The clip rectangle moves from display units to framebuffer pixels and is cut to the
            // caller's box. For ClipRect.x 10, DisplayPos.x 0, scale 2 and x0 30, cx0 is max(30,
            // 20) = 30.
            const float cx0 = std::max(float(x0), (cmd.ClipRect.x - off.x) * scale.x);
            const float cy0 = std::max(float(y0), (cmd.ClipRect.y - off.y) * scale.y);
            const float cx1 = std::min(float(x1), (cmd.ClipRect.z - off.x) * scale.x);
            const float cy1 = std::min(float(y1), (cmd.ClipRect.w - off.y) * scale.y);
            // An empty intersection draws nothing.
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // GL counts scissor rows from the bottom: with fbHeight 1200, cy0 100 and cy1 300, the
            // box starts at y 900 and is 200 high.
            glScissor(int(cx0), int(float(fbHeight) - cy1), int(cx1 - cx0), int(cy1 - cy0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
            PointAt(std::size_t(cmd.VtxOffset) * sizeof(ImDrawVert));
            // The index type follows ImDrawIdx's size, and IdxOffset becomes a byte offset into
            // the element buffer.
            glDrawElements(
                GL_TRIANGLES, GLsizei(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(std::size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

void DrawTextureQuad(unsigned texture, int x0, int y0, int x1, int y1, int fbWidth, int fbHeight) {
    // The projection covers the framebuffer in pixels, with the origin at the top left.
    UseProgram(0, float(fbWidth), 0, float(fbHeight), fbWidth, fbHeight);
    const auto corner = [](int x, int y, float u, float v) {
        ImDrawVert vertex;
        vertex.pos = ImVec2(float(x), float(y));
        vertex.uv = ImVec2(u, v);
        // White, so the texel passes through unchanged.
        vertex.col = 0xFFFFFFFF;
        return vertex;
    };
    // Triangle-strip order is top-left, top-right, bottom-left, bottom-right: two triangles, with
    // v 0 on the y0 row.
    const ImDrawVert quad[4] = {corner(x0, y0, 0, 0), corner(x1, y0, 1, 0), corner(x0, y1, 0, 1),
                                corner(x1, y1, 1, 1)};
    glBindBuffer(GL_ARRAY_BUFFER, pipeline.QuadVertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    PointAt(0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
