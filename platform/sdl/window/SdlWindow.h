// The game's one window: SDL's window and its GL context, the chrome that paints it, and putting
// its frames on the screen (a swap while the game plays, a copy of what changed while it stands
// still).
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Types.h"
#include "platform/sdl/chrome/Chrome.h"
#include "platform/toolkit/Product.h"

class SubBufferPresenter;
class SurfacePresenter;
class TDXDraw;
class TForm;
class TSessionRecorder;
struct SDL_Window;

class SdlWindow {
public:
    // Where the main window's size changes are written down (--record); none by default.
    TSessionRecorder* Recorder = nullptr;

    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Makes the window, hidden, and its GL context, chooses the scale and sets the chrome up with
    // `fonts`; on failure returns false with a plain message. Needs SDL's video started.
    bool Open(std::future<BuiltFonts>& fonts, const TProduct& product, std::string& error);
    bool IsOpen() const { return chrome_ != nullptr; }
    SDL_Window* Handle() const { return gl_.Window; }
    // What paints the window; there is one once the window is open.
    Chrome& Painter() const { return *chrome_; }
    // Screen pixels (SDL's window units) per logical pixel of the game.
    int Scale() const { return gl_.Scale; }

    // The work area in logical pixels, as the outer bounds of a maximised main window.
    TRect DesktopUsableRect() const;
    // The application's main form appears in the window: its title and icon; the first time,
    // placed (maximised, if it is) and painted at once.
    void Show(TForm& form);
    // The window was maximised, restored or resized: the main form's client area follows.
    void SyncMainFormSize();

    // A drawing component's surface changed; the play area presents the whole window with it.
    void Present(TDXDraw& draw);
    // Draws the window for whatever changed and puts it on the screen.
    void Render();
    // Whether frames of width x height reach the screen with the play's surface sent by the CPU.
    bool PresentsBySurface(int width, int height) const;
    // The whole window drawn afresh and read back from GL, then shown (pixels 0x00RRGGBB, top row
    // first): for a script run in the real window (ScriptedInput.cpp).
    bool ReadBack(int& width, int& height, std::vector<std::uint32_t>& pixels);

private:
    struct Gl {
        SDL_Window* Window = nullptr;
        void* Context = nullptr; // the SDL_GLContext
        int Scale = 1;
        bool BackBufferFromServer = false; // the GL sizes its back buffer from the server's word
    };
    struct MainForm {
        TForm* Form = nullptr;
        bool Shown = false;
    };
    // The frame a window manager draws round the maximised window, in screen pixels; none
    // where no manager maximises.
    struct Frame {
        int Left = 0, Right = 0, Top = 0, Bottom = 0;
    };
    // The sizes the last frame was drawn at: SDL's, and the X server's where it can be asked.
    struct DrawnSize {
        int W = -1, H = -1, ServerW = -1, ServerH = -1;
    };

    Gl gl_;
    Frame maximised_frame_;
    std::span<const std::uint8_t> icon_; // the program's icon, as it gave it
    MainForm main_;
    DrawnSize drawn_;
    std::unique_ptr<Chrome> chrome_;
    std::unique_ptr<SubBufferPresenter> sub_buffer_;
    std::unique_ptr<SurfacePresenter> surface_;
    // How frames reach the screen: the program's present variable as set (nullptr: unset), and
    // the GL renderer's name, from which each frame's size chooses (PresentWay.h).
    const char* present_setting_ = nullptr;
    std::string renderer_;
};
