// Per-tick costs of the image lists: name lookup and pattern drawing, against a plain memcpy.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "app/GarvikUnit.h"
#include "app/Program.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/dx/ImageList.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "tests/support/CountingNew.h"

// Counts every allocation of the program, so a benchmark can show that its loop makes none.
namespace {

// The program as it starts: main window shown, both drawing components up, lists built.
struct Game {
    HeadlessPlatform platform;
    std::unique_ptr<TApplication> app;

    Game() {
        platform.Desktop = {0, 0, 1280, 1024};
        platform.OnWait = [](TApplication&, int) {};
        SetPlatform(&platform);
        app = std::make_unique<TApplication>();
        Application = app.get();
        StartUp(*app);
        Form1->Show();
    }
};

Game& TheGame() {
    static Game game; // started once, kept to the end of the program
    return game;
}

TPictureCollection& PlayArea() {
    return Form1->DXImageList2.Items;
}

// Reports allocations per iteration; any at all fails the benchmark.
class AllocationCheck {
public:
    explicit AllocationCheck(benchmark::State& state) : state_(state), start_(g_allocations) {}
    ~AllocationCheck() {
        const long made = g_allocations - start_;
        state_.counters["allocs/iter"] =
            double(made) / double(state_.iterations() ? state_.iterations() : 1);
        if (made) state_.SkipWithError("the loop allocated");
    }

private:
    benchmark::State& state_;
    long start_;
};

void BM_FindImage(benchmark::State& state) {
    TheGame();
    static const char* const names[] = {"Jet",        "Amunicja", "Amunicja2", "Rocket",
                                        "UFO",        "Mirage",   "ship",      "Baza",
                                        "Helikopter", "EnemyJet", "Explosion", "Explosion2"};
    const TPictureCollection& list = PlayArea();
    std::size_t i = 0;
    AllocationCheck check(state);
    for (auto _ : state) {
        TPictureCollectionItem& item = list.FindImage(names[i]);
        benchmark::DoNotOptimize(&item);
        i = i + 1 == std::size(names) ? 0 : i + 1;
    }
}
BENCHMARK(BM_FindImage);

// The background: a 640 x 480 opaque pattern onto the widest play area the game scrolls over.
void BM_DrawBackground(benchmark::State& state) {
    TheGame();
    const TPictureCollectionItem& bg = PlayArea().ImageAt(0);
    TDirectDrawSurface dest(1272, 480);
    {
        AllocationCheck check(state);
        for (auto _ : state) {
            bg.DrawPattern(dest, 316, 0, 0);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(BM_DrawBackground);

// The same bytes row by row between two buffers of the same shapes: the floor for an opaque copy.
void BM_MemcpyBackground(benchmark::State& state) {
    std::vector<std::uint32_t> src(640 * 480, 0x123456), dst(1272 * 480);
    for (auto _ : state) {
        for (int y = 0; y < 480; ++y)
            std::memcpy(dst.data() + y * 1272 + 316, src.data() + y * 640, 640 * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480 * 4);
}
BENCHMARK(BM_MemcpyBackground);

// The player's jet, level and to the right: a 130 x 74 keyed pattern.
void BM_DrawJet(benchmark::State& state) {
    TheGame();
    const TPictureCollectionItem& jet = PlayArea().FindImage("Jet");
    TDirectDrawSurface dest(792, 400);
    {
        AllocationCheck check(state);
        for (auto _ : state) {
            jet.DrawPattern(dest, 200, 150, 4);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * 130 * 74 * 4);
}
BENCHMARK(BM_DrawJet);

void BM_MemcpyJet(benchmark::State& state) {
    std::vector<std::uint32_t> src(130 * 444, 0x123456), dst(792 * 400);
    for (auto _ : state) {
        for (int y = 0; y < 74; ++y)
            std::memcpy(dst.data() + (150 + y) * 792 + 200, src.data() + (296 + y) * 130, 130 * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 130 * 74 * 4);
}
BENCHMARK(BM_MemcpyJet);

// A synthetic 150 x 85 keyed sprite, about half of it key, as the larger raiders are.
void BM_DrawKeyed150x85(benchmark::State& state) {
    TPictureCollectionItem sprite;
    sprite.Picture = {150, 85, std::vector<std::uint32_t>(150 * 85)};
    for (int y = 0; y < 85; ++y)
        for (int x = 0; x < 150; ++x)
            sprite.Picture.Pixels[std::size_t(y * 150 + x)] =
                (x - 75) * (x - 75) / 4 + (y - 42) * (y - 42) > 900 ? 0x0000FF : 0x808000u + x;
    sprite.Transparent = true;
    sprite.TransparentColor = clBlue;
    sprite.Restore();
    TDirectDrawSurface dest(792, 400);
    {
        AllocationCheck check(state);
        for (auto _ : state) {
            sprite.DrawPattern(dest, 300, 100, 0);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(state.iterations() * 150 * 85 * 4);
}
BENCHMARK(BM_DrawKeyed150x85);

void BM_MemcpyKeyed150x85(benchmark::State& state) {
    std::vector<std::uint32_t> src(150 * 85, 0x123456), dst(792 * 400);
    for (auto _ : state) {
        for (int y = 0; y < 85; ++y)
            std::memcpy(dst.data() + (100 + y) * 792 + 300, src.data() + y * 150, 150 * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 150 * 85 * 4);
}
BENCHMARK(BM_MemcpyKeyed150x85);

} // namespace
