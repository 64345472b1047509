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
// parts and ImGui's context, and is the rest of the backend's only way into chrome/: what it only
// passes on is said once, in the part that does it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/ChromePainter.h"
#include "platform/sdl/chrome/FontSet.h"
#include "platform/sdl/chrome/Fonts.h"
#include "platform/sdl/chrome/FrameComposer.h"
#include "platform/sdl/chrome/SurfaceTextures.h"

class TApplication;
class TSessionRecorder;
class HelpViewer;
class TDXDraw;
struct TFont;
struct SDL_Window;

class Chrome {
public:
    using PixelBox = ChromeFrame::PixelBox;

    // Takes the fonts as built for a density of 1 (BuildFonts, in Fonts.h).
    Chrome(SDL_Window* window, void* glContext, BuiltFonts fonts);
    ~Chrome();

    // Builds one frame of the whole window and renders it (without the swap), unless it would look
    // exactly like the frame rendered last: returns whether it rendered.
    bool Render(TApplication& app, int width, int height);
    // Builds one frame without drawing it: ImGui takes in the mouse (a press, a release, the
    // clicks they make) at a small part of a drawn frame's cost.
    void TakeInput(TApplication& app);
    // Where the last frame rendered drew.
    const PixelBox& DrawnBox() const { return frame_.Limit; }
    // Whether the drawing components' surfaces may reach the window another way than GL: then a
    // frame in which each is the top of what shows where it shows (LoneSurfaces) leaves them to
    // that way.
    void SurfacesElsewhere(bool elsewhere) { surfaces_elsewhere_ = elsewhere; }
    // How many surfaces the last frame built left to the other way (none when GL drew them),
    // with where each lands.
    std::size_t LoneSurfaces(const ChromeFrame::SurfaceShow*& shows,
                             const PlacedSurface*& at) const;

    // The help window shows this viewer's topic while it is open; `onClosed` runs after it closed.
    void AttachHelp(HelpViewer& viewer, std::function<void(TApplication&)> onClosed);
    // A key for the open help window (HelpWindow::KeyDown); false when it is closed.
    bool HelpKeyDown(TApplication& app, std::uint16_t vk, bool alt);

    // The painter's (ChromePainter.h).
    bool WantsAnotherFrame() const { return painter_.WantsAnotherFrame(); }
    int HintDueIn(std::uint32_t now) const { return painter_.HintDueIn(now); }
    bool MouseSettling() const { return painter_.MouseSettling(); }
    void SetScale(int scale) { painter_.SetScale(scale); }
    int Scale() const { return painter_.Scale(); }
    int MenuHeight() const { return painter_.MenuHeight(); }
    void Record(TSessionRecorder* recorder) { painter_.Record(recorder); }

    // The composer's (FrameComposer.h).
    void Invalidate() { composer_.Invalidate(); }
    void KeepBackBuffer(bool keep) { composer_.KeepBackBuffer(keep); }

    // The fonts' (FontSet.h).
    void MeasureText(const TFont& font, const std::string& text, float wrapWidth, float& width,
                     float& height) {
        fonts_.Measure(font, text, wrapWidth, width, height);
    }

    // The textures' (SurfaceTextures.h).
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
