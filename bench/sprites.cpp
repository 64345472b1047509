// Cost of one frame of the sprite world beside a plain frame copy, and of the worst pixel test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/GarvikUnit.h"
#include "app/Program.h"
#include "hud/About.h"
#include "hud/DialogEnd.h"
#include "platform/dx/ImageList.h"
#include "platform/dx/Sprites.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "world/engine.h"

namespace {

constexpr int kFrameWidth = 1272, kFrameHeight = 480;

// The whole program on the headless backend, window shown, as the game starts it.
class Game {
public:
    Game(int desktopWidth, int desktopHeight) {
        platform_.Desktop = {0, 0, desktopWidth, desktopHeight};
        platform_.OnWait = [](TApplication&, int) {};
        SetPlatform(&platform_);
        app_ = std::make_unique<TApplication>();
        Application = app_.get();
        StartUp(*app_);
        Form1->Show();
    }
    ~Game() {
        app_.reset();
        Application = nullptr;
    }
    // A few turns of the loop, so that the actors are under way.
    void Tick(int n) {
        for (int i = 0; i < n; ++i) {
            while (app_->HasMessages())
                app_->HandleMessage();
            platform_.Clock += 10;
            app_->HandleMessage();
        }
    }

private:
    HeadlessPlatform platform_;
    std::unique_ptr<TApplication> app_;
};

// The tick's drawing work: three background copies across the play area, then the sprites.
void BM_FrameWork(benchmark::State& state) {
    Game game(1280, 1024);
    game.Tick(20);
    TDirectDrawSurface& frame = Form1->DXDraw1.Surface;
    if (frame.Width() != kFrameWidth || frame.Height() < kFrameHeight) {
        state.SkipWithError("the play area is not 1272 x 480 or more");
        return;
    }
    TPictureCollectionItem& scene = Form1->DXImageList2.Items.ImageAt(0);
    TDXSpriteEngine& sprites = Form1->DXSpriteEngine1;
    const int xs[3] = {-300, 340, 980}; // three copies that together cover the width
    for (auto _ : state) {
        for (int x : xs)
            scene.DrawPattern(frame, x, 0, 0);
        sprites.MoveAll(1);
        sprites.DrawAll();
        benchmark::DoNotOptimize(frame.Row(0));
        benchmark::ClobberMemory();
    }
    state.counters["width"] = frame.Width();
    state.counters["height"] = frame.Height();
    state.counters["sprites"] = sprites.Engine().Count();
}
BENCHMARK(BM_FrameWork);

// The floor: copying one whole 1272 x 480 frame of 32-bit pixels.
void BM_FrameMemcpy(benchmark::State& state) {
    const std::size_t n = std::size_t(kFrameWidth) * kFrameHeight;
    std::vector<std::uint32_t> from(n, 0x123456), to(n);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), n * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(n * 4));
}
BENCHMARK(BM_FrameMemcpy);

std::unique_ptr<TPictureCollectionItem> Comb(int w, int h, int phase) {
    auto item = std::make_unique<TPictureCollectionItem>();
    item->Picture.Width = w;
    item->Picture.Height = h;
    item->Picture.Pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            item->Picture.Pixels[std::size_t(y * w + x)] = (x + phase) % 2 ? 0xFFFFFF : 0;
    item->SetPatternWidth(w);
    item->SetPatternHeight(h);
    item->TransparentColor = clBlack;
    item->Restore();
    return item;
}

// Two warship-sized pictures laid on each other whose opaque columns interleave: no pair of
// opaque pixels exists, so the test reads the whole 220 x 68 overlap before it answers.
void BM_PixelTestWorstCase(benchmark::State& state) {
    auto even = Comb(220, 68, 0), odd = Comb(220, 68, 1);
    TSpriteEngine root;
    auto* a = new TImageSprite(&root);
    auto* b = new TImageSprite(&root);
    for (auto [s, image] : {std::pair{a, even.get()}, std::pair{b, odd.get()}}) {
        s->Image = image;
        s->Width = 220;
        s->Height = 68;
        s->PixelExact = true;
        s->X = 50;
        s->Y = 20;
    }
    if (a->HitTest(*b)) {
        state.SkipWithError("the pictures touch: not the worst case");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(a->HitTest(*b));
}
BENCHMARK(BM_PixelTestWorstCase);

} // namespace
