#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui_impl_sdl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <signal.h>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/DXDraw.h"
#include "platform/Embedded.h"
#include "platform/Exception.h"
#include "platform/MessageForm.h"
#include "platform/SessionRecorder.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/Chrome.h"
#include "platform/sdl/HelpWindow.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Pads.h"
#include "platform/sdl/Scale.h"
#include "platform/sdl/SubBuffer.h"
#include "platform/sdl/WindowManager.h"
#include "platform/sdl/WindowSize.h"

std::unique_ptr<IAudioDevice> OpenSdlAudio();

namespace {
SDL_Rect UsableBounds() {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    return usable;
}
} // namespace
extern const EmbeddedResource kEmbeddedWindowIcon[];
extern const std::size_t kEmbeddedWindowIconCount;

namespace {

// SDL turns SIGTERM and SIGINT into a quit request; a hang-up (the terminal gone) takes the same
// orderly way. A hang-up that was ignored when the game started (nohup) stays ignored.
void HangUp(int) {
    std::raise(SIGTERM);
}
void HangUpAsTerminate() {
    struct sigaction old = {};
    sigaction(SIGHUP, nullptr, &old);
    if (old.sa_handler == SIG_IGN) return;
    struct sigaction act = {};
    act.sa_handler = HangUp;
    sigemptyset(&act.sa_mask);
    sigaction(SIGHUP, &act, nullptr);
}

} // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    messages_.clear();
    audio_.reset();
    chrome_.reset();
    pads_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

namespace {

bool EnvSet(const char* name) {
    const char* value = SDL_getenv(name);
    return value && *value;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(SDL_tolower(c));
    return text;
}

// Whether the player named this video driver in SDL_VIDEODRIVER (one name or a comma list).
bool DriverAskedFor(const char* driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !driver) return false;
    return Lower(std::string(",") + asked + ",").find(Lower(std::string(",") + driver + ",")) !=
           std::string::npos;
}

// Drivers on which a window exists but nobody can see it.
bool ShowsNothing(const char* driver) {
    for (const char* invisible : {"offscreen", "dummy", "evdev"})
        if (driver && SDL_strcasecmp(driver, invisible) == 0) return true;
    return false;
}

// Chooses the video driver, or says in one line why there is no display to show the game on.
bool PickDisplay(std::string& error) {
    if (EnvSet("SDL_VIDEODRIVER")) return true; // the player's choice, whatever it shows
    if (EnvSet("WAYLAND_DISPLAY")) return true; // SDL's own order between Wayland and X
    if (EnvSet("DISPLAY")) {
        // Only X is there: a display that cannot be opened must not fall through to a driver
        // that shows nothing.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    error = "no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

} // namespace

bool SdlPlatform::Open(std::string& error) {
    // Task switchers and the desktop file find the window by this class, whatever the program
    // file is called; a class the player set in the environment wins.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "vantorel", 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", "vantorel", 0);
    if (!PickDisplay(error)) return false;
    // The fonts are rasterised on another core while the display and GL open on this one.
    std::future<BuiltFonts> fonts = std::async(std::launch::async, BuildFonts, 1.f);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to show the game on: ") + SDL_GetError();
        if (const char* display = SDL_getenv("DISPLAY"); display && *display)
            error += std::string(" (DISPLAY=") + display + " cannot be opened)";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !DriverAskedFor(driver)) {
        error = std::string("no display to show the game on: only SDL's ") + driver +
                " driver opened, which shows nothing (SDL_VIDEODRIVER=" + driver +
                " runs the game unseen)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (SDL_strcasecmp(driver, "dummy") == 0) {
        // SDL's dummy driver has no GL at all; its offscreen driver shows just as little and
        // has GL where the system's GL can draw without a display.
        SDL_VideoQuit();
        if (SDL_VideoInit("offscreen") != 0) {
            error = std::string("SDL_VIDEODRIVER=dummy cannot run the game unseen: SDL's "
                                "offscreen driver, which it runs on, does not open (") +
                    SDL_GetError() + ")";
            return false;
        }
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // Made at the size of the work area, which the maximised main window takes: where no window
    // manager resizes it, GL sizes its buffers right from the first frame.
    const SDL_Rect usable = UsableBounds();
    window_ = SDL_CreateWindow(
        "Vantorel", usable.x, usable.y, usable.w, usable.h,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) gl_ = SDL_GL_CreateContext(window_);
    if (!window_ || !gl_) {
        error = std::string("The game window cannot be drawn: no OpenGL 3 display is "
                            "available (") +
                SDL_GetError() + ").";
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    SDL_GL_SetSwapInterval(1); // refused on some displays; the frame timer then paces alone
    const char* setting = std::getenv("VANTOREL_SCALE");
    if (const std::string notice = IgnoredScaleNotice(setting); !notice.empty())
        std::cerr << notice << '\n';
    scale_ = ChooseScale(usable.w, usable.h, setting);
    LimitWindowSize(window_, scale_);
    HangUpAsTerminate();
    chrome_ = std::make_unique<Chrome>(window_, gl_, fonts.get());
    sub_buffer_ = std::make_unique<SubBufferPresenter>(window_);
    GuardPresentErrors(window_);
    chrome_->SetScale(scale_);
    chrome_->AttachHelp(help_);
    chrome_->Help()->OnClosed = [this](TApplication& app) { SetActive(app, focused_); };
    // A joystick and a sound device are luxuries: without them the game runs as before.
    pads_ = std::make_unique<SdlPads>();
    return true;
}

void SdlPlatform::Record(TSessionRecorder* recorder) {
    recorder_ = recorder;
    input_.Recorder = recorder;
    if (chrome_) chrome_->Recorder = recorder;
}

void SdlPlatform::SetActive(TApplication& app, bool active) {
    if (recorder_ && active != app.Active()) recorder_->Active(active);
    app.SetActive(active);
}

// The game sees the desktop in logical pixels: the work area divided by the scale factor.
TRect SdlPlatform::DesktopUsableRect() {
    const SDL_Rect usable = UsableBounds();
    const int s = scale_;
    // A maximised main window's client area is the work area; its outer size adds the designed
    // non-client metrics to that.
    return Bounds(usable.x / s, usable.y / s, usable.w / s + TForm::kFrameWidth,
                  usable.h / s - chrome_->MenuHeight() + TForm::kCaptionHeight +
                      TForm::kMenuHeight);
}

void SdlPlatform::ShowForm(TForm& form) {
    if (!Application || &form != Application->MainForm) return;
    main_form_ = &form;
    if (!form.Icon.Empty()) SetWindowIcon(form.Icon);
    SDL_SetWindowTitle(window_, form.Caption.c_str());
    if (!window_shown_ && form.WindowState == TWindowState::wsMaximized) PlaceMaximised();
    const bool first = !window_shown_;
    window_shown_ = true;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    // The window is painted as soon as it is on the screen, menu bar and panel included; the
    // play area follows with its first frame, a few hundredths of a second later.
    if (first) RenderFrame();
}

// The first showing of a maximised main window. A window manager that maximises gets the
// restored bounds (standing on the bottom edge of the work area) and the request, and its resize
// reaches the form as any other; with none, the window takes the work area itself, at once.
void SdlPlatform::PlaceMaximised() {
    const SDL_Rect usable = UsableBounds();
    const int s = scale_; // the designed bounds are logical pixels
    if (WindowManagerMaximises(window_)) {
        // Restored, the whole window, its frame too, lies in the work area with its lower edge on
        // the work area's: the manager is asked what frame it will draw around the window before
        // the window is maximised, as the restored frame may differ from the maximised one.
        int left = 0, right = 0, top = 0, bottom = 0;
        RequestFrameExtents(window_, left, right, top, bottom);
        const int w = std::min((800 - TForm::kFrameWidth) * s, usable.w - left - right);
        const int h = std::min((487 - TForm::kCaptionHeight) * s, usable.h - top - bottom);
        SDL_SetWindowSize(window_, w, h);
        const int outerX = std::max(
            usable.x, std::min(usable.x + 162 * s, usable.x + usable.w - (left + w + right)));
        const int outerY = std::max(usable.y, usable.y + usable.h - (top + h + bottom));
        // Before it is shown the manager places the frame's corner where the window asks to be;
        // SDL moves it by the frame it already knows of, which it is given back here.
        int knownTop = 0, knownLeft = 0;
        SDL_GetWindowBordersSize(window_, &knownTop, &knownLeft, nullptr, nullptr);
        SDL_SetWindowPosition(window_, outerX + knownLeft, outerY + knownTop);
        SDL_MaximizeWindow(window_);
    } else {
        SDL_SetWindowPosition(window_, usable.x, usable.y);
        SDL_SetWindowSize(window_, usable.w, usable.h);
    }
}

// A task switcher shows the window's icon far larger than the form's 32 px icon: the window
// gets the application icon's 128 px rendering when the program carries one.
void SdlPlatform::SetWindowIcon(const TPicture& formIcon) {
    const auto png = FindEmbedded(kEmbeddedWindowIcon, kEmbeddedWindowIconCount, "WindowIcon");
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = png.empty()
                        ? nullptr
                        : stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
    SDL_Surface* icon = nullptr;
    if (rgba) {
        icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    } else {
        icon = SDL_CreateRGBSurfaceFrom(const_cast<std::uint32_t*>(formIcon.Pixels().data()),
                                        formIcon.Width(), formIcon.Height(), 32,
                                        formIcon.Width() * 4, 0xFF0000, 0xFF00, 0xFF, 0);
        if (icon) SDL_SetColorKey(icon, SDL_TRUE, 0xFF00FF); // the form's icon is on magenta
    }
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(rgba);
}

void SdlPlatform::HideForm(TForm&) {}

void SdlPlatform::PrepareDraw(TDXDraw& draw) {
    if (!gl_) throw Exception(draw.Name + " cannot be initialized: no display");
    chrome_->MarkStale(draw); // a new surface starts cleared, and shows so
}

void SdlPlatform::Present(TDXDraw& draw) {
    // The play area presents the whole window; the score display shows with the next frame.
    chrome_->MarkStale(draw);
    if (main_form_ && draw.Parent == main_form_) RenderFrame();
}

void SdlPlatform::DrawFrame(TDXDraw& draw, bool swap) {
    chrome_->MarkStale(draw);
    if (swap) {
        RenderFrame();
        return;
    }
    chrome_->KeepBackBuffer(false);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    chrome_->Render(*Application, w, h);
    glFinish();
}

void SdlPlatform::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlPlatform::FinishDrawing() {
    glFinish();
}

void SdlPlatform::UploadTimes(double& bgraBytes, double& rgbaBytes) const {
    bgraBytes = chrome_->Layout().BgraBytesMicros;
    rgbaBytes = chrome_->Layout().RgbaBytesMicros;
}

void SdlPlatform::RenderFrame() {
    if (!Application) return;
    if (main_form_) {
        const std::string& caption = main_form_->Caption;
        if (caption != SDL_GetWindowTitle(window_)) SDL_SetWindowTitle(window_, caption.c_str());
    }
    int w = 0, h = 0;
    // A resize made a moment ago, not yet heard of, is clamped before anything draws at its size.
    int serverW = 0, serverH = 0;
    ClampToMaximum(window_, serverW, serverH);
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // A software GL sizes its back buffer to the window only after a swap: frames copied from it
    // since then keep its old size, whatever the window's. The first frame at a new size (or
    // after a frame failed to reach the window) first swaps the buffer it has, which holds the
    // frame on the screen and so shows nothing new, to have it sized afresh; then it is drawn and
    // presented whole by a swap, as a copy from the back buffer would not be the whole window.
    const bool failed = TakePresentError();
    const bool resized =
        w != drawn_w_ || h != drawn_h_ || serverW != drawn_server_w_ || serverH != drawn_server_h_;
    if (resized || failed) {
        if (drawn_w_ >= 0) SDL_GL_SwapWindow(window_); // not before the first frame: none is kept
        chrome_->Invalidate();
        drawn_w_ = w, drawn_h_ = h, drawn_server_w_ = serverW, drawn_server_h_ = serverH;
    }
    // While the game does not tick (paused, a menu, a dialog) frames are copied to the window
    // from the back buffer, which keeps them: one in which a dialog's animation moved redraws and
    // sends only that dialog. A swap, which loses the back buffer, presents the play.
    const bool copy = sub_buffer_->Available() && !Application->Ticking() && !resized && !failed;
    chrome_->KeepBackBuffer(copy);
    // A popup that ImGui shows only from its second frame gets that frame now, drawn or not.
    bool rendered = chrome_->Render(*Application, w, h);
    Chrome::PixelBox box = chrome_->DrawnBox();
    if (chrome_->WantsAnotherFrame() && chrome_->Render(*Application, w, h)) {
        const Chrome::PixelBox& more = chrome_->DrawnBox();
        if (rendered)
            box = {std::min(box.X0, more.X0), std::min(box.Y0, more.Y0),
                   std::max(box.X1, more.X1), std::max(box.Y1, more.Y1)};
        else
            box = more;
        rendered = true;
    }
    if (!rendered) return;
    if (copy)
        sub_buffer_->Present(box.X0, h - box.Y1, box.X1 - box.X0, box.Y1 - box.Y0);
    else
        SDL_GL_SwapWindow(window_);
}

void SdlPlatform::WaitMessage(TApplication& app, int timeoutMs) {
    ReleaseClosedMessages(app);
    // While the game runs its ticks present the window. Otherwise the window is drawn on every
    // wake-up, for whatever the last events, messages or window timers changed, and once more a
    // little after the last mouse event so that hover effects and tooltips settle.
    const std::uint32_t now = SDL_GetTicks();
    if (!app.Ticking() && timeoutMs != 0) {
        const bool menu = app.InMenuLoop();
        // The frame posted a click, or a menu closed: the loop decides again before sleeping.
        auto changed = [&] { return app.HasMessages() || menu != app.InMenuLoop(); };
        // A quick click brings its press and release together, and ImGui takes in one of them
        // per frame: frames built without drawing take both in at once, so that the click is
        // answered now and not at the next event.
        if (mouse_pressed_) {
            mouse_pressed_ = false;
            chrome_->TakeInput(app);
            for (int i = 0; i < 3 && !changed() && chrome_->MouseSettling(); ++i)
                chrome_->TakeInput(app);
            if (changed()) return;
        }
        RenderFrame();
        if (changed()) return;
    }
    if (settle_render_ && now - last_event_ >= 600) {
        settle_render_ = false;
        RenderFrame();
        if (app.HasMessages()) return; // a click that frame finished is dispatched at once
    }
    if (settle_render_) {
        const int settle = int(600 - (now - last_event_));
        timeoutMs = timeoutMs < 0 ? settle : std::min(timeoutMs, settle);
    }
    // A tooltip waiting for the pointer to rest long enough is shown by the frame drawn when it
    // is due: the loop wakes for it then. While the game ticks, its frames show it.
    if (!app.Ticking()) {
        const int hint = chrome_->HintDueIn(SDL_GetTicks());
        if (hint >= 0) timeoutMs = timeoutMs < 0 ? hint : std::min(timeoutMs, hint);
    }
    SDL_Event e;
    const bool got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    if (!got) return;
    do
        HandleEvent(app, e);
    while (SDL_PollEvent(&e));
}

void SdlPlatform::HandleEvent(TApplication& app, const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
    case SDL_QUIT: // also SIGTERM and SIGINT
        if (recorder_) recorder_->Close();
        app.PostMessage([&app] {
            if (app.MainForm)
                app.MainForm->Close();
            else
                app.Terminate();
        });
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        KeyEvent(app, e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        // Characters go to the main window's OnKeyPress when it has the keyboard then.
        if (!help_.IsOpen() && e.text.text[0] > 0 && e.text.text[1] == 0 && e.text.text[0] != ' ') {
            TInputEvent typed;
            typed.What = TInputEvent::Kind::Char;
            typed.Char = e.text.text[0];
            input_.Deliver(app, typed);
        }
        break;
    case SDL_WINDOWEVENT:
        WindowEvent(app, e.window);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        pads_->HandleEvent(e);
        break;
    case SDL_MOUSEBUTTONDOWN:
        mouse_pressed_ = true;
        [[fallthrough]];
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        MouseEvent(app, e);
        [[fallthrough]];
    case SDL_MOUSEWHEEL:
        last_event_ = SDL_GetTicks();
        settle_render_ = true;
        break;
    default:
        break;
    }
}

void SdlPlatform::KeyEvent(TApplication& app, const SDL_KeyboardEvent& key, bool down) {
    const std::uint16_t vk = VirtualKeyFromScancode(key.keysym.scancode);
    if (!vk) return;
    if (help_.IsOpen()) {
        // The help window has the keyboard: nothing is held for the game behind it.
        if (!down) keys_[vk] = 0;
        if (down) chrome_->Help()->KeyDown(app, vk, (key.keysym.mod & KMOD_ALT) != 0);
        return;
    }
    // A key pressed while the help window had the keyboard still belongs to it: its repeats
    // after the window closed must not reach the game (a held Esc would quit).
    if (down && key.repeat && !keys_[vk]) return;
    TInputEvent event;
    event.What = down ? TInputEvent::Kind::KeyDown : TInputEvent::Kind::KeyUp;
    event.Key = vk;
    event.Shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    event.Alt = (key.keysym.mod & KMOD_ALT) != 0;
    event.Repeat = key.repeat != 0;
    input_.Deliver(app, event);
}

// The mouse in logical pixels. The toolkit hit-tests the forms' controls; the menus and the help
// window, which ImGui draws and tracks, keep the clicks it leaves.
void SdlPlatform::MouseEvent(TApplication& app, const SDL_Event& e) {
    TInputEvent event;
    event.What = TInputEvent::Kind::MouseMove;
    if (e.type == SDL_MOUSEMOTION) {
        event.At = {e.motion.x / scale_, e.motion.y / scale_};
    } else {
        if (help_.IsOpen()) return; // the help window is in front of everything
        event.What = e.type == SDL_MOUSEBUTTONDOWN ? TInputEvent::Kind::MouseDown
                                                   : TInputEvent::Kind::MouseUp;
        event.At = {e.button.x / scale_, e.button.y / scale_};
        event.Right = e.button.button == SDL_BUTTON_RIGHT;
        if (e.button.button != SDL_BUTTON_LEFT && !event.Right) return;
    }
    input_.Deliver(app, event);
}

void SdlPlatform::WindowEvent(TApplication& app, const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        SetActive(app, !help_.IsOpen());
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        std::memset(keys_, 0, sizeof keys_); // nothing stays held while we are away
        if (recorder_) recorder_->ReleaseHeldKeys();
        SetActive(app, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        chrome_->Invalidate();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        app.PostMessage([this] { SyncMainFormSize(); });
        break;
    case SDL_WINDOWEVENT_CLOSE:
        if (recorder_) recorder_->Close();
        app.PostMessage([&app] {
            if (app.MainForm) app.MainForm->Close();
        });
        break;
    default:
        break;
    }
}

// The window was maximised, restored or resized: the client area below the menu bar follows, in
// logical pixels.
void SdlPlatform::SyncMainFormSize() {
    if (!main_form_) return;
    int w = 0, h = 0;
    ClampToMaximum(window_, w, h);
    w /= scale_, h /= scale_;
    const int clientH = std::max(h - chrome_->MenuHeight(), 1);
    if (w == main_form_->Width() && clientH == main_form_->Height()) return;
    if (recorder_)
        recorder_->Restore(w + TForm::kFrameWidth, clientH + main_form_->NonClientHeight());
    main_form_->SetBounds(main_form_->Left, main_form_->Top, w, clientH);
}

void SdlPlatform::GetKeyboardState(std::uint8_t table[256]) {
    std::memcpy(table, keys_, sizeof keys_);
}

bool SdlPlatform::IsForeground(const TForm& form) {
    // The window with the keyboard is the foreground one: a dialog or the help window in front
    // takes it.
    return focused_ && !help_.IsOpen() && Application && Application->Windows.Focus() == &form;
}

bool SdlPlatform::JoyGetDevCaps(int id, JoyCaps& caps) {
    return pads_->Caps(id, caps);
}

bool SdlPlatform::JoyGetPosEx(int id, JoyPos& pos) {
    const bool read = pads_->Read(id, pos);
    if (read && recorder_) recorder_->Joystick(pos.X, pos.Y, pos.Buttons);
    return read;
}

IAudioDevice* SdlPlatform::OpenAudio() {
    if (!audio_tried_) {
        audio_tried_ = true;
        audio_ = OpenSdlAudio();
    }
    return audio_.get();
}

void SdlPlatform::SetCursorPos(int x, int y) {
    SDL_WarpMouseGlobal(x * scale_, y * scale_);
}

void SdlPlatform::OpenLink(const std::string& address) {
    SDL_OpenURL(address.c_str());
}

void SdlPlatform::HelpCommand(const std::string& file, int command, int data) {
    if (!help_.Command(file, command, data)) {
        ShowMessage("Help", help_.Message());
        return;
    }
    // The help window takes the keyboard: the main window is no longer active and the game
    // stands still until it closes.
    std::memset(keys_, 0, sizeof keys_);
    if (recorder_) recorder_->ReleaseHeldKeys();
    if (Application) SetActive(*Application, false);
}

void SdlPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    std::cerr << title << ": " << message << '\n';
    if (chrome_ && Application) {
        ShowMessage(title, message);
    } else if (SDL_WasInit(SDL_INIT_VIDEO) && !ShowsNothing(SDL_GetCurrentVideoDriver())) {
        // A message box needs a display that shows it: without one, the line above is all
        // there is.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
    }
}

void SdlPlatform::ShowMessage(const std::string& title, const std::string& text) {
    auto box = std::make_unique<TMessageForm>(title, text);
    float w = 0, h = 0;
    chrome_->MeasureText(box->Text.Font, text, float(TMessageForm::kTextWidth), w, h);
    box->Layout(int(std::ceil(w)), int(std::ceil(h)));
    messages_.push_back(std::move(box));
    messages_.back()->ShowOnTop();
}

void SdlPlatform::ReleaseClosedMessages(const TApplication& app) {
    if (app.HasMessages()) return; // a queued click may still be for a closed box
    std::erase_if(messages_, [](const auto& box) { return !box->Visible; });
}

// A message box runs the window system's own loop, as a pulled-down menu does: idle work waits.
bool SdlPlatform::InMenuLoop() {
    for (const auto& box : messages_)
        if (box->Visible) return true;
    return false;
}

std::uint32_t SdlPlatform::GetTickCount() {
    return SDL_GetTicks();
}

void SdlPlatform::Sleep(int ms) {
    SDL_Delay(Uint32(ms));
}
