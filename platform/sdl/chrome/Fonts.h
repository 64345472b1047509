// The interface fonts: the embedded condensed DejaVu faces at the designed heights, and the size
// a label's text is drawn at so that it fits the width the label may take.
#pragma once

#include <map>
#include <memory>
#include <string>

struct ImFont;
struct ImFontAtlas;
struct TFont;

class ChromeFonts {
public:
    // Adds the faces to the atlas (the caller builds it), rasterised at `density` screen pixels
    // per logical pixel; each face still measures and draws in logical pixels.
    void Load(ImFontAtlas& atlas, float density = 1);
    // The face for a designed font: its height and weight; nullptr when none was loaded.
    ImFont* For(const TFont& font) const;
    // A face by its pixel size (13, 15, 19, 22 or 27); nullptr when none was loaded.
    ImFont* BySize(int pixelSize, bool bold) const;
    bool Empty() const { return fonts_.empty(); }

    // The pixel size to draw `text` at: the face's own, or smaller so that the text is at most
    // `maxWidth` pixels wide (0: no limit). A narrower text is never enlarged.
    static float FittedSize(ImFont& font, const std::string& text, int maxWidth);
    static float TextWidth(ImFont& font, float size, const std::string& text);
    // A face's own size in logical pixels (it may be rasterised larger).
    static float LogicalSize(const ImFont& font);

private:
    std::map<int, ImFont*> fonts_;
};

// An atlas with the faces added and built, made with no ImGui context about: the game opens its
// window meanwhile on another thread.
struct BuiltFonts {
    std::unique_ptr<ImFontAtlas> Atlas;
    ChromeFonts Faces;
    BuiltFonts();
    BuiltFonts(BuiltFonts&&) noexcept;
    BuiltFonts& operator=(BuiltFonts&&) noexcept;
    ~BuiltFonts();
};
BuiltFonts BuildFonts(float density);

// The faces in the atlas ImGui's context shares, rasterised at the size they take on the screen so
// that enlarged text is as sharp as text at its own size; the layout still measures them in
// logical pixels.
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
