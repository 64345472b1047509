// The real window on the scripted clock. The game sees the scripted machine (clock, desktop,
// joystick, sound recorder, help and link records, error boxes), so that a dump reads exactly as
// it does headless; the window, GL, the chrome and the event handling are the real backend's,
// and the script's keys and mouse reach the game as SDL events through it.
#include "replay/WindowReplay.h"

#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "replay/Png.h"
#include "replay/Script.h"

namespace {

class WindowPlatform : public HeadlessPlatform {
public:
    explicit WindowPlatform(SdlPlatform& sdl) : sdl_(sdl) {}

    // The window's own events first (those the script pushed, and the window system's); when
    // none made a message, the script runs on.
    void WaitMessage(TApplication& app, int timeoutMs) override {
        sdl_.HandlePendingEvents(app);
        if (app.HasMessages() || app.Terminated()) return;
        HeadlessPlatform::WaitMessage(app, timeoutMs);
        sdl_.HandlePendingEvents(app);
    }
    void ShowForm(TForm& form) override { sdl_.ShowForm(form); }
    void HideForm(TForm& form) override { sdl_.HideForm(form); }
    void PrepareDraw(TDXDraw& draw) override {
        HeadlessPlatform::PrepareDraw(draw);
        sdl_.PrepareDraw(draw);
    }
    void Present(TDXDraw& draw) override {
        HeadlessPlatform::Present(draw);
        sdl_.Present(draw);
    }
    // The script's `hold` and play states, and the keys its physical lines pressed.
    void GetKeyboardState(std::uint8_t table[256]) override {
        std::uint8_t window[256];
        sdl_.GetKeyboardState(window);
        HeadlessPlatform::GetKeyboardState(table);
        for (int i = 0; i < 256; ++i)
            table[i] |= window[i];
    }

private:
    SdlPlatform& sdl_;
};

} // namespace

int RunInWindow(std::istream& in, std::ostream& out, std::ostream& err) {
    SdlPlatform sdl;
    std::string error;
    if (!sdl.Open(error)) {
        err << "vantorel-replay: " << error << '\n';
        return 2;
    }
    WindowPlatform platform(sdl);
    SetPlatform(&platform);
    ReplayScript script(platform, in, out);
    script.Hands = [&sdl](const TInputEvent& e) { sdl.PushInput(e); };
    script.WriteWindow = [&sdl](const std::string& file) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels;
        return sdl.ReadWindow(w, h, pixels) && WritePng(file, w, h, pixels);
    };
    const int status = script.Run(err);
    SetPlatform(nullptr);
    return status;
}
