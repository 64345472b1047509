#include "platform/sdl/chrome/Fonts.h"

#include <imgui.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/Embedded.h"
#include "platform/core/Types.h"
#include "platform/sdl/GeneratedTables.h"

namespace {
// A designed font height is the character's em in pixels; a DejaVu line (ascent plus descent)
// is 1.164 em. The condensed cut keeps most designed texts within their designed widths.
int PixelSize(int height) {
    return int(std::lround(std::abs(height) * 1.164));
}
int FontKey(int size, bool bold) {
    return size * 2 + (bold ? 1 : 0);
}
} // namespace

void ChromeFonts::Load(ImFontAtlas& atlas, float density) {
    fonts_.clear();
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = density > 1 ? 1 : 2; // large glyphs need no sub-pixel copies
    const int sizes[] = {13, 15, 19, 22, 27}; // the heights -11, -13, -16, -19 and -23
    for (int bold = 0; bold < 2; ++bold) {
        const auto ttf = FindEmbedded(kEmbeddedFonts, kEmbeddedFontsCount,
                                      bold ? "DejaVuSansCondensed-Bold" : "DejaVuSansCondensed");
        for (int size : sizes) {
            if (ttf.empty()) break;
            ImFont* face =
                atlas.AddFontFromMemoryTTF(const_cast<std::uint8_t*>(ttf.data()), int(ttf.size()),
                                           float(size) * density, &config);
            fonts_[FontKey(size, bold)] = face;
        }
    }
}

ImFont* ChromeFonts::BySize(int pixelSize, bool bold) const {
    auto it = fonts_.find(FontKey(pixelSize, bold));
    return it == fonts_.end() ? nullptr : it->second;
}

ImFont* ChromeFonts::For(const TFont& font) const {
    const int size = PixelSize(font.Height);
    auto it = fonts_.find(FontKey(size, font.Bold));
    if (it == fonts_.end()) it = fonts_.find(FontKey(size, false));
    return it == fonts_.end() ? nullptr : it->second;
}

float ChromeFonts::TextWidth(ImFont& font, float size, const std::string& text) {
    return font.CalcTextSizeA(size, 1e9f, 0, text.c_str(), text.c_str() + text.size()).x;
}

float ChromeFonts::LogicalSize(const ImFont& font) {
    // The faces are rasterised at the screen's density and drawn at its inverse (the global
    // font scale); without an ImGui context there is no enlargement.
    return ImGui::GetCurrentContext() ? font.FontSize * ImGui::GetIO().FontGlobalScale
                                      : font.FontSize;
}

float ChromeFonts::FittedSize(ImFont& font, const std::string& text, int maxWidth) {
    const float size = LogicalSize(font);
    if (maxWidth <= 0) return size;
    const float width = TextWidth(font, size, text);
    if (width <= float(maxWidth)) return size;
    // Widths scale with the size; the floor keeps the rounding on the safe side.
    return std::floor(size * float(maxWidth) / width * 4) / 4;
}

BuiltFonts::BuiltFonts() = default;
BuiltFonts::BuiltFonts(BuiltFonts&&) noexcept = default;
BuiltFonts& BuiltFonts::operator=(BuiltFonts&&) noexcept = default;
BuiltFonts::~BuiltFonts() = default;

BuiltFonts BuildFonts(float density) {
    BuiltFonts built;
    built.Atlas = std::make_unique<ImFontAtlas>();
    built.Faces.Load(*built.Atlas, density);
    built.Atlas->Build();
    return built;
}
