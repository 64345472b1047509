// Turns the forms and their components into ImGui's draw lists, one frame at a time: the shown
// windows back to front with a blocker under the front-most modal one, the menus, the help window
// and the tooltip. ImGui takes the mouse in as the frame is built.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sdl/chrome/ControlPainter.h"
#include "platform/sdl/chrome/MenuPainter.h"
#include "platform/sdl/chrome/TooltipPainter.h"

class FontSet;
class HelpViewer;
class HelpWindow;
class SurfaceTextures;
class TApplication;
class TForm;
class TSessionRecorder;
struct ChromeFrame;
struct ImVec2;
struct SDL_Window;

class ChromePainter {
public:
    // Needs ImGui's context made: it sets the chrome's style in it.
    ChromePainter(SDL_Window* window, SurfaceTextures& textures, FontSet& fonts);
    ~ChromePainter();

    // Builds one frame of the whole window into ImGui's lists and `frame`, without rendering it.
    void Build(TApplication& app, ChromeFrame& frame);
    // The help window shows this viewer's topic while it is open.
    void AttachHelp(HelpViewer& viewer);
    HelpWindow* Help() const { return help_.get(); }
    // The faces were rasterised again: the help window takes them, and edges are smoothed only
    // where a logical pixel is one screen pixel.
    void FontsChanged();
    // The frame just built holds a popup that ImGui shows only from its second frame.
    bool WantsAnotherFrame() const { return another_frame_; }
    // When the tooltip waiting is due to show (TooltipPainter::DueIn).
    int HintDueIn(std::uint32_t now) const { return tooltip_.DueIn(now); }
    // Whether ImGui has yet to see a mouse button's latest state (a press and release that came
    // together): one more frame takes it in.
    bool MouseSettling() const;
    // Height of the menu bar as drawn, in logical pixels.
    int MenuHeight() const { return menus_.Height(); }
    // Where what the mouse does with the menus is written down (--record).
    void Record(TSessionRecorder* recorder) { menus_.Recorder = recorder; }
    // Shows every logical pixel as `scale` x `scale` pixels of the window (SDL's window units;
    // a high-density display multiplies further on its own).
    void SetScale(int scale) { scale_ = scale; }
    int Scale() const { return scale_; }

private:
    void ScaleFrame(float density);
    void TrackPointer();
    void CentreDialogs(const ImVec2& view);
    void DrawMainForm(TApplication& app, ChromeFrame& frame, TForm& form);
    void DrawDialog(TApplication& app, ChromeFrame& frame, TForm& form);
    void DrawHelp(TApplication& app);

    SDL_Window* window_;
    FontSet& fonts_;
    ControlPainter controls_;
    MenuPainter menus_;
    TooltipPainter tooltip_;
    std::unique_ptr<HelpWindow> help_;
    int scale_ = 1;
    bool another_frame_ = false;
    struct ViewSize {
        float x = 0, y = 0;
    } view_size_; // the window's size in logical pixels at the last frame built
};
