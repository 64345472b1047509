// The interface fonts: the embedded condensed DejaVu faces at the designed heights, the size a
// label's text is drawn at so that it fits the width the label may take, and an atlas of them
// built before the window opens.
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
