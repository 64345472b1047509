/*
 * Swaps the atlas and faces built ahead of ImGui into ImGui's IO: Rasterise rebuilds the faces for
 * a density, and Use sets the default face and the scale that returns them to logical size.
 */
#include "platform/sdl/chrome/FontSet.h"

#include <imgui.h>

#include <utility>

FontSet::FontSet(BuiltFonts built)
    : atlas_(std::move(built.Atlas)), faces_(std::move(built.Faces)) {}

void FontSet::Rasterise(float density) {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    faces_.Load(*io.Fonts, density);
    io.Fonts->Build();
    Use(density);
}

void FontSet::Use(float density) {
    ImGuiIO& io = ImGui::GetIO();
    io.FontDefault = faces_.BySize(13, false);
    // A 13-pixel face rasterised at 26 for density 2 is drawn at 13 through a scale of 1/2.
    io.FontGlobalScale = 1 / density;
    density_ = density;
}

ImFont* FontSet::For(const TFont& font) const {
    ImFont* f = faces_.For(font);
    return f ? f : ImGui::GetFont();
}

void FontSet::Measure(const TFont& font, const std::string& text, float wrapWidth, float& width,
                      float& height) const {
    ImFont* f = For(font);
    const ImVec2 size =
        f->CalcTextSizeA(ChromeFonts::LogicalSize(*f), 1e9f, wrapWidth, text.c_str());
    width = size.x, height = size.y;
}
