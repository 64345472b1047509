// The drawing component's contract (size, initialisation, re-making, readiness, presenting),
// the surface's clipped, keyed copy, and the gauge's percentage.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/dx/DXDraw.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

struct Recorder : IDXDrawListener {
    std::vector<TDXDrawNotifyType> Heard;
    void DXDrawNotify(TDXDraw&, TDXDrawNotifyType type) override { Heard.push_back(type); }
};

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        draw.SetBounds(0, 0, 40, 30);
        draw.AddListener(&listener);
        draw.OnInitialize = [this] { ++initialized; };
        draw.OnFinalize = [this] { ++finalized; };
    }
    HeadlessPlatform platform;
    Recorder listener; // outlives the component, which tells it of its end
    TDXDraw draw{"DXDraw1", nullptr};
    int initialized = 0, finalized = 0;
};

// Returns true only if every pixel is 0, so a surface with no pixels also counts as black.
bool AllBlack(const TDirectDrawSurface& s) {
    for (std::uint32_t p : s.Pixels())
        if (p != 0) return false;
    return true;
}

// Drawing, filling and flipping before Initialize must be harmless no-ops, not errors, and must
// make no surface.
TEST_F(DrawTest, NothingIsDrawnOrPresentedBeforeInitialisation) {
    EXPECT_FALSE(draw.ReadyToDraw());
    draw.Surface.Fill(0xFFFFFF); // no surface yet: nothing to fill
    draw.Flip();
    EXPECT_EQ(platform.Presents, 0);
    EXPECT_FALSE(draw.Surface.Exists());
}

TEST_F(DrawTest, InitialisingMakesABlackSurfaceOfTheControlsSize) {
    draw.Initialize();
    EXPECT_TRUE(draw.ReadyToDraw());
    EXPECT_EQ(draw.Surface.Width(), 40);
    EXPECT_EQ(draw.Surface.Height(), 30);
    EXPECT_TRUE(AllBlack(draw.Surface));
    EXPECT_EQ(listener.Heard, std::vector<TDXDrawNotifyType>{TDXDrawNotifyType::Initialize});
    EXPECT_EQ(initialized, 1);
    draw.Flip();
    EXPECT_EQ(platform.Presents, 1);
}

TEST_F(DrawTest, NewBoundsRemakeTheSurfaceClearedAndTellTheListeners) {
    draw.Initialize();
    draw.Surface.Fill(0x123456);
    draw.SetBounds(0, 0, 50, 0); // at least 1 x 1 even for an empty control
    EXPECT_EQ(draw.Surface.Width(), 50);
    EXPECT_EQ(draw.Surface.Height(), 1);
    EXPECT_TRUE(AllBlack(draw.Surface));
    EXPECT_EQ(listener.Heard, (std::vector<TDXDrawNotifyType>{TDXDrawNotifyType::Initialize,
                                                              TDXDrawNotifyType::Finalize,
                                                              TDXDrawNotifyType::Initialize}));
    EXPECT_EQ(initialized, 1); // a re-make is not a new initialisation of the component
    EXPECT_EQ(finalized, 0);
}

TEST_F(DrawTest, ALostSurfaceIsRestoredAndClearedByTheReadinessTest) {
    draw.Initialize();
    draw.Surface.Fill(0x00FF00);
    draw.Surface.MarkLost();
    // The readiness check does the restoring: it brings back the lost surface, clears it to black,
    // and reports Restore as the last notification.
    EXPECT_TRUE(draw.ReadyToDraw());
    EXPECT_FALSE(draw.Surface.IsLost());
    EXPECT_TRUE(AllBlack(draw.Surface));
    EXPECT_EQ(listener.Heard.back(), TDXDrawNotifyType::Restore);
}

// When the platform refuses to prepare drawing, Initialize throws. The component stays
// uninitialised and OnInitialize never fires.
TEST_F(DrawTest, APlayAreaThatCannotBeMadeStaysUnusable) {
    platform.FailPrepareDraw = true;
    EXPECT_THROW(draw.Initialize(), Exception);
    EXPECT_FALSE(draw.Initialized());
    EXPECT_FALSE(draw.ReadyToDraw());
    EXPECT_EQ(initialized, 0);
}

TEST_F(DrawTest, ASurfaceThatCannotBeRemadeLeavesTheOldOneWholeAndTheComponentUsable) {
    draw.Initialize();
    draw.Surface.Fill(0x123456);
    // 100000 x 100000 is past the surface limits, so SetSize throws. The old 40 x 30 surface and
    // its contents survive, SurfaceWidth and SurfaceHeight keep their values, and the listeners
    // still hear Finalize then Initialize.
    EXPECT_THROW(draw.SetBounds(0, 0, 100000, 100000), Exception);
    EXPECT_EQ(draw.Surface.Width(), 40);
    EXPECT_EQ(draw.Surface.Height(), 30);
    EXPECT_EQ(draw.SurfaceWidth, 40);
    EXPECT_EQ(draw.SurfaceHeight, 30);
    // The pixel store still holds exactly 40 x 30 = 1200 entries, not a partly resized buffer.
    EXPECT_EQ(draw.Surface.Pixels().size(), 40u * 30u);
    EXPECT_TRUE(std::all_of(draw.Surface.Pixels().begin(), draw.Surface.Pixels().end(),
                            [](std::uint32_t p) { return p == 0x123456; }));
    // The listeners were told the surface ended and then that it is back.
    EXPECT_EQ(listener.Heard, (std::vector<TDXDrawNotifyType>{TDXDrawNotifyType::Initialize,
                                                              TDXDrawNotifyType::Finalize,
                                                              TDXDrawNotifyType::Initialize}));
    EXPECT_TRUE(draw.Initialized());
    EXPECT_TRUE(draw.ReadyToDraw()); // not left busy
    draw.Flip();
    EXPECT_EQ(platform.Presents, 1);
    draw.SetBounds(0, 0, 50, 20); // and the next size that can be made is made
    EXPECT_EQ(draw.Surface.Width(), 50);
    EXPECT_EQ(draw.Surface.Height(), 20);
}

// The limit applies per side and to the area: a side of kMaxSide + 1 fails alone, and kMaxSide by
// kMaxSide fails on area. Widths such as 2147483647 x 2 have an area past int's range and must
// still be refused.
TEST(SurfaceSize, SizesPastTheLimitsAreRefusedAndChangeNothing) {
    const int side = TDirectDrawSurface::kMaxSide;
    struct {
        int W, H;
    } const cases[] = {{side + 1, 1},    {1, side + 1},   {side, side}, // past the pixel bound
                       {100000, 100000}, {2147483647, 2}, {2, 2147483647}};
    for (const auto& c : cases) {
        // Each case gets a fresh 3 x 2 surface with pixel (2, 1) set to 7, to show that a refused
        // SetSize keeps both the size and the contents.
        TDirectDrawSurface s(3, 2);
        s.SetPixel(2, 1, 7);
        EXPECT_THROW(s.SetSize(c.W, c.H), Exception) << c.W << " x " << c.H;
        EXPECT_EQ(s.Width(), 3);
        EXPECT_EQ(s.Height(), 2);
        EXPECT_EQ(s.Pixel(2, 1), 7u);
    }
}

TEST_F(DrawTest, FinalisingFiresOnFinalizeAndDropsTheSurface) {
    draw.Initialize();
    draw.Finalize();
    EXPECT_EQ(finalized, 1);
    EXPECT_FALSE(draw.ReadyToDraw());
    EXPECT_EQ(listener.Heard.back(), TDXDrawNotifyType::Finalize);
}

// Source pixel (x, y) holds 1 + x + 10y, so (2, 1) is 13. None of these values equals the
// 0xFFFFFFFF fill, so every written pixel is counted.
TEST(SurfaceDraw, ClipsAtEveryEdgeAndKeepsKeyedPixelsOut) {
    TDirectDrawSurface src(4, 3), dest(6, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            src.SetPixel(x, y, std::uint32_t(1 + x + 10 * y));
    src.SetPixel(1, 1, 0xABCDEF); // the key
    struct Case {
        int X, Y;
        int Drawn; // pixels written
    };
    // Traced on the 6 x 5 destination. At (1, 1) all 12 pixels fit, less the key, giving 11. At
    // (-2, -1) source columns 2-3 and rows 1-2 land, giving 4, with the key outside. At (4, 3)
    // source columns 0-1 and rows 0-1 land, the key among them, giving 3. The last three cases are
    // wholly off the destination.
    const Case cases[] = {{1, 1, 11}, {-2, -1, 4}, {4, 3, 3}, {-4, 0, 0}, {6, 0, 0}, {0, -3, 0}};
    for (const Case& c : cases) {
        dest.Fill(0xFFFFFFFF);
        dest.Draw(c.X, c.Y, src, src.ClientRect(), true, 0xABCDEF);
        int written = 0;
        for (std::uint32_t p : dest.Pixels())
            written += p != 0xFFFFFFFF;
        EXPECT_EQ(written, c.Drawn) << "at " << c.X << "," << c.Y;
    }
    dest.Fill(0);
    dest.Draw(-2, -1, src, src.ClientRect(), false, 0);
    EXPECT_EQ(dest.Pixel(0, 0), 13u); // source (2, 1) lands on (0, 0)
    // Source (3, 2) holds 1 + 3 + 20 = 24. Without a key, the 0 fill is overwritten everywhere the
    // source lands.
    EXPECT_EQ(dest.Pixel(1, 1), 24u);
}

// Positions and rectangle corners at the ends of int's range must clip without wrapping into the
// destination. Only the full-range rectangle at (0, 0) draws, cut down to the source's 4 x 3 = 12
// pixels. The reversed rectangle draws nothing.
TEST(SurfaceDraw, PositionsAndRectanglesAtTheIntLimits) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    TDirectDrawSurface src(4, 3), dest(6, 5);
    src.Fill(9);
    struct Case {
        int X, Y;
        TRect Src;
        int Drawn;
    };
    const Case cases[] = {
        {kMin, kMin, src.ClientRect(), 0},
        {kMax, kMax, src.ClientRect(), 0},
        {kMin, 0, {kMin, kMin, kMax, kMax}, 0},
        {0, 0, {kMin, kMin, kMax, kMax}, 12}, // clipped to the source: all of it
        {-1, -1, {kMax, kMax, kMin, kMin}, 0},
        {kMax, 0, {kMin, 0, kMax, 3}, 0},
        {-3, kMin + 1, src.ClientRect(), 0},
    };
    for (const Case& c : cases) {
        dest.Fill(0);
        dest.Draw(c.X, c.Y, src, c.Src, false, 0);
        // The destination starts at 0 and every source pixel is 9, so the count of 9s is exactly
        // the number of pixels drawn.
        const long drawn = std::count(dest.Pixels().begin(), dest.Pixels().end(), 9u);
        EXPECT_EQ(drawn, c.Drawn) << "at " << c.X << "," << c.Y;
    }
}

// Values outside the range clamp to 0 or 100. The whole int range, whose span does not fit in an
// int, still puts 0 at 50. An empty range such as 5..5 gives 0.
TEST(Gauge, PercentOfAnyRange) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct {
        int Min, Max, Value, Percent;
    } const cases[] = {
        {0, 100, 37, 37},    {0, 100, 250, 100},    {0, 100, -5, 0},    {kMin, kMax, kMax, 100},
        {kMin, kMax, 0, 50}, {kMin, kMax, kMin, 0}, {-100, 100, 0, 50}, {5, 5, 5, 0},
    };
    for (const auto& c : cases) {
        // A new gauge for each case, so no earlier range or progress carries over.
        TGauge g("Gauge1", nullptr);
        g.MinValue = c.Min, g.MaxValue = c.Max;
        g.SetProgress(c.Value);
        EXPECT_EQ(g.PercentDone(), c.Percent) << c.Min << ".." << c.Max << ": " << c.Value;
    }
}

} // namespace
