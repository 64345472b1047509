// The real window on the scripted clock. The game sees the scripted machine (clock, desktop,
// joystick, sound recorder, help and link records, error boxes), so that a dump reads exactly as
// it does headless; the window, GL, the chrome and the event handling are the real backend's,
// and the script's keys and mouse reach the game as SDL events through it.
#include "replay/WindowReplay.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "app/Product.h"
#include "platform/dx/DXDraw.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/toolkit/Application.h"
#include "replay/Fields.h"
#include "replay/Png.h"
#include "replay/Script.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/sdl/chrome/Chrome.h"
#include "platform/sdl/web/WebPage.h"
#endif

namespace {

class WindowPlatform : public HeadlessPlatform {
public:
    WindowPlatform(SdlPlatform& sdl, bool timedemo) : sdl_(sdl), timedemo_(timedemo) {}

    // The window's own events first (those the script pushed, and the window system's); when
    // none made a message, the script runs on.
    void WaitMessage(TApplication& app, int timeoutMs) override {
        sdl_.HandlePendingEvents(app);
        if (app.HasMessages() || app.Terminated()) return;
        HeadlessPlatform::WaitMessage(app, timeoutMs);
        sdl_.HandlePendingEvents(app);
    }
    void ShowForm(TForm& form) override { sdl_.ShowForm(form); }
    // A recorded session's box is the window's own, drawn and hit-tested as in play.
    void ShowMessageBox(const std::string& title, const std::string& text, int textWidth,
                        int textHeight) override {
        sdl_.ShowMessageBox(title, text, textWidth, textHeight);
    }
    bool InMenuLoop() override { return sdl_.InMenuLoop(); }
    void HideForm(TForm& form) override { sdl_.HideForm(form); }
    void PrepareDraw(TDXDraw& draw) override {
        HeadlessPlatform::PrepareDraw(draw);
        sdl_.PrepareDraw(draw);
    }
    void Present(TDXDraw& draw) override {
        HeadlessPlatform::Present(draw);
#ifdef __EMSCRIPTEN__
        PresentInPage(draw);
#else
        sdl_.Present(draw);
#endif
        // The play area presents once a tick: the time between two is what a frame took.
        if (Application && draw.Parent == Application->MainForm) {
            const auto now = std::chrono::steady_clock::now();
            if (ticks_ > 0)
                frame_ms_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
            last_ = now;
            ++ticks_;
        }
    }
    long long Ticks() const {
        return ticks_;
    }
    std::vector<double>& FrameTimes() {
        return frame_ms_;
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
#ifdef __EMSCRIPTEN__
    // The page shows a frame only when the program hands the browser its turn, and then only the
    // last one drawn. A timedemo draws every frame and waits for each to be shown. A script runs
    // on the scripted clock as fast as it can, handing the browser its turn now and then to keep
    // the page alive: only the frame it shows then is drawn. The frames between are built
    // without drawing, so that the chrome takes in the script's clicks and keys on the same
    // ticks as a window that draws them all.
    void PresentInPage(TDXDraw& draw) {
        constexpr auto kTurnEvery = std::chrono::milliseconds(200);
        const bool mainFrame = Application && draw.Parent == Application->MainForm;
        const auto now = std::chrono::steady_clock::now();
        if (mainFrame && !timedemo_ && now - last_turn_ < kTurnEvery) {
            Chrome& chrome = sdl_.Window().Painter();
            chrome.MarkStale(draw);
            chrome.TakeInput(*Application);
            if (chrome.WantsAnotherFrame()) chrome.TakeInput(*Application);
            return;
        }
        sdl_.Present(draw);
        if (!mainFrame) return;
        WebWait(timedemo_ ? -1 : 0, timedemo_);
        last_turn_ = std::chrono::steady_clock::now();
    }

#endif
    SdlPlatform& sdl_;
    [[maybe_unused]] bool timedemo_; // the page waits for its frames (web only)
    [[maybe_unused]] std::chrono::steady_clock::time_point last_turn_;
    long long ticks_ = 0;
    std::chrono::steady_clock::time_point last_;
    std::vector<double> frame_ms_;
};

// SIGINT or SIGTERM: the run stops at its next line or tick, and no result is printed for the
// part it ran. Installed before SDL starts, which then leaves both signals to it.
volatile std::sig_atomic_t g_stop_signal = 0;

void StopOnSignal(int signal) {
    g_stop_signal = signal;
}

void CatchStopSignals() {
    struct sigaction act = {};
    act.sa_handler = StopOnSignal;
    sigemptyset(&act.sa_mask);
    // No SA_RESTART: a read of the script waiting on its input returns at once.
    sigaction(SIGINT, &act, nullptr);
    sigaction(SIGTERM, &act, nullptr);
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::size_t(p * double(values.size() - 1) + 0.5)];
}

} // namespace

int RunInWindow(std::istream& in, std::ostream& out, std::ostream& err, bool timedemo) {
    CatchStopSignals();
    SdlPlatform sdl(GameProduct());
    std::string error;
    if (!sdl.Open(error)) {
        err << "vantorel-replay: " << error << '\n';
        return 2;
    }
    WindowPlatform platform(sdl, timedemo);
    SetPlatform(&platform);
    platform.FrameTimes().reserve(1 << 16);
    std::ostringstream discarded;
    ReplayScript script(platform, in, timedemo ? discarded : out);
    script.Hands = [&sdl](const TInputEvent& e) { sdl.PushInput(e); };
    script.Interrupted = [] { return int(g_stop_signal); };
    script.WriteWindow = [&sdl](const std::string& file) {
        int w = 0, h = 0;
        std::vector<std::uint32_t> pixels;
        return sdl.ReadWindow(w, h, pixels) && WritePng(file, w, h, pixels);
    };
    const auto start = std::chrono::steady_clock::now();
    const int status = script.Run(err);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SetPlatform(nullptr);
    if (timedemo && status == 0) {
        auto& frames = platform.FrameTimes();
        const double p50 = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99);
        out << "{\"ticks\": " << platform.Ticks() << ", \"seconds\": " << JsonNumber(seconds)
            << ", \"ticks_per_s\": "
            << JsonNumber(seconds > 0 ? double(platform.Ticks()) / seconds : 0)
            << ", \"frame_ms_p50\": " << JsonNumber(p50)
            << ", \"frame_ms_p99\": " << JsonNumber(p99) << "}\n";
        // A result that did not reach its reader (a full disk, a closed pipe) is no result.
        if (!out.flush()) {
            err << "vantorel-replay: cannot write the result to standard output\n";
            return 2;
        }
    }
#ifdef __EMSCRIPTEN__
    // A main that waited in the browser (Asyncify) ends only when told to: the page hears the
    // status from here.
    out.flush();
    err.flush();
    emscripten_force_exit(status);
#endif
    return status;
}
