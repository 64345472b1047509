// Presenting one frame of a 1272 x 480 play area on the real backend (surface upload and the
// window drawn, without the swap), beside a memcpy of the same bytes. Needs a display.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <vector>

#include "app/GarvikUnit.h"
#include "app/Program.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void BM_PresentFrame(benchmark::State& state) {
    SdlPlatform platform;
    std::string error;
    if (!platform.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SetPlatform(&platform);
    TApplication app;
    Application = &app;
    StartUp(app);
    Form1->Show();
    Form1->DXTimer1Timer(1); // a real frame on the surface
    for (auto _ : state)
        platform.DrawFrame(Form1->DXDraw1, false);
    state.SetBytesProcessed(state.iterations() *
                            std::int64_t(Form1->DXDraw1.Surface.Pixels().size_bytes()));
    state.counters["width"] = Form1->DXDraw1.Surface.Width();
    state.counters["height"] = Form1->DXDraw1.Surface.Height();
    Application = nullptr;
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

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
