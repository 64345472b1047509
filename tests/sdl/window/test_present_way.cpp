// The choice of how frames reach the screen, the part GL leaves to the window's surface, and the
// CPU's enlargement into that surface (on SDL's dummy video, whose window surface is plain memory).
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/chrome/FrameComposer.h"
#include "platform/sdl/window/PresentWay.h"
#include "platform/sdl/window/SurfacePresenter.h"

namespace {

TEST(PresentWay, SoftwareGlOnALargeWindowTakesTheSurfaceUnlessTheSettingForcesAWay) {
    struct Case {
        const char* setting;
        const char* renderer;
        int width, height;
        PresentWay expected;
    };
    const char* llvm = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const char* gpu = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
    const Case cases[] = {
        {nullptr, llvm, 3840, 2160, PresentWay::kSurface},
        {nullptr, "softpipe", 2560, 1440, PresentWay::kSurface},
        {nullptr, "Software Rasterizer (swrast)", 2560, 1440, PresentWay::kSurface},
        {nullptr, llvm, 1920, 1200, PresentWay::kGl}, // the largest GL keeps up with alone
        {nullptr, llvm, 1920, 1080, PresentWay::kGl},
        {nullptr, llvm, 1280, 1024, PresentWay::kGl},
        {nullptr, gpu, 3840, 2160, PresentWay::kGl}, // a real GPU keeps GL
        {nullptr, nullptr, 3840, 2160, PresentWay::kGl},
        {"gl", llvm, 3840, 2160, PresentWay::kGl},
        {"surface", gpu, 1280, 1024, PresentWay::kSurface},
        {"surface", llvm, 640, 480, PresentWay::kSurface},
        {"SURFACE", llvm, 1280, 1024, PresentWay::kGl}, // not a way: the choice stays automatic
        {"", llvm, 3840, 2160, PresentWay::kSurface},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePresentWay(c.setting, c.renderer, c.width, c.height), c.expected)
            << (c.setting ? c.setting : "(unset)") << ", " << (c.renderer ? c.renderer : "(none)")
            << ", " << c.width << " x " << c.height;
}

TEST(PresentWay, GlDrawsAboveAndBelowARowSpanningHoleAndAllOfAnyOther) {
    using Box = ChromeFrame::PixelBox;
    struct Case {
        Box box, hole;
        std::size_t count;
        Box first, second;
    };
    const Box none{0, 0, 0, 0};
    const Case cases[] = {
        // the play across the whole width: the menu bar above, the panel below
        {{0, 0, 3840, 2160}, {0, 57, 3840, 1497}, 2, {0, 0, 3840, 57}, {0, 1497, 3840, 2160}},
        // a change within the panel only
        {{100, 1500, 400, 1600}, {0, 57, 3840, 1497}, 1, {100, 1500, 400, 1600}, none},
        // a change reaching into the play from above
        {{0, 10, 3840, 600}, {0, 57, 3840, 1497}, 1, {0, 10, 3840, 57}, none},
        // wholly within the play: nothing for GL
        {{10, 100, 50, 200}, {0, 57, 3840, 1497}, 0, none, none},
        // a hole narrower than the box: GL draws it all
        {{0, 0, 3840, 2160}, {8, 57, 3832, 1497}, 1, {0, 0, 3840, 2160}, none},
        // no hole
        {{0, 0, 1280, 1024}, none, 1, {0, 0, 1280, 1024}, none},
    };
    for (const Case& c : cases) {
        std::array<Box, 2> parts{};
        const std::size_t count = SplitAround(c.box, c.hole, parts);
        ASSERT_EQ(count, c.count) << c.box.Y0 << ".." << c.box.Y1;
        const Box expected[2] = {c.first, c.second};
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(parts[i].X0, expected[i].X0);
            EXPECT_EQ(parts[i].Y0, expected[i].Y0);
            EXPECT_EQ(parts[i].X1, expected[i].X1);
            EXPECT_EQ(parts[i].Y1, expected[i].Y1);
        }
    }
}

// A dummy window whose surface starts cleared to `background`.
class SurfaceEnlarging : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("surface", 0, 0, kW, kH, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        presenter_.emplace(window_);
        ASSERT_TRUE(presenter_->Ready(kW, kH));
        surface_ = SDL_GetWindowSurface(window_);
        SDL_FillRect(surface_, nullptr, kBackground);
    }
    void TearDown() override {
        presenter_.reset();
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(
                   surface_->pixels)[std::size_t(y) * std::size_t(surface_->pitch) / 4 + x] &
               0xFFFFFF;
    }
    static constexpr int kW = 40, kH = 30;
    static constexpr std::uint32_t kBackground = 0x123456;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    std::optional<SurfacePresenter> presenter_;
};

TEST_F(SurfaceEnlarging, EachTexelBecomesItsBlockWithinTheClipAndNothingElseIsTouched) {
    // A 4 x 3 picture three times enlarged at (5, 2), clipped to its texels 1..3 across, 0..1 down.
    std::vector<std::uint32_t> picture(12);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0x010203u * std::uint32_t(i + 1);
    PlacedSurface at;
    at.Dx0 = 5, at.Dy0 = 2, at.Dx1 = 17, at.Dy1 = 11, at.Kx = 3, at.Ky = 3, at.Whole = true;
    at.Cx0 = 8, at.Cy0 = 2, at.Cx1 = 17, at.Cy1 = 8;
    presenter_->Draw(0, picture.data(), 4, 3, at);
    presenter_->Send();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= at.Cx0 && x < at.Cx1 && y >= at.Cy0 && y < at.Cy1;
            const std::uint32_t expected =
                inside ? picture[std::size_t((y - at.Dy0) / 3 * 4 + (x - at.Dx0) / 3)]
                       : kBackground;
            ASSERT_EQ(At(x, y), expected) << x << ", " << y;
        }
}

TEST_F(SurfaceEnlarging, OnlyRowsThatChangedAreDrawnAgainUntilTheWindowIsForgotten) {
    std::vector<std::uint32_t> picture(2 * 3, 0xAAAAAA);
    PlacedSurface at;
    at.Dx0 = 0, at.Dy0 = 0, at.Dx1 = 4, at.Dy1 = 6, at.Kx = 2, at.Ky = 2, at.Whole = true;
    at.Cx0 = 0, at.Cy0 = 0, at.Cx1 = 4, at.Cy1 = 6;
    presenter_->Draw(0, picture.data(), 2, 3, at);
    presenter_->Send();
    // Marks in the window's rows of texel rows 0 and 2; then only row 2 of the picture changes.
    SDL_Rect mark{0, 0, 1, 1};
    SDL_FillRect(surface_, &mark, 0x111111);
    mark.y = 4;
    SDL_FillRect(surface_, &mark, 0x111111);
    picture[2 * 2] = 0xBBBBBB;
    presenter_->Draw(0, picture.data(), 2, 3, at);
    presenter_->Send();
    EXPECT_EQ(At(0, 0), 0x111111u) << "an unchanged row was drawn again";
    EXPECT_EQ(At(0, 4), 0xBBBBBBu) << "a changed row was not drawn";
    EXPECT_EQ(At(1, 5), 0xBBBBBBu);
    EXPECT_EQ(At(2, 5), 0xAAAAAAu);
    // GL drew over the window: everything is drawn again.
    presenter_->Forget();
    presenter_->Draw(0, picture.data(), 2, 3, at);
    presenter_->Send();
    EXPECT_EQ(At(0, 0), 0xAAAAAAu);
}

} // namespace
