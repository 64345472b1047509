// Draws each kind of component at its bounds with its fonts and colours: one function a kind.
#pragma once

class SurfaceTextures;
class FontSet;
class TApplication;
class TControl;
class TDXDraw;
class TPanel;
class TToolButton;
class TGauge;
class TLabel;
class TImage;
class TBevel;
class TBitBtn;
struct ChromeFrame;
struct ImVec2;

class ControlPainter {
public:
    ControlPainter(SurfaceTextures& textures, FontSet& fonts)
        : textures_(textures), fonts_(fonts) {}

    // What one window's controls are drawn into: the frame being built, and whether their fills
    // lie at the bottom, under no window's background (only the main window's do).
    struct Target {
        TApplication& App;
        ChromeFrame& Frame;
        bool Bottom;
    };
    // Draws the visible children of `c`, and theirs, with `origin` as c's top left corner.
    void DrawChildren(const Target& t, TControl& c, const ImVec2& origin);

private:
    // A control's bounds on the screen: corners a and b, and a size of at least 1 x 1.
    struct Box;
    void DrawControl(const Target& t, TControl& c, const ImVec2& origin);
    void DrawSurface(const Target& t, TDXDraw& draw, const Box& box);
    void DrawPanel(const Target& t, TPanel& panel, const Box& box);
    void DrawToolButton(const Target& t, TToolButton& button, const Box& box);
    void DrawGauge(const Target& t, TGauge& gauge, const Box& box);
    void DrawLabel(const Target& t, TLabel& label, const Box& box);
    void DrawImage(const Target& t, TImage& image, const Box& box);
    void DrawBevel(TBevel& bevel, const Box& box);
    void DrawBitBtn(const Target& t, TBitBtn& btn, const Box& box);

    SurfaceTextures& textures_;
    FontSet& fonts_;
};
