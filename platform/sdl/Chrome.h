// Draws the forms and their components with Dear ImGui: the menu bar, the status panel, the
// dialogs, the drawing components' surfaces as textures, and the message boxes.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
struct SDL_Window;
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
    // Height of the menu bar as drawn.
    int MenuHeight() const { return menu_height_; }
    bool MenuOpen() const { return menu_open_; }
    // A message box shown over the window until the player closes it.
    void Message(const std::string& title, const std::string& text);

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
    void DrawMessages();
    unsigned PictureTexture(const TPicture& picture, bool transparent, std::uint32_t key);
    unsigned SurfaceTexture(const TDXDraw& draw);
    ImFont* FontFor(const TFont& font);
    void Hint(const TControl& c);

    std::map<const void*, Texture> textures_;
    std::vector<std::uint32_t> staging_;
    std::vector<TControl*> walk_;
    std::vector<std::pair<std::string, std::string>> messages_;
    std::map<int, ImFont*> fonts_;
    int menu_height_ = 19;
    bool menu_open_ = false;
};
