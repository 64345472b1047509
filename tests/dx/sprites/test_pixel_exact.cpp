// Tests for the pixel-exact contact test and the hit cells, on made-up and on the game's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dx/Sprites.h"
#include "tests/dx/sprites/SpriteProbe.h"
#include "tests/support/GameFixture.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

// Two pixel-exact sprites whose boxes are their pictures, so the picture position is the box's.
struct Pair {
    TSpriteEngine root;
    TImageSprite& a = Make();
    TImageSprite& b = Make();

    TImageSprite& Make() {
        auto* s = new TImageSprite(&root); // the root owns it
        s->PixelExact = true;
        return *s;
    }
    void Show(TImageSprite& s, TPictureCollectionItem& image, int pattern) {
        s.Image = &image;
        s.FrameBase = pattern;
        s.Width = image.PatternWidth();
        s.Height = image.PatternHeight();
    }
    // b's picture at (dx, dy) from a's.
    void Place(int dx, int dy) {
        a.X = 100, a.Y = 100;
        b.X = 100 + dx, b.Y = 100 + dy;
    }
};

TEST(PixelExact, SolidPatternsTouchOnlyWhenTheyOverlap) {
    auto solid = SolidImage(16, 8, kWhite);
    struct {
        int dx, dy;
        bool touch;
    } const cases[] = {{15, 0, true}, {16, 0, false},  {-15, 0, true}, {-16, 0, false},
                       {0, 7, true},  {0, 8, false},   {0, -7, true},  {0, -8, false},
                       {15, 7, true}, {-15, -7, true}, {16, 7, false}, {0, 0, true}};
    Pair p;
    p.Show(p.a, *solid, 0);
    p.Show(p.b, *solid, 0);
    for (const auto& c : cases) {
        p.Place(c.dx, c.dy);
        EXPECT_EQ(p.a.HitTest(p.b), c.touch) << c.dx << "," << c.dy;
        EXPECT_EQ(p.b.HitTest(p.a), c.touch) << c.dx << "," << c.dy << " (other side)";
    }
}

// One opaque pixel each: only the one placement that lays them on each other is a contact.
TEST(PixelExact, ComparesTheVeryPixelsThatOverlap) {
    auto dotA = MakeImage(8, 8, 8, 8, [](int x, int y) { return x == 3 && y == 2 ? kWhite : 0; });
    auto dotB = MakeImage(8, 8, 8, 8, [](int x, int y) { return x == 7 && y == 7 ? kWhite : 0; });
    Pair p;
    p.Show(p.a, *dotA, 0);
    p.Show(p.b, *dotB, 0);
    for (int dy = -9; dy <= 9; ++dy) {
        for (int dx = -9; dx <= 9; ++dx) {
            p.Place(dx, dy);
            const bool want = dx == 3 - 7 && dy == 2 - 7;
            ASSERT_EQ(p.a.HitTest(p.b), want) << dx << "," << dy;
            ASSERT_EQ(p.b.HitTest(p.a), want) << dx << "," << dy << " (other side)";
        }
    }
}

// Pattern 2 of a 3-row picture has its cell at rows 16 to 24, and that displaces the comparison:
// only its bottom row is opaque, and a solid picture meets it only when placed 16 to 23 rows
// lower, i.e. not overlapping on the screen at all; seen from the solid one, never. Patterns 0
// and 1 are solid, so reading past pattern 2's cell would show up as a contact.
TEST(PixelExact, DisplacedCellDisplacesTheComparison) {
    auto strip = MakeImage(8, 24, 8, 8, [](int, int y) { return y < 16 || y == 23 ? kWhite : 0; });
    auto solid = SolidImage(8, 8, kWhite);
    ASSERT_EQ(HitCell(strip.get(), 2), (TRect{0, 16, 8, 24}));
    Pair p;
    p.Show(p.a, *strip, 2);
    p.Show(p.b, *solid, 0);
    for (int dy = -10; dy <= 30; ++dy) {
        for (int dx : {-8, -7, 0, 7, 8}) {
            p.Place(dx, dy);
            const bool want = dy >= 16 && dy <= 23 && dx > -8 && dx < 8;
            ASSERT_EQ(p.a.HitTest(p.b), want) << dx << "," << dy;
            ASSERT_FALSE(p.b.HitTest(p.a)) << dx << "," << dy << " (other side)";
        }
    }
}

// Each picture is judged by its own key: black is opaque where blue is the key, and blue where
// black is.
TEST(PixelExact, EachPictureIsKeyedByItsOwnColour) {
    struct {
        TColor keyA;
        std::uint32_t pixelA;
        TColor keyB;
        std::uint32_t pixelB;
        bool touch;
    } const cases[] = {
        {clBlue, 0x000000, clBlack, 0x0000FF, true},
        {clBlue, 0x0000FF, clBlack, 0x0000FF, false},
        {clBlue, 0x000000, clBlack, 0x000000, false},
        {clWhite, 0xFFFFFE, clWhite, 0x000001, true},
    };
    for (const auto& c : cases) {
        auto imageA = MakeImage(
            4, 4, 4, 4, [&](int, int) { return c.pixelA; }, c.keyA);
        auto imageB = MakeImage(
            4, 4, 4, 4, [&](int, int) { return c.pixelB; }, c.keyB);
        Pair p;
        p.Show(p.a, *imageA, 0);
        p.Show(p.b, *imageB, 0);
        p.Place(1, 1);
        EXPECT_EQ(p.a.HitTest(p.b), c.touch) << std::hex << c.pixelA << " / " << c.pixelB;
        EXPECT_EQ(p.b.HitTest(p.a), c.touch) << std::hex << c.pixelA << " / " << c.pixelB;
    }
}

TEST(PixelExact, LostPatternSurfaceGivesNoContact) {
    for (bool loseA : {true, false}) {
        auto imageA = SolidImage(16, 8, kWhite);
        auto imageB = SolidImage(16, 8, kWhite);
        Pair p;
        p.Show(p.a, *imageA, 0);
        p.Show(p.b, *imageB, 0);
        p.Place(4, 2);
        ASSERT_TRUE(p.a.HitTest(p.b));
        TPictureCollectionItem& lost = loseA ? *imageA : *imageB;
        const_cast<TDirectDrawSurface*>(lost.PatternSurface(0))->MarkLost();
        EXPECT_FALSE(p.a.HitTest(p.b)) << loseA;
        EXPECT_FALSE(p.b.HitTest(p.a)) << loseA;
        lost.Restore(); // rebuilt from the picture: readable again
        EXPECT_TRUE(p.a.HitTest(p.b)) << loseA;
    }
}

TEST(PixelExact, OnlySidesWithPixelExactCompare) {
    auto clear = MakeImage(8, 8, 8, 8, [](int, int) { return 0u; });
    auto solid = SolidImage(8, 8, kWhite);
    std::vector<std::string> log;
    TSpriteEngine root;
    auto* tester = new Probe(&root, "T", &log);
    auto* other = new Probe(&root, "S", &log);
    for (Probe* s : {tester, other})
        s->Width = s->Height = 8;
    tester->Image = clear.get(); // nothing opaque: any pixel comparison fails
    other->Image = solid.get();
    other->X = 3;
    struct {
        bool testerExact, otherExact, touched;
    } const cases[] = {{false, false, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        tester->PixelExact = c.testerExact;
        other->PixelExact = c.otherExact;
        log.clear();
        tester->CheckHits();
        EXPECT_EQ(std::count(log.begin(), log.end(), "hit S"), c.touched ? 1 : 0)
            << c.testerExact << c.otherExact;
    }
}

TEST(HitCells, EmptyOutsideThePatternsAndBeforeTheSurfacesExist) {
    auto explosion = MakeImage(192, 32, 48, 32, [](int, int) { return kWhite; });
    EXPECT_EQ(HitCell(explosion.get(), 3), (TRect{144, 0, 192, 32}));
    EXPECT_EQ(HitCell(explosion.get(), 4), TRect{});
    EXPECT_EQ(HitCell(explosion.get(), -1), TRect{});
    EXPECT_EQ(HitCell(nullptr, 0), TRect{});
    explosion->Finalize(); // the play area has gone: the stored sizes still give 4 patterns
    ASSERT_EQ(explosion->PatternTotal(), 4);
    EXPECT_EQ(HitCell(explosion.get(), 0), TRect{});
}

// ---- The game's own pictures ----

class GamePictures : public GameFixture {
protected:
    TPictureCollectionItem& Find(const char* name) {
        return Form1->DXImageList2.Items.FindImage(name);
    }
    // Whether the two patterns share an opaque pixel where they overlap on the screen.
    static bool OverlapOnScreen(const TPictureCollectionItem& a, int ka,
                                const TPictureCollectionItem& b, int kb, int dx, int dy) {
        const TRect ra = a.PatternRect(ka), rb = b.PatternRect(kb);
        const TDirectDrawSurface& sa = *a.PatternSurface(ka);
        const TDirectDrawSurface& sb = *b.PatternSurface(kb);
        for (int y = 0; y < ra.Height(); ++y) {
            for (int x = 0; x < ra.Width(); ++x) {
                const int bx = x - dx, by = y - dy;
                if (bx < 0 || by < 0 || bx >= rb.Width() || by >= rb.Height()) continue;
                if (sa.Pixel(ra.Left + x, ra.Top + y) != a.PatternKey(ka) &&
                    sb.Pixel(rb.Left + bx, rb.Top + by) != b.PatternKey(kb))
                    return true;
            }
        }
        return false;
    }
};

TEST_F(GamePictures, HitCellsFollowTheTiles) {
    struct {
        const char* image;
        int pattern;
        TRect cell;
    } const cases[] = {
        {"Explosion2", 8, {0, 0, 71, 81}},
        {"Explosion2", 9, {71, 0, 142, 81}},
        {"Explosion2", 7, {497, 0, 568, 81}},
        {"Jet", 4, {0, 296, 130, 370}},
        {"Jet", 0, {0, 0, 130, 74}},
        {"Jet", 6, {}},
        {"Rocket", 2, {0, 62, 100, 93}},
        {"Amunicja", 0, {0, 0, 16, 8}},
        {"Amunicja", 1, {}},
        {"Amunicja2", 2, {60, 0, 90, 38}},
        {"Explosion", 3, {144, 0, 192, 32}},
        {"Explosion", 4, {}},
        {"Baza", 1, {95, 0, 190, 100}},
        {"Background2", 0, {0, 0, 640, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitCell(&Find(c.image), c.pattern), c.cell) << c.image << " " << c.pattern;

    // For every picture of the play area, each pattern's cell is where its pixels lie in its tile.
    TPictureCollection& items = Form1->DXImageList2.Items;
    for (int i = 0; i < items.Count(); ++i) {
        const TPictureCollectionItem& image = items.ImageAt(i);
        ASSERT_GT(image.PatternTotal(), 0) << image.Name;
        for (int k = 0; k < image.PatternTotal(); ++k)
            EXPECT_EQ(HitCell(&image, k), image.PatternRect(k)) << image.Name << " " << k;
    }
}

// A gun shell wholly inside a rocket that shows pattern 2 is not met by the rocket's own test;
// with pattern 0, whose cell is at the top, the test is the plain on-screen overlap.
TEST_F(GamePictures, RocketMeetsShellByItsCellNotByTheScreen) {
    TPictureCollectionItem& rocket = Find("Rocket");
    TPictureCollectionItem& shell = Find("Amunicja");
    Pair p;
    p.Show(p.a, rocket, 0);
    p.Show(p.b, shell, 0);
    int contacts = 0;
    for (int dy = -8; dy <= 31; ++dy) {
        for (int dx = -16; dx <= 100; ++dx) {
            p.Place(dx, dy);
            const bool want = OverlapOnScreen(rocket, 0, shell, 0, dx, dy);
            contacts += want;
            ASSERT_EQ(p.a.HitTest(p.b), want) << "pattern 0 at " << dx << "," << dy;
        }
    }
    ASSERT_GT(contacts, 100); // the rocket's body really is opaque

    p.a.FrameBase = 2;
    for (int dy = 0; dy <= 31 - 8; ++dy) {
        for (int dx = 0; dx <= 100 - 16; ++dx) {
            p.Place(dx, dy);
            ASSERT_FALSE(p.a.HitTest(p.b)) << "pattern 2 at " << dx << "," << dy;
        }
    }
}

// The rockets' explosion runs one frame past "Explosion"'s four patterns: that frame's cell is
// empty and the test is the pre-test alone, met only by a picture that covers the exploding
// sprite's picture position strictly on both axes.
TEST_F(GamePictures, ExplosionPastItsPatternsMeetsOnlyByThePreTest) {
    Pair p;
    p.Show(p.a, Find("Explosion"), 0);
    p.a.FrameCount = 5;
    p.a.FramePos = 4.0;
    ASSERT_EQ(p.a.PatternIndex(), 4);
    ASSERT_EQ(HitCell(p.a.Image, 4), TRect{});
    p.Show(p.b, Find("Amunicja"), 0);
    struct {
        int dx, dy;
        bool touch;
    } const cases[] = {{-1, -1, true}, {-15, -7, true},  {-8, -4, true},  {0, -1, false},
                       {-1, 0, false}, {-16, -1, false}, {-1, -8, false}, {0, 0, false},
                       {5, 5, false},  {-15, 1, false}};
    for (const auto& c : cases) {
        p.Place(c.dx, c.dy);
        EXPECT_EQ(p.a.HitTest(p.b), c.touch) << c.dx << "," << c.dy;
        EXPECT_EQ(p.b.HitTest(p.a), c.touch) << c.dx << "," << c.dy << " (shell's own test)";
    }
}

} // namespace
