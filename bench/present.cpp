// Presenting one frame of the 1272 x 480 play area on the real backend (the surface uploaded and
// the window drawn, finished instead of swapped), side by side in the same run with a bare
// window's frame of the same size (clear, upload, one quad, finish): the ratio of the two is the
// cost of the game's chrome. Also the upload layouts as the backend timed them, the C++ heap
// allocations a presented frame makes, and a memcpy of the surface's bytes. Needs a display.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "app/GarvikUnit.h"
#include "app/Product.h"
#include "app/Program.h"
#include "platform/help/HelpFile.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/bench/BareFrame.h"
#include "platform/sdl/bench/PresentProbe.h"
#include "tests/support/CountingNew.h"

// Last: Xlib's macros (None, Bool) would rename the toolkit's words.
#include <X11/Xlib.h>

namespace {

// One connection to the display is held for the whole run. Each benchmark (and each of its
// runs) opens the game and closes it again; a virtual X server started without -noreset resets
// when its last client leaves, and refuses a game that comes while it does.
void HoldDisplay() {
    static Display* const held = XOpenDisplay(nullptr);
    (void)held;
}

// The game as it stands after start-up and one frame of play, on the real backend.
struct Game {
    SdlPlatform platform{GameProduct()};
    PresentProbe probe{platform};
    TApplication app;
    bool ok = false;
    std::string error;

    Game() {
        HoldDisplay();
        if (!platform.Open(error)) return;
        SetPlatform(&platform);
        Application = &app;
        StartUp(app);
        Form1->Show();
        Form1->DXTimer1Timer(1);
        ok = true;
    }
    ~Game() { Application = nullptr; }
    void Present() { probe.DrawFrame(Form1->DXDraw1, false); }
};

// CPU time of the whole process, the GL driver's threads included: on a busy machine the wall
// clock also counts the time others had the cores.
double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}
double WallMicros() {
    return std::chrono::duration<double, std::micro>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void BM_PresentBesideBareFrame(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const TDirectDrawSurface& surface = Form1->DXDraw1.Surface;
    BareFrame bare(surface.Width(), surface.Height());
    int w = 0, h = 0;
    game.probe.DrawableSize(w, h);
    auto bareFrame = [&] {
        bare.Draw(surface.Row(0), w, h, 0, 19);
        game.probe.FinishDrawing();
    };
    for (int i = 0; i < 10; ++i) // warm both up: textures made, shaders compiled
        game.Present(), bareFrame();
    double presentCpu = 0, bareCpu = 0, presentWall = 0, bareWall = 0;
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        // Alternated, so that whatever else the machine does weighs on both alike.
        const double c0 = CpuMicros(), w0 = WallMicros();
        game.Present();
        const double c1 = CpuMicros(), w1 = WallMicros();
        bareFrame();
        const double c2 = CpuMicros(), w2 = WallMicros();
        presentCpu += c1 - c0, presentWall += w1 - w0;
        bareCpu += c2 - c1, bareWall += w2 - w1;
    }
    // Counted before the counters below are made, which allocate.
    const long allocations = g_allocations.load() - allocationsBefore;
    const double n = double(state.iterations());
    state.counters["present_cpu_us"] = presentCpu / n;
    state.counters["bare_cpu_us"] = bareCpu / n;
    state.counters["cpu_ratio"] = presentCpu / bareCpu;
    state.counters["wall_ratio"] = presentWall / bareWall;
    state.counters["allocs_per_present"] = double(allocations) / n;
    double bgraBytes = 0, rgbaBytes = 0;
    game.probe.UploadTimes(bgraBytes, rgbaBytes);
    state.counters["upload_bgra_bytes_us"] = bgraBytes;
    state.counters["upload_rgba_bytes_us"] = rgbaBytes;
}
BENCHMARK(BM_PresentBesideBareFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_PresentFrame(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (auto _ : state)
        game.Present();
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(Form1->DXDraw1.Surface.Pixels().size_bytes()));
    state.counters["width"] = Form1->DXDraw1.Surface.Width();
    state.counters["height"] = Form1->DXDraw1.Surface.Height();
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

// A frame with the help window open on a long topic, read part of the way down: what it costs
// beside a frame of play, and that it allocates nothing once the topic is laid out.
void BM_PresentWithHelpOpen(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    // Found as an installed copy: <build>/share/vantorel beside this program's folder. Without
    // it the help call would show a message box and wait for its OK.
    if (FindHelpFile("GARVIK.HLP").empty()) {
        state.SkipWithError("the help file was not found beside the build");
        return;
    }
    game.platform.HelpCommand("GARVIK.HLP", HELP_CONTEXT, 1);
    for (int i = 0; i < 10; ++i)
        game.Present();
    const long allocationsBefore = g_allocations.load();
    for (auto _ : state)
        game.Present();
    const long allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_present"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_PresentWithHelpOpen)->Unit(benchmark::kMicrosecond);

// A whole frame of play as the frame timer runs it: the tick, the window's size read (with the
// display server held while a software GL takes it for the back buffer), drawing and the swap.
void BM_PlayFrameSwapped(benchmark::State& state) {
    Game game;
    if (!game.ok) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (int i = 0; i < 10; ++i)
        Form1->DXTimer1Timer(1);
    for (auto _ : state)
        Form1->DXTimer1Timer(1);
}
BENCHMARK(BM_PlayFrameSwapped)->Unit(benchmark::kMicrosecond)->MinTime(3);

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(1272 * 480, 0x336699), to(1272 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(from.size() * 4));
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
