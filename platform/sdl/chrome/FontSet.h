// The faces in the atlas ImGui's context shares, rasterised at the size they take on the screen so
// that enlarged text is as sharp as text at its own size; the layout still measures them in
// logical pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/chrome/Fonts.h"

struct ImFont;
struct ImFontAtlas;
struct TFont;

class FontSet {
public:
    // Takes the faces as built; they count as built for a density of 1 until rasterised again.
    explicit FontSet(BuiltFonts built);
    ImFontAtlas& Atlas() { return *atlas_; }
    const ChromeFonts& Faces() const { return faces_; }
    // Screen pixels per logical pixel the faces in use were rasterised for.
    float Density() const { return density_; }
    // Rasterises the faces again for `density` (the atlas is built at once, so that texts can be
    // measured before the next frame) and uses them. Needs ImGui's context.
    void Rasterise(float density);
    // Makes the faces ImGui's, as rasterised for `density`: drawn and measured at their logical
    // sizes.
    void Use(float density);
    // The face for a designed font, or ImGui's current one when none was loaded.
    ImFont* For(const TFont& font) const;
    // The size of a text in a font, wrapped at `wrapWidth` pixels when that is above 0.
    void Measure(const TFont& font, const std::string& text, float wrapWidth, float& width,
                 float& height) const;

private:
    std::unique_ptr<ImFontAtlas> atlas_; // outlives the ImGui context, which shares it
    ChromeFonts faces_;
    float density_ = 1;
};
