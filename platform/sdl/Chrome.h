// Draws the forms and their components with Dear ImGui: the menu bar, the status panel, the
// dialogs, the drawing components' surfaces as textures, and the message boxes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Hints.h"
#include "platform/sdl/Fonts.h"

class TApplication;
class HelpViewer;
class HelpWindow;
class ChromeRenderer;
struct ImFontAtlas;
class TControl;
class TForm;
class TDXDraw;
class TDirectDrawSurface;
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
struct ImDrawCmd;
struct ImDrawData;
class TSessionRecorder;

class Chrome {
public:
    // Where what the mouse does with the menus is written down (--record); none by default.
    TSessionRecorder* Recorder = nullptr;

    // Takes the fonts as built for a density of 1.
    Chrome(SDL_Window* window, void* glContext, BuiltFonts fonts);
    ~Chrome();
    // The help window shows this viewer's topic while it is open.
    void AttachHelp(HelpViewer& viewer);
    HelpWindow* Help() const { return help_.get(); }
    // The frame just built holds a popup that ImGui shows only from its second frame.
    bool WantsAnotherFrame() const { return another_frame_; }
    // Milliseconds from `now` until a control's tooltip is due to show in a frame not yet built
    // (0: the next frame shows it), or -1 when none is waiting.
    int HintDueIn(std::uint32_t now) const;
    Chrome(const Chrome&) = delete;
    Chrome& operator=(const Chrome&) = delete;

    // Builds one frame of the whole window and renders it (without the swap), unless it would look
    // exactly like the frame rendered last: returns whether it rendered.
    bool Render(TApplication& app, int width, int height);
    // The next frame renders even if nothing changed (the window's contents were lost).
    void Invalidate() { redraw_ = true; }
    // Whether frames are presented by copying from the back buffer, which then keeps each of
    // them, or by a swap, which loses it. While it keeps them a frame redraws only the windows
    // that changed.
    void KeepBackBuffer(bool keep) {
        if (keep != keep_back_) back_kept_ = false;
        keep_back_ = keep;
    }
    // Where the last frame rendered drew, in framebuffer pixels from the top left.
    struct PixelBox {
        int X0, Y0, X1, Y1;
    };
    const PixelBox& DrawnBox() const { return frame_limit_; }
    // Shows every logical pixel as `scale` x `scale` pixels of the window (SDL's window units;
    // a high-density display multiplies further on its own).
    void SetScale(int scale) { scale_ = scale; }
    int Scale() const { return scale_; }
    // Builds one frame without drawing it: ImGui takes in the mouse (a press, a release, the
    // clicks they make) at a small part of a drawn frame's cost.
    void TakeInput(TApplication& app);
    // Whether ImGui has yet to see a mouse button's latest state (a press and release that came
    // together): one more frame takes it in.
    bool MouseSettling() const;
    // Height of the menu bar as drawn, in logical pixels.
    int MenuHeight() const { return menu_height_; }
    // The size of a text in a font, wrapped at `wrapWidth` pixels when that is above 0.
    void MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                     float& height);

    // A drawing component's surface was flipped or re-made: it goes up before the next frame.
    void MarkStale(const TDXDraw& draw);

    // The two ways a surface can go up and reach the screen, and what uploading one took in each
    // on this driver when the first upload chose between them.
    enum class SurfaceLayout {
        kBgraBytes,         // its bytes as they are, copied to the screen by a framebuffer blit
        kRgbaBytesSwizzled, // taken as RGBA, red and blue swapped back by the texture's swizzle
    };
    struct LayoutProbe {
        bool Done = false;
        double BgraBytesMicros = 0, RgbaBytesMicros = 0;
        SurfaceLayout Chosen = SurfaceLayout::kBgraBytes;
    };
    const LayoutProbe& Layout() const { return probe_; }

    // Underlines the access letter `accel` (-1: none) of `text` drawn at `textPos` in the current
    // font: the one rule for menus, labels and buttons.
    static void UnderlineAccessLetter(ImDrawList* dl, const ImVec2& textPos, unsigned color,
                                      const std::string& text, int accel);

private:
    void RecordMenu(const char* action, int index);
    struct Texture {
        unsigned Id = 0;
        int Width = 0, Height = 0;
        unsigned Version = 0;
        unsigned Framebuffer = 0; // a surface's, to blit from
    };
    // Uploads a drawing component's surface into its texture (made or re-made at its size); the
    // first upload chooses the layout.
    void Upload(const TDXDraw& draw);
    void ChooseLayout(const TDirectDrawSurface& surface);
    void DrawForm(TApplication& app, TForm& form, bool isMain);
    void DrawMenuBar(TApplication& app, TForm& form);
    void DrawPulledMenu(TApplication& app, TForm& form);
    void DrawHint();
    void ModalBlocker();
    void BuildFrame(TApplication& app);
    void CentreDialogs(const ImVec2& view);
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
    // The help window, on top of every window.
    void DrawOverlays(TApplication& app);
    unsigned PictureTexture(const TPicture& picture, bool transparent, std::uint32_t key);
    unsigned SurfaceTexture(const TDXDraw& draw);
    ImFont* FontFor(const TFont& font);
    void LoadFonts(float density);
    void UseFonts(float density);
    void ScaleFrame(float density);
    // Notes the control of the item just added as the one under the pointer, when it is.
    void Hint(const TControl& c);
    // Takes the pointer's place from the window's own events (see Chrome.cpp).
    void TrackPointer();

    // A colour laid on a rectangle by a scissored clear, while the draw lists render; or, for the
    // largest one that nothing drawn before it overlaps, by the clear of the whole frame.
    struct Rect {
        float X0, Y0, X1, Y1;
    };
    struct Fill {
        Rect Area;
        std::uint32_t Rgb;
        bool Clearable; // nothing drawn before it overlaps it
        bool ByClear;   // laid by the frame's clear
    };
    void LayColor(ImDrawList* dl, const ImVec2& a, const ImVec2& b, std::uint32_t rgb);
    static void ClearToFill(const ImDrawList* list, const ImDrawCmd* cmd);
    // What the frame's clear lays (ChromeClear.cpp): the colour, and where the window colour then
    // goes by scissored clears because nothing opaque covers it.
    void NoteDrawn(const Rect& r);
    void NoteOpaque(const Rect& r);
    std::uint32_t ChooseClear(float width, float height);
    void ClearFrame(std::uint32_t rgb, int fbHeight, float density);

    // A surface's texture shown at `Dest` within `Clip` (logical pixels), opaque: by a blit
    // where the layout and the scale allow one, else as a quad without blending
    // (ChromeSurfaces.cpp).
    struct SurfaceShow {
        unsigned Texture, Framebuffer;
        int Width, Height;
        Rect Dest, Clip;
        bool Blit;
    };
    void QueueSurface(ImDrawList* dl, const Texture& texture, const Rect& dest, const Rect& clip);
    static void ShowSurface(const ImDrawList* list, const ImDrawCmd* cmd);
    // Shows it in a framebuffer of fbWidth x fbHeight that draws logical pixel (x, y) at
    // ((x - originX) * scale, (y - originY) * scale).
    static void PresentSurface(const SurfaceShow& show, float originX, float originY, float scale,
                               int fbWidth, int fbHeight);

    // What each draw list of a frame looks like and where it draws, to tell which windows
    // changed (ChromeDamage.cpp). More lists than places: the frame is drawn whole.
    struct ListLook {
        std::uint64_t Hash;
        Rect Bounds; // where its commands draw, logical pixels
    };
    std::uint64_t TakeLooks(const ImDrawData& data);
    // The frame's size, the uploads, the fills and the surfaces, which are not in the lists.
    std::uint64_t RestLook(int width, int height) const;
    // The union of where the lists that changed were and are now; false when it cannot tell.
    bool ChangedArea(Rect& area) const;
    static PixelBox ToPixels(const Rect& r, float density, int fbWidth, int fbHeight);
    // Narrows a rectangle of framebuffer pixels (top left origin) to what this frame draws.
    static bool ClipToFrame(int& x0, int& y0, int& x1, int& y1);

    std::map<const void*, Texture> textures_;
    std::vector<std::uint32_t> staging_;
    std::vector<const TDXDraw*> stale_;
    std::array<Fill, 8> fills_{};
    std::size_t fill_count_ = 0;
    std::array<Rect, 32> drawn_{}; // the controls' bounds, in the order drawn
    std::size_t drawn_count_ = 0;
    std::array<Rect, 16> opaque_{}; // what covers the clear wholly: fills, pictures, the menu bar
    std::size_t opaque_count_ = 0;
    std::array<Rect, 16> face_{}; // where the window colour must be laid after the clear
    std::size_t face_count_ = 0;
    std::array<SurfaceShow, 4> shows_{};
    std::size_t show_count_ = 0;
    bool framebuffer_alpha_ = true; // a blit would write the surface's zero alpha into it
    bool in_main_window_ = false; // only its fills lie at the bottom, under no window's background
    LayoutProbe probe_;
    std::uint64_t uploads_ = 0;         // of surfaces
    std::uint64_t picture_uploads_ = 0; // of pictures
    std::uint64_t shown_look_ = 0, shown_rest_look_ = 0;
    static constexpr std::size_t kMaxLists = 32;
    std::array<ListLook, kMaxLists> lists_{}, shown_lists_{};
    std::size_t list_count_ = 0, shown_list_count_ = 0;
    bool keep_back_ = false, back_kept_ = false;
    static PixelBox frame_limit_; // what the frame being rendered draws
    bool redraw_ = true;
    std::unique_ptr<ImFontAtlas> atlas_; // outlives the ImGui context, which shares it
    ChromeFonts fonts_;
    std::unique_ptr<ChromeRenderer> renderer_;
    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    float font_density_ = 0; // screen pixels per logical pixel the fonts were rasterised for
    int menu_height_ = 19;
    float pulled_x_ = 0, pulled_y_ = 0; // where the pulled-down menu hangs from its title
    // The front-most control under the pointer in the frame being built, and its bounds.
    const TControl* hovered_ = nullptr;
    THintRect hovered_box_;
    THintTracker hints_;
    std::uint32_t frame_time_ = 0;         // SDL's clock when the frame was built
    const TControl* hint_shown_ = nullptr; // whose tooltip the last frame built shows
    float hint_x_ = 0, hint_y_ = 0;        // where it stands, kept while it shows
    std::unique_ptr<HelpWindow> help_;
    bool another_frame_ = false;
    struct ViewSize {
        float x = 0, y = 0;
    } view_size_; // the window's size in logical pixels at the last frame built
};
