#include "platform/sdl/window/SdlWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>

#include "platform/dx/DXDraw.h"
#include "platform/sdl/chrome/Chrome.h"
#include "platform/sdl/window/Placement.h"
#include "platform/sdl/window/PresentWay.h"
#include "platform/sdl/window/Scale.h"
#include "platform/sdl/window/SdlDisplay.h"
#include "platform/sdl/window/SubBuffer.h"
#include "platform/sdl/window/SurfacePresenter.h"
#include "platform/sdl/window/WindowIcon.h"
#include "platform/sdl/window/WindowManager.h"
#include "platform/sdl/window/WindowSize.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/SessionRecorder.h"

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    chrome_.reset();
    if (gl_.Context) SDL_GL_DeleteContext(gl_.Context);
    if (gl_.Window) SDL_DestroyWindow(gl_.Window);
}

bool SdlWindow::Open(std::future<BuiltFonts>& fonts, const TProduct& product, std::string& error) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Made at the size of the work area, which the maximised main window takes: where no window
    // manager resizes it, GL sizes its buffers right from the first frame.
    const SDL_Rect usable = UsableBounds();
    icon_ = product.IconPng;
    gl_.Window = SDL_CreateWindow(product.Title.c_str(), usable.x, usable.y, usable.w, usable.h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                                      SDL_WINDOW_ALLOW_HIGHDPI);
    if (gl_.Window) gl_.Context = SDL_GL_CreateContext(gl_.Window);
    if (!gl_.Window || !gl_.Context) {
        error = std::string("The game window cannot be drawn: no OpenGL 3 display is "
                            "available (") +
                SDL_GetError() + ").";
        return false;
    }
    SDL_GL_MakeCurrent(gl_.Window, gl_.Context);
    SDL_GL_SetSwapInterval(1); // refused on some displays; the frame timer then paces alone
    const char* setting =
        product.ScaleVariable.empty() ? nullptr : std::getenv(product.ScaleVariable.c_str());
    if (const std::string notice = IgnoredScaleNotice(product.Name, product.ScaleVariable, setting);
        !notice.empty())
        std::cerr << notice << '\n';
    gl_.Scale = ChooseScale(usable.w, usable.h, setting);
    if (WindowManagerMaximises(gl_.Window)) {
        Frame& f = maximised_frame_;
        if (!RequestFrameExtents(gl_.Window, true, f.Left, f.Right, f.Top, f.Bottom)) f = {};
    }
    LimitWindowSize(gl_.Window, gl_.Scale);
    gl_.BackBufferFromServer = BackBufferSizedFromServer();
    chrome_ = std::make_unique<Chrome>(gl_.Window, gl_.Context, fonts.get());
    sub_buffer_ = std::make_unique<SubBufferPresenter>(gl_.Window);
    surface_ = std::make_unique<SurfacePresenter>(gl_.Window);
    if (!product.PresentVariable.empty())
        present_setting_ = std::getenv(product.PresentVariable.c_str());
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
        renderer_ = name;
    GuardPresentErrors(gl_.Window);
    chrome_->SetScale(gl_.Scale);
    return true;
}

// The game sees the desktop in logical pixels: the work area divided by the scale factor.
TRect SdlWindow::DesktopUsableRect() const {
    const SDL_Rect usable = UsableBounds();
    const int s = gl_.Scale;
    // A maximised main window's client area is the work area less the frame the window manager
    // draws round it (its title bar, as a rule); its outer size adds the designed non-client
    // metrics to that, so that the game lays itself out for the area it really gets.
    const Frame& f = maximised_frame_;
    const int w = usable.w - f.Left - f.Right, h = usable.h - f.Top - f.Bottom;
    return Bounds(usable.x / s, usable.y / s, w / s + TForm::kFrameWidth,
                  h / s - chrome_->MenuHeight() + TForm::kCaptionHeight + TForm::kMenuHeight);
}

void SdlWindow::Show(TForm& form) {
    main_.Form = &form;
    if (!form.Icon.Empty()) SetWindowIcon(gl_.Window, icon_, form.Icon);
    SDL_SetWindowTitle(gl_.Window, form.Caption.c_str());
    if (!main_.Shown && form.WindowState == TWindowState::wsMaximized)
        PlaceMaximised(gl_.Window, gl_.Scale,
                       form.DesignedBounds.Empty()
                           ? Bounds(form.Left, form.Top, form.OuterWidth(), form.OuterHeight())
                           : form.DesignedBounds);
    const bool first = !main_.Shown;
    main_.Shown = true;
    SDL_ShowWindow(gl_.Window);
    SDL_RaiseWindow(gl_.Window);
    // The window is painted as soon as it is on the screen, menu bar and panel included; the
    // play area follows with its first frame, a few hundredths of a second later.
    if (first) Render();
}

// In logical pixels, the client area below the menu bar.
void SdlWindow::SyncMainFormSize() {
    if (!main_.Form) return;
    int w = 0, h = 0;
    ClampToMaximum(gl_.Window, w, h);
    w /= gl_.Scale, h /= gl_.Scale;
    const int clientH = std::max(h - chrome_->MenuHeight(), 1);
    if (w == main_.Form->Width() && clientH == main_.Form->Height()) return;
    if (Recorder)
        Recorder->Restore(w + TForm::kFrameWidth, clientH + main_.Form->NonClientHeight());
    main_.Form->SetBounds(main_.Form->Left, main_.Form->Top, w, clientH);
}

void SdlWindow::Present(TDXDraw& draw) {
    // The play area presents the whole window; the score display shows with the next frame.
    chrome_->MarkStale(draw);
    if (main_.Form && draw.Parent == main_.Form) Render();
}

void SdlWindow::Render() {
    if (!Application) return;
    if (main_.Form) {
        const std::string& caption = main_.Form->Caption;
        if (caption != SDL_GetWindowTitle(gl_.Window))
            SDL_SetWindowTitle(gl_.Window, caption.c_str());
    }
    int w = 0, h = 0;
    // A resize made a moment ago, not yet heard of, is clamped before anything draws at its size.
    int serverW = 0, serverH = 0;
    ClampForDrawing(gl_.Window, gl_.BackBufferFromServer, serverW, serverH);
    SDL_GL_GetDrawableSize(gl_.Window, &w, &h);
    // A software GL sizes its back buffer to the window only after a swap: frames copied from it
    // since then keep its old size, whatever the window's. The first frame at a new size (or
    // after a frame failed to reach the window) first swaps the buffer it has, which holds the
    // frame on the screen and so shows nothing new, to have it sized afresh; then it is drawn and
    // presented whole by a swap, as a copy from the back buffer would not be the whole window.
    const bool failed = TakePresentError();
    const bool resized =
        w != drawn_.W || h != drawn_.H || serverW != drawn_.ServerW || serverH != drawn_.ServerH;
    if (resized || failed) {
        if (drawn_.W >= 0) { // not before the first frame: none is kept
            SDL_GL_SwapWindow(gl_.Window);
            // The back buffer is sized afresh from the window as it is now.
            ClampForDrawing(gl_.Window, gl_.BackBufferFromServer, serverW, serverH);
            SDL_GL_GetDrawableSize(gl_.Window, &w, &h);
        }
        chrome_->Invalidate();
        drawn_ = {w, h, serverW, serverH};
    }
    // While the game does not tick (paused, a menu, a dialog) frames are copied to the window
    // from the back buffer, which keeps them: one in which a dialog's animation moved redraws and
    // sends only that dialog. A swap, which loses the back buffer, presents the play.
    // Where the play goes by the window's surface, GL keeps its back buffer while the game ticks
    // too, and draws and copies only the chrome that changed.
    const bool bySurface = !resized && !failed && PresentsBySurface(w, h);
    const bool copy =
        sub_buffer_->Available() && (bySurface || !Application->Ticking()) && !resized && !failed;
    chrome_->KeepBackBuffer(copy);
    chrome_->SurfacesElsewhere(bySurface);
    // A popup that ImGui shows only from its second frame gets that frame now, drawn or not.
    bool rendered = chrome_->Render(*Application, w, h);
    Chrome::PixelBox box = chrome_->DrawnBox();
    if (chrome_->WantsAnotherFrame() && chrome_->Render(*Application, w, h)) {
        const Chrome::PixelBox& more = chrome_->DrawnBox();
        if (rendered)
            box = {std::min(box.X0, more.X0), std::min(box.Y0, more.Y0), std::max(box.X1, more.X1),
                   std::max(box.Y1, more.Y1)};
        else
            box = more;
        rendered = true;
    }
    // GL drew nothing in the rows the surfaces left to the window's surface fill from side to
    // side: only the parts above and below them are copied.
    const ChromeFrame::SurfaceShow* shows = nullptr;
    const PlacedSurface* at = nullptr;
    const std::size_t lone = bySurface ? chrome_->LoneSurfaces(shows, at) : 0;
    if (rendered && copy) {
        std::array<Chrome::PixelBox, 2> parts{};
        const std::size_t count = SplitAround(box, LargestShown(at, lone), parts);
        for (std::size_t i = 0; i < count; ++i)
            sub_buffer_->Present(parts[i].X0, h - parts[i].Y1, parts[i].X1 - parts[i].X0,
                                 parts[i].Y1 - parts[i].Y0);
    } else if (rendered) {
        SDL_GL_SwapWindow(gl_.Window);
    }
    // The surfaces last, over what GL copied (the same pixels where they meet).
    if (lone == 0 && rendered) surface_->Forget();
    for (std::size_t i = 0; i < lone; ++i)
        surface_->Draw(i, shows[i].Pixels, shows[i].Width, shows[i].Height, at[i]);
    if (lone > 0) surface_->Send();
}

bool SdlWindow::PresentsBySurface(int width, int height) const {
    return sub_buffer_->Available() &&
           ChoosePresentWay(present_setting_, renderer_.c_str(), width, height) ==
               PresentWay::kSurface &&
           surface_->Ready(width, height);
}
