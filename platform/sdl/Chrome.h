// Draws the forms and their components with Dear ImGui: the menu bar, the status panel, the
// dialogs, the drawing components' surfaces as textures, and the message boxes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/Fonts.h"

class TApplication;
class TControl;
class TForm;
class TDXDraw;
class TPicture;
class TPanel;
class TToolButton;
class TGauge;
class TLabel;
class TImage;
class TBevel;
class TBitBtn;
struct TFont;
struct ImFont;
struct ImVec2;
struct ImDrawList;

class Chrome {
public:
    Chrome(SDL_Window* window, void* glContext);
    ~Chrome();
    Chrome(const Chrome&) = delete;
    Chrome& operator=(const Chrome&) = delete;

    // Builds and renders one frame of the whole window (without the swap).
    void Render(TApplication& app, int width, int height);
    // Builds one frame without drawing it: ImGui takes in the mouse (a press, a release, the
    // clicks they make) at a small part of a drawn frame's cost.
    void TakeInput(TApplication& app);
    // Whether ImGui has yet to see a mouse button's latest state (a press and release that came
    // together): one more frame takes it in.
    bool MouseSettling() const;
    // Height of the menu bar as drawn.
    int MenuHeight() const { return menu_height_; }
    // The size of a text in a font, wrapped at `wrapWidth` pixels when that is above 0.
    void MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                     float& height);

    // Uploads a drawing component's surface into its texture (made or re-made at its size).
    void Upload(const TDXDraw& draw);

    // Underlines the access letter `accel` (-1: none) of `text` drawn at `textPos` in the current
    // font: the one rule for menus, labels and buttons.
    static void UnderlineAccessLetter(ImDrawList* dl, const ImVec2& textPos, unsigned color,
                                      const std::string& text, int accel);

private:
    struct Texture {
        unsigned Id = 0;
        int Width = 0, Height = 0;
        unsigned Version = 0;
    };
    void DrawForm(TApplication& app, TForm& form, bool isMain);
    void DrawMenuBar(TApplication& app, TForm& form);
    void DrawPulledMenu(TApplication& app, TForm& form);
    void DrawHint();
    void ModalBlocker();
    void BuildFrame(TApplication& app);
    // A control's bounds on the screen: corners a and b, and a size of at least 1 x 1.
    struct Box;
    void DrawControl(TApplication& app, TControl& c, const ImVec2& origin);
    void DrawChildren(TApplication& app, TControl& c, const ImVec2& origin);
    void DrawSurface(TDXDraw& draw, const Box& box);
    void DrawPanel(TApplication& app, TPanel& panel, const Box& box);
    void DrawToolButton(TApplication& app, TToolButton& button, const Box& box);
    void DrawGauge(TGauge& gauge, const Box& box);
    void DrawLabel(TApplication& app, TLabel& label, const Box& box);
    void DrawImage(TApplication& app, TImage& image, const Box& box);
    void DrawBevel(TBevel& bevel, const Box& box);
    void DrawBitBtn(TApplication& app, TBitBtn& btn, const Box& box);
    unsigned PictureTexture(const TPicture& picture, bool transparent, std::uint32_t key);
    unsigned SurfaceTexture(const TDXDraw& draw);
    ImFont* FontFor(const TFont& font);
    void Hint(const TControl& c);

    std::map<const void*, Texture> textures_;
    std::vector<std::uint32_t> staging_;
    std::vector<TControl*> walk_;
    ChromeFonts fonts_;
    int menu_height_ = 19;
    float pulled_x_ = 0, pulled_y_ = 0; // where the pulled-down menu hangs from its title
    const TControl* hint_ = nullptr;    // the control whose tooltip shows this frame
};
