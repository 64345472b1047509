// Sprites placed anywhere a field can hold: positions past the int range, NaN and infinities,
// sizes and frame numbers at the int limits. Boxes saturate, nothing overflows, and sprites that
// far out neither paint nor touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/dx/Sprites.h"
#include "tests/dx/sprites/SpriteProbe.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct FarCase {
    const char* what;
    double x, y;
    int width, height;
    TRect box;
    int painted; // pixels of a 4 x 2 pattern that land on a 64 x 32 surface
};

const FarCase kFarCases[] = {
    {"in the play area", 10.5, 4.9, 10, 6, {10, 4, 20, 10}, 8},
    {"next to the int limit", 2147483600, 0, 100, 10, {2147483600, 0, kMax, 10}, 0},
    {"past the int limit", 3e9, -3e9, 10, 5, {kMax, kMin, kMax, kMin + 5}, 0},
    {"not a number", kNaN, kNaN, 10, 6, {0, 0, 10, 6}, 8},
    {"infinitely right", kInf, 0, 10, 5, {kMax, 0, kMax, 5}, 0},
    {"infinitely left", -kInf, 0, 10, 5, {kMin, 0, kMin + 10, 5}, 0},
    {"1e308", 1e308, -1e308, 10, 5, {kMax, kMin, kMax, kMin + 5}, 0},
    {"widest box", 5, 5, kMax, kMax, {5, 5, kMax, kMax}, 0},
    {"most negative size", 0, 0, kMin, kMin, {0, 0, kMin, kMin}, 0},
};

TEST(FarValues, BoxesSaturateAndFarSpritesPaintNothing) {
    auto image = SolidImage(4, 2, 0xFF0000);
    for (const FarCase& c : kFarCases) {
        TDirectDrawSurface target(64, 32);
        TSpriteEngine root;
        root.SetTarget(&target);
        TImageSprite s(&root);
        s.X = c.x, s.Y = c.y, s.Width = c.width, s.Height = c.height;
        s.Image = image.get();
        EXPECT_EQ(s.BoxRect(), c.box) << c.what;
        root.Draw();
        const long painted = std::count(target.Pixels().begin(), target.Pixels().end(), 0xFF0000u);
        EXPECT_EQ(painted, c.painted) << c.what;
    }
}

TEST(FarValues, FarApartPixelExactSpritesDoNotTouch) {
    auto image = SolidImage(4, 2, 0xFF0000);
    const double places[] = {2147483600, -2147483600, 3e9, -3e9, kNaN, kInf, -kInf, 0};
    for (double xa : places) {
        for (double xb : places) {
            TSpriteEngine root;
            TImageSprite a(&root), b(&root);
            for (TImageSprite* s : {&a, &b}) {
                s->Image = image.get();
                s->PixelExact = true;
                s->Width = 4, s->Height = 2;
            }
            a.X = xa, b.X = xb;
            // The pixel test alone, as a hook would call it, without the boxes' pre-test.
            const bool same = a.BoxRect() == b.BoxRect();
            EXPECT_EQ(a.HitTest(b), same) << xa << " against " << xb;
        }
    }
}

TEST(FarValues, FrameNumbersAtTheIntLimits) {
    auto image = MakeImage(192, 32, 48, 32, [](int, int) { return 1u; }); // 4 patterns
    struct {
        int base;
        double pos;
        int index;
    } const cases[] = {
        {kMax, 5, kMax}, {kMin, -5, kMin},  {kMax, kNaN, kMax},
        {0, kInf, kMax}, {0, -1e300, kMin}, {3, 0.5, 3},
    };
    for (const auto& c : cases) {
        TDirectDrawSurface target(64, 32);
        TSpriteEngine root;
        root.SetTarget(&target);
        TImageSprite s(&root);
        s.Image = image.get();
        s.Width = 48, s.Height = 32;
        s.FrameBase = c.base;
        s.FramePos = c.pos;
        EXPECT_EQ(s.PatternIndex(), c.index) << c.base << " + " << c.pos;
        root.Draw(); // a pattern past the picture's patterns shows nothing
        const bool shown = c.index >= 0 && c.index < 4;
        EXPECT_EQ(target.Pixel(0, 0), shown ? 1u : 0u) << c.base << " + " << c.pos;
    }
    // A stopped animation with the most negative frame count: its "last frame" lies below 0, so
    // it stops on frame 0 (a wrapped int would have left it at the int limit).
    TImageSprite s(nullptr);
    s.FrameCount = kMin;
    s.FramePos = 0;
    s.FrameSpeed = 1;
    s.Advance(1);
    EXPECT_EQ(s.FramePos, 0);
    EXPECT_EQ(s.FrameSpeed, 0);
}

} // namespace
