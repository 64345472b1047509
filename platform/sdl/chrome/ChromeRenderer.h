// Renders Dear ImGui's draw lists with GL's fixed pipeline: no shader to compile before the first
// frame, and the font atlas goes up as one byte a texel, as ImGui rasterises it.
#pragma once

struct ImDrawData;
struct ImFontAtlas;

class ChromeRenderer {
public:
    // Needs the window's GL context current; the atlas must be built.
    explicit ChromeRenderer(ImFontAtlas& atlas);
    ~ChromeRenderer();
    ChromeRenderer(const ChromeRenderer&) = delete;
    ChromeRenderer& operator=(const ChromeRenderer&) = delete;

    // The atlas was built again (another density): its texture is made again.
    void RemakeFontTexture(ImFontAtlas& atlas);
    // Draws the lists over what the framebuffer holds, within the box from (x0, y0) to (x1, y1)
    // (framebuffer pixels from the top left). A command's callback runs with the GL state as this
    // renderer set it and may change any of it: the state is set again after each.
    void Render(const ImDrawData& data, int x0, int y0, int x1, int y1);

private:
    void SetUp(const ImDrawData& data, int fbWidth, int fbHeight);
    unsigned font_texture_ = 0;
};
