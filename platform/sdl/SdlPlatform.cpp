#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <future>
#include <iostream>

#include "platform/core/Exception.h"
#include "platform/dx/DXDraw.h"
#include "platform/sdl/chrome/Chrome.h"
#include "platform/sdl/events/SdlMessages.h"
#include "platform/sdl/window/SdlDisplay.h"
#include "platform/sdl/window/SubBuffer.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/SessionRecorder.h"

SdlPlatform::SdlPlatform(TProduct product) : product_(std::move(product)) {}
SdlPlatform::~SdlPlatform() {
    IgnoreSignalsWhileEnding();
}

bool SdlPlatform::Open(std::string& error) {
    if (!ChooseDisplay(product_.WindowClass, error)) return false;
    GuardXErrors();
    // The fonts are rasterised on another core while the display and GL open on this one.
#ifdef __EMSCRIPTEN__
    constexpr auto kFontsLaunch = std::launch::deferred; // the page has one thread
#else
    constexpr auto kFontsLaunch = std::launch::async;
#endif
    std::future<BuiltFonts> fonts = std::async(kFontsLaunch, BuildFonts, 1.f);
    if (!StartVideo(error) || !window_.Open(fonts, product_, error)) return false;
    HangUpAsTerminate();
    Chrome& chrome = window_.Painter();
    chrome.AttachHelp(help_,
                      [this](TApplication& app) { events_.SetActive(app, events_.Focused()); });
    messages_ = std::make_unique<SdlMessages>(chrome);
    OpenPads();
    return true;
}

void SdlPlatform::Record(TSessionRecorder* recorder) {
    events_.Record(recorder);
    window_.Recorder = recorder;
    SdlDevices::Recorder = recorder;
    if (window_.IsOpen()) window_.Painter().Record(recorder);
    if (messages_) messages_->Recorder = recorder;
}

void SdlPlatform::ShowMessageBox(const std::string& title, const std::string& text, int textWidth,
                                 int textHeight) {
    if (messages_) messages_->Show(title, text, textWidth, textHeight);
}

void SdlPlatform::WaitMessage(TApplication& app, int timeoutMs) {
    if (!messages_) {
        // No window (not opened, or it failed to open): no event can come, so the wait is the
        // timeout alone, and one without end returns at once instead of never.
        if (timeoutMs > 0) SDL_Delay(Uint32(timeoutMs));
        return;
    }
    messages_->ReleaseClosed(app);
    events_.Wait(app, timeoutMs);
}

TRect SdlPlatform::DesktopUsableRect() {
    return window_.DesktopUsableRect();
}

void SdlPlatform::ShowForm(TForm& form) {
    // The other forms are drawn inside the main window by the chrome, from their Visible.
    if (Application && &form == Application->MainForm) window_.Show(form);
}

void SdlPlatform::HideForm(TForm&) {}

void SdlPlatform::PrepareDraw(TDXDraw& draw) {
    if (!window_.IsOpen()) throw Exception(draw.Name + " cannot be initialized: no display");
    // A new surface starts cleared, and shows so. One re-made at another size (the window
    // resized) is cleared too, but the window keeps showing the last picture presented, at its
    // own size, until the game presents again: a game standing still keeps its picture.
    Chrome& chrome = window_.Painter();
    if (!chrome.Shown(draw)) chrome.MarkStale(draw);
}

void SdlPlatform::Present(TDXDraw& draw) {
    window_.Present(draw);
}

void SdlPlatform::GetKeyboardState(std::uint8_t table[256]) {
    events_.KeyboardState(table);
}

bool SdlPlatform::IsForeground(const TForm& form) {
    // The window with the keyboard is the foreground one: a dialog or the help window in front
    // takes it.
    return events_.Focused() && !help_.IsOpen() && Application &&
           Application->Windows.Focus() == &form;
}

bool SdlPlatform::InMenuLoop() {
    return messages_ && messages_->AnyShown();
}

void SdlPlatform::SetCursorPos(int x, int y) {
    const TForm* main = Application ? Application->MainForm : nullptr;
    if (!window_.IsOpen() || !main) return;
    // Into the client area past the designed frame, caption and menu bar, then to where the
    // client area lies in SDL's window (below the drawn menu bar).
    const int s = window_.Scale();
    const int wx = x - TForm::kFrameWidth / 2 + main->ClientOrigin.X;
    const int wy = y - (main->NonClientHeight() - TForm::kFrameWidth / 2) + main->ClientOrigin.Y;
    SDL_WarpMouseInWindow(window_.Handle(), wx * s, wy * s);
}

void SdlPlatform::HelpCommand(const std::string& file, int command, int data) {
    if (!help_.Command(file, command, data)) {
        if (messages_)
            messages_->Show("Help", help_.Message());
        else
            ShowErrorBox("Help", help_.Message()); // no window to show a box in
        return;
    }
    // The help window takes the keyboard: the main window is no longer active and the game
    // stands still until it closes.
    events_.ReleaseKeys();
    if (Application) events_.SetActive(*Application, false);
}

void SdlPlatform::ShowErrorBox(const std::string& title, const std::string& message) {
    std::cerr << title << ": " << message << '\n';
    if (messages_ && Application)
        messages_->Show(title, message);
    else
        ShowPlainErrorBox(title, message, window_.Handle()); // else the line above is all
}
