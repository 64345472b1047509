// The window's chrome: the forms and their components drawn with Dear ImGui (the menu bar, the
// status panel, the dialogs, the message boxes, the help window and the tooltips) around the
// drawing components' surfaces. It is three parts, each with its own job, that a frame passes
// through in turn:
//   ChromePainter   turns the components into ImGui's draw lists (with ControlPainter,
//                   MenuPainter, TooltipPainter, the fonts and the help window);
//   SurfaceTextures keeps the surfaces and pictures as textures, and probes the upload layout;
//   FrameComposer   tells what changed (DamageDigest), plans the clear (ClearPlan) and renders
//                   (ChromeRenderer) only where the frame differs.
// A ChromeFrame carries what one frame lays from the painter to the composer. This class owns the
// parts and ImGui's context, and is what the backend calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/ChromePainter.h"
#include "platform/sdl/chrome/Fonts.h"
#include "platform/sdl/chrome/FrameComposer.h"
#include "platform/sdl/chrome/SurfaceTextures.h"

class TApplication;
class TSessionRecorder;
class HelpViewer;
class HelpWindow;
class TDXDraw;
struct TFont;
struct SDL_Window;

class Chrome {
public:
    using PixelBox = ChromeFrame::PixelBox;
    using SurfaceLayout = SurfaceTextures::Layout;

    // Takes the fonts as built for a density of 1.
    Chrome(SDL_Window* window, void* glContext, BuiltFonts fonts);
    ~Chrome();

    // The help window shows this viewer's topic while it is open.
    void AttachHelp(HelpViewer& viewer) { painter_.AttachHelp(viewer); }
    HelpWindow* Help() const { return painter_.Help(); }
    // The frame just built holds a popup that ImGui shows only from its second frame.
    bool WantsAnotherFrame() const { return painter_.WantsAnotherFrame(); }
    // Milliseconds from `now` until a control's tooltip is due to show in a frame not yet built
    // (0: the next frame shows it), or -1 when none is waiting.
    int HintDueIn(std::uint32_t now) const { return painter_.HintDueIn(now); }

    // Builds one frame of the whole window and renders it (without the swap), unless it would look
    // exactly like the frame rendered last: returns whether it rendered.
    bool Render(TApplication& app, int width, int height);
    // The next frame renders even if nothing changed (the window's contents were lost).
    void Invalidate() { composer_.Invalidate(); }
    // Whether frames are presented by copying from the back buffer, which then keeps each of
    // them, or by a swap, which loses it. While it keeps them a frame redraws only the windows
    // that changed.
    void KeepBackBuffer(bool keep) { composer_.KeepBackBuffer(keep); }
    // Whether the drawing components' surfaces may reach the window another way than GL: then a
    // frame in which each is the top of what shows where it shows (LoneSurfaces) leaves them to
    // that way.
    void SurfacesElsewhere(bool elsewhere) { surfaces_elsewhere_ = elsewhere; }
    // How many surfaces the last frame built left to the other way (none when GL drew them),
    // with where each lands.
    std::size_t LoneSurfaces(const ChromeFrame::SurfaceShow*& shows,
                             const PlacedSurface*& at) const;
    // Where the last frame rendered drew, in framebuffer pixels from the top left.
    const PixelBox& DrawnBox() const { return frame_.Limit; }
    // Shows every logical pixel as `scale` x `scale` pixels of the window (SDL's window units;
    // a high-density display multiplies further on its own).
    void SetScale(int scale) { painter_.SetScale(scale); }
    int Scale() const { return painter_.Scale(); }
    // Builds one frame without drawing it: ImGui takes in the mouse (a press, a release, the
    // clicks they make) at a small part of a drawn frame's cost.
    void TakeInput(TApplication& app);
    // Whether ImGui has yet to see a mouse button's latest state (a press and release that came
    // together): one more frame takes it in.
    bool MouseSettling() const { return painter_.MouseSettling(); }
    // Height of the menu bar as drawn, in logical pixels.
    int MenuHeight() const { return painter_.MenuHeight(); }
    // Where what the mouse does with the menus is written down (--record).
    void Record(TSessionRecorder* recorder) { painter_.Record(recorder); }
    // The size of a text in a font, wrapped at `wrapWidth` pixels when that is above 0.
    void MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                     float& height) {
        fonts_.Measure(font, text, wrapWidth, width, height);
    }

    // A drawing component's surface was flipped or re-made: it goes up before the next frame.
    void MarkStale(const TDXDraw& draw) { textures_.MarkStale(draw); }
    // Whether a drawing component's surface has gone up at least once.
    bool Shown(const TDXDraw& draw) const { return textures_.Find(draw) != nullptr; }

private:
    // The presentation benchmark (platform/sdl/bench) reads how the surfaces went up.
    friend class PresentProbe;

    // ImGui's context for the window, sharing the fonts' atlas, with its SDL backend.
    struct Context {
        Context(SDL_Window* window, void* glContext, FontSet& fonts);
        ~Context();
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;
    };

    SDL_Window* window_;
    FontSet fonts_; // outlives the context, which shares its atlas
    Context context_;
    SurfaceTextures textures_;
    FrameComposer composer_;
    ChromePainter painter_;
    ChromeFrame frame_;
    bool surfaces_elsewhere_ = false;
    bool lone_surface_ = false; // the last frame left its surfaces to the other way
    std::array<PlacedSurface, std::tuple_size_v<decltype(ChromeFrame::Shows)>> lone_at_{};
};
