// Tests for the sprite world: animation, depth order, boxes, the move, draw and hit passes.
#include "platform/dx/Sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "tests/dx/sprites/SpriteProbe.h"
#include "tests/support/GameFixture.h"

// Counting allocator: the game's step must not allocate, and this is how we see that it does not.
namespace {
// The switch the replacement operator new reads: allocations are counted only while it is true, so
// setup, the fixture and the test framework's own bookkeeping outside the measured window add
// nothing.
bool g_counting = false;
// Number of operator new calls made while counting was on; it is zeroed just before each measured
// window, so it holds only that window's allocations.
long g_allocations = 0;
} // namespace

// Kept out of line so that the compiler does not pair malloc with a new-expression.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Replaces the global single-object new for the whole test binary, so every plain
    // new-expression in the program passes through this check.
    if (g_counting) ++g_allocations;
    // A zero-byte request still gets a one-byte block, because operator new must return a unique
    // non-null pointer while malloc(0) may return null, which would read as failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Blocks from the replaced new come from malloc, so every delete must hand them to free; the
// default delete would not be paired with this allocator.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form is the one the compiler may pick when it knows the object's size; it must free
// too, or those deletions would go to the wrong allocator.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Names = std::vector<std::string>;

// Turns a sprite list into names through Probe::NameOf, so a sprite that is not a Probe shows as
// "?" and the comparison with the expected names fails.
Names NamesOf(const std::vector<TSprite*>& list) {
    Names out;
    for (TSprite* s : list)
        out.push_back(Probe::NameOf(*s));
    return out;
}

// ---- Frame animation ----

struct StopCase {
    int frames;
    double speed;
    // For 5 frames at 0.08 that is step 63: after 62 steps the sum is about 4.96, below 5, and the
    // 63rd step brings it to about 5.04.
    int stopStep; // the first step on which the running sum reaches `frames`
};

// Checks that the stop happens when the position reaches FrameCount, not FrameCount - 1. With 5
// frames the position already passes 4.0 at step 51 and must keep running until step 63.
TEST(FrameAnimation, NonLoopedStopsOnLastFrameExactlyAndNotBefore) {
    for (const StopCase& c : {StopCase{5, 0.08, 63}, StopCase{10, 0.08, 125}}) {
        SCOPED_TRACE(c.frames);
        TImageSprite s(nullptr);
        s.FrameCount = c.frames;
        s.FrameSpeed = c.speed;
        double sum = 0;
        for (int step = 1; step < c.stopStep; ++step) {
            s.Advance(1);
            sum += c.speed;
            // An exact comparison, so the sprite must build FramePos by adding the speed once per
            // step, as this sum does; computing step * speed would round differently and fail.
            ASSERT_EQ(s.FramePos, sum) << "step " << step;
            ASSERT_EQ(s.FrameSpeed, c.speed) << "step " << step;
        }
        // The explosions know they are over only by this exact value, so it must be held.
        for (int step = c.stopStep; step < c.stopStep + 20; ++step) {
            s.Advance(1);
            // Once stopped, the position is held at FrameCount - 1 and the speed drops to zero.
            // Further steps change nothing, so the value stays exactly 4.0 or 9.0.
            ASSERT_EQ(s.FramePos, double(c.frames - 1)) << "step " << step;
            ASSERT_EQ(s.FrameSpeed, 0.0) << "step " << step;
        }
    }
}

// One step from a chosen state. 4.5 + 0.5 reaches the count of 5, so it is clamped to 4 and
// stopped. 3.5 + 0.5 lands on 4, below the count, so it runs on. 0.25 - 0.5 goes below zero, so it
// is clamped to 0 and stopped. 0.25 - 0.25 lands exactly on zero and keeps its speed.
TEST(FrameAnimation, NonLoopedSingleStepEdges) {
    struct {
        const char* what;
        int frames;
        double pos, speed, wantPos, wantSpeed;
    } const cases[] = {
        {"lands exactly on the count", 5, 4.5, 0.5, 4.0, 0.0},
        {"lands exactly on the last frame", 5, 3.5, 0.5, 4.0, 0.5},
        {"already past the end", 5, 7.2, 0.0, 4.0, 0.0},
        {"backwards, still inside", 5, 0.5, -0.25, 0.25, -0.25},
        {"backwards onto zero", 5, 0.25, -0.25, 0.0, -0.25},
        {"backwards below zero", 5, 0.25, -0.5, 0.0, 0.0},
        {"no frames, moving", 0, 0.0, 0.5, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        TImageSprite s(nullptr);
        s.FrameCount = c.frames;
        s.FramePos = c.pos;
        s.FrameSpeed = c.speed;
        s.Advance(1);
        EXPECT_EQ(s.FramePos, c.wantPos) << c.what;
        EXPECT_EQ(s.FrameSpeed, c.wantSpeed) << c.what;
    }
}

// The speeds include some far larger than any loop, such as 1234.567, so a wrap that subtracts
// FrameCount only once would leave the range. A move count of 3 triples each step.
TEST(FrameAnimation, LoopedStaysWithinItsFrames) {
    const double speeds[] = {0.015,    0.1,    0.2,  0.3,  0.4,  1.0,  2.5,  7.3,
                             1234.567, -0.015, -0.1, -0.3, -1.0, -2.5, -7.3, -1234.567};
    for (int frames : {1, 2, 3, 5, 8, 10}) {
        for (double speed : speeds) {
            for (int moveCount : {1, 3}) {
                TImageSprite s(nullptr);
                s.FrameLooped = true;
                s.FrameCount = frames;
                s.FrameSpeed = speed;
                for (int step = 0; step < 400; ++step) {
                    s.Advance(moveCount);
                    ASSERT_GE(s.FramePos, 0.0) << frames << " frames, speed " << speed << " x"
                                               << moveCount << ", step " << step;
                    ASSERT_LT(s.FramePos, double(frames)) << frames << " frames, speed " << speed
                                                          << " x" << moveCount << ", step " << step;
                }
                // Wrapping a loop never writes the speed, whatever the count or direction.
                EXPECT_EQ(s.FrameSpeed, speed); // a loop never stops by itself
            }
        }
    }
}

TEST(FrameAnimation, LoopedWrapKeepsTheFraction) {
    TImageSprite s(nullptr);
    s.FrameLooped = true;
    s.FrameCount = 3;
    s.FramePos = 2.5;
    s.FrameSpeed = 1.0;
    s.Advance(1); // 3.5 wraps to 0.5
    EXPECT_DOUBLE_EQ(s.FramePos, 0.5);
    s.FrameSpeed = -1.0;
    s.Advance(1); // -0.5 wraps to 2.5
    EXPECT_DOUBLE_EQ(s.FramePos, 2.5);
    s.FrameSpeed = 10.25;
    s.Advance(1); // 12.75 wraps to 0.75
    EXPECT_DOUBLE_EQ(s.FramePos, 0.75);
}

// A loop run backwards lands on a sum just below zero, a hair under a whole loop; adding the
// frame count must not round it up onto FrameCount itself, which names a frame past the loop.
TEST(FrameAnimation, LoopedBackwardsNeverReachesFrameCount) {
    struct {
        int frames;
        double speed;
    } const cases[] = {{3, -0.6}, {5, -0.32}, {3, -1.8}, {2, -0.284}};
    for (const auto& c : cases) {
        TImageSprite s(nullptr);
        s.FrameLooped = true;
        s.FrameCount = c.frames;
        s.FrameSpeed = c.speed;
        for (int step = 1; step <= 600; ++step) {
            s.Advance(1);
            // EXPECT rather than ASSERT, so that one failing case does not keep the other cases
            // from running.
            EXPECT_LT(s.FramePos, double(c.frames))
                << c.frames << " frames, speed " << c.speed << ", step " << step;
            EXPECT_GE(s.FramePos, 0.0);
            if (s.FramePos >= c.frames || s.FramePos < 0) break; // one report per case
        }
    }
}

// With no frames, the position is forced to 0 wherever it started (0.7 here), even though the
// speed keeps running.
TEST(FrameAnimation, NoFramesHoldsFirstFrame) {
    // Looped with no frames, at any speed; and the jet: not looped, no frames, speed 0.
    for (double speed : {0.0, 0.015, -0.4, 5.0}) {
        TImageSprite s(nullptr);
        s.FrameLooped = true;
        s.FrameSpeed = speed;
        s.FramePos = 0.7;
        for (int i = 0; i < 10; ++i)
            s.Advance(1);
        EXPECT_EQ(s.FramePos, 0.0) << speed;
    }
    // The jet keeps the defaults: not looped, no frames, speed 0. Its pattern is FrameBase plus
    // the whole part of FramePos, so it always shows pattern 4.
    TImageSprite jet(nullptr);
    jet.FrameBase = 4;
    for (int i = 0; i < 10; ++i) {
        jet.Advance(1);
        ASSERT_EQ(jet.FramePos, 0.0);
        ASSERT_EQ(jet.PatternIndex(), 4);
    }
}

// ---- Depth order ----

TEST(DepthOrder, NewestOfEqualDepthIsDrawnBeneath) {
    // Draw order runs back to front. A new sprite at the default depth goes before every sprite of
    // equal depth, so the oldest, a, is drawn last. After c.SetZ(1), c is reinserted before a, the
    // first entry of depth at least 1. Then b goes to the front at -1, and a goes before b.
    TSpriteEngine root;
    Probe a(&root, "a", nullptr), b(&root, "b", nullptr), c(&root, "c", nullptr);
    EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"c", "b", "a"}));
    a.SetZ(1);
    EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"c", "b", "a"}));
    c.SetZ(1); // joins a's depth, so it goes beneath a
    EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"b", "c", "a"}));
    b.SetZ(-1);
    a.SetZ(-1);
    EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"a", "b", "c"}));
    EXPECT_EQ(NamesOf(root.Children()), (Names{"a", "b", "c"})); // creation order untouched
}

// If an unchanged depth still caused a reinsertion, b.SetZ(0) would move b ahead of c. The test
// therefore requires SetZ to do nothing when the depth is the same.
TEST(DepthOrder, SettingTheSameDepthMovesNothing) {
    TSpriteEngine root;
    Probe a(&root, "a", nullptr), b(&root, "b", nullptr), c(&root, "c", nullptr);
    for (Probe* p : {&b, &a, &c}) {
        p->SetZ(0);
        EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"c", "b", "a"})) << p->Name;
    }
    // Moving all three to 7 one by one still ends in c, b, a. a goes to the end, b goes before a,
    // and c goes before b, each before the first entry already at 7.
    for (Probe* p : {&a, &b, &c})
        p->SetZ(7);
    const Names before = NamesOf(root.DrawOrder());
    EXPECT_EQ(before, (Names{"c", "b", "a"}));
    b.SetZ(7);
    a.SetZ(7);
    EXPECT_EQ(NamesOf(root.DrawOrder()), before);
}

// Against a plain model: each (re)insertion goes before the first entry of equal or higher depth.
TEST(DepthOrder, RandomDepthChangesMatchTheInsertionRule) {
    // A fixed seed, so the 600 operations are the same sequence on every run.
    std::mt19937 rng(12345);
    TSpriteEngine root;
    // Declared after root, so these probes are destroyed first, while root still exists.
    std::vector<std::unique_ptr<Probe>> sprites;
    std::vector<TSprite*> model;
    auto insert = [&model](TSprite* s) {
        auto at =
            std::find_if(model.begin(), model.end(), [s](TSprite* e) { return e->Z() >= s->Z(); });
        model.insert(at, s);
    };
    for (int op = 0; op < 600; ++op) {
        // At least three sprites are made first. After that, about one operation in four makes a
        // new sprite and the rest change a depth.
        if (sprites.size() < 3 || rng() % 4 == 0) {
            sprites.push_back(
                std::make_unique<Probe>(&root, "s" + std::to_string(sprites.size()), nullptr));
            insert(sprites.back().get());
        } else {
            Probe& p = *sprites[rng() % sprites.size()];
            // Depths range from -3 to 3, so equal depths, and repeats of a sprite's current depth,
            // are frequent.
            const int z = int(rng() % 7) - 3;
            // The model reinserts only on a real change, which matches the rule that setting the
            // same depth moves nothing.
            if (z != p.Z()) {
                model.erase(std::find(model.begin(), model.end(), &p));
                p.SetZ(z);
                insert(&p);
            } else {
                p.SetZ(z);
            }
        }
        // Compared after every operation, so the first operation that diverges is the one
        // reported.
        ASSERT_EQ(NamesOf(root.DrawOrder()), NamesOf(model)) << "after op " << op;
    }
}

TEST(DepthOrder, DestroyedSpriteLeavesBothLists) {
    TSpriteEngine root;
    auto a = std::make_unique<Probe>(&root, "a", nullptr);
    Probe b(&root, "b", nullptr);
    auto child = new Probe(a.get(), "a1", nullptr); // owned by a
    (void)child;
    // The child counts in a, not in root.
    EXPECT_EQ(a->Count(), 1);
    // Destroying a must take it out of both of root's lists. Otherwise they would still hold a
    // dangling pointer.
    a.reset();
    EXPECT_EQ(NamesOf(root.Children()), (Names{"b"}));
    EXPECT_EQ(NamesOf(root.DrawOrder()), (Names{"b"}));
}

// ---- Boxes and patterns ----

struct BoxCase {
    double cx, cy; // the container's position
    double x, y;
    TRect expected;
};

TEST(Boxes, AbsolutePositionIsTruncatedTowardZero) {
    const BoxCase cases[] = {
        {0, 0, 2.9, 3.99, {2, 3, 12, 8}},         {0, 0, -0.5, -0.99, {0, 0, 10, 5}},
        {0, 0, -1.7, -2.2, {-1, -2, 9, 3}},       {0, 0, -640.5, 479.5, {-640, 479, -630, 484}},
        {0.6, 0.6, 0.6, 0.6, {1, 1, 11, 6}}, // summed first, then truncated
        {-0.6, -0.6, -0.6, -0.6, {-1, -1, 9, 4}}, {5, -5, -5.5, 5.5, {0, 0, 10, 5}},
    };
    for (const BoxCase& c : cases) {
        TSpriteEngine root;
        // A plain TSprite used only as a container that contributes its offset.
        TSprite holder(&root);
        holder.X = c.cx;
        holder.Y = c.cy;
        TSprite s(&holder);
        s.X = c.x;
        s.Y = c.y;
        s.Width = 10;
        s.Height = 5;
        EXPECT_EQ(s.BoxRect(), c.expected) << c.cx << "," << c.cy << " + " << c.x << "," << c.y;
    }
}

struct ImageRectCase {
    const char* what;
    int picW, picH, pw, ph; // picture and pattern
    int boxW, boxH;
    // The offset of the picture's corner from the box's corner.
    int shiftX, shiftY;
};

// The offset is (box size - pattern size) / 2 in integer division, which rounds toward zero. For
// the jet, (150 - 130) / 2 = 10 and (85 - 74) / 2 = 5. For the base, (600 - 100) / 2 = 250. For
// the even case, (16 - 30) / 2 = -7 and (8 - 38) / 2 = -15.
TEST(Boxes, PatternIsCentredInTheBox) {
    const ImageRectCase cases[] = {
        {"jet", 130, 445, 130, 74, 150, 85, 10, 5},
        {"base", 190, 100, 95, 100, 95, 600, 0, 250},
        {"shell", 16, 8, 16, 8, 16, 8, 0, 0},
        {"box smaller by an odd amount", 13, 9, 13, 9, 10, 6, -1, -1}, // -3 div 2 is -1
        {"box smaller by an even amount", 30, 38, 30, 38, 16, 8, -7, -15},
    };
    for (const ImageRectCase& c : cases) {
        auto image = MakeImage(c.picW, c.picH, c.pw, c.ph, [](int, int) { return 1u; });
        TSpriteEngine root;
        TImageSprite s(&root);
        s.Image = image.get();
        // This gives a box corner of (20, -3) by truncation.
        s.X = 20.8;
        s.Y = -3.4;
        s.Width = c.boxW;
        s.Height = c.boxH;
        const TRect box = s.BoxRect();
        EXPECT_EQ(s.ImageRect(), Bounds(box.Left + c.shiftX, box.Top + c.shiftY, c.boxW, c.boxH))
            << c.what;
    }
}

// The index is FrameBase plus the truncated FramePos, with no wrap to the picture's 4 patterns. So
// 3 + 4.7 gives 7, and 2 + (-0.5) gives 2.
TEST(Boxes, PatternIndexIsNotReducedToThePictures) {
    struct {
        int base;
        double pos;
        int expected;
    } const cases[] = {{0, 0.99, 0}, {0, 4.0, 4}, {3, 4.7, 7}, {4, 0, 4}, {2, -0.5, 2}};
    auto explosion = MakeImage(192, 32, 48, 32, [](int, int) { return 1u; }); // 4 patterns
    for (const auto& c : cases) {
        TImageSprite s(nullptr);
        s.Image = explosion.get();
        s.FrameBase = c.base;
        s.FramePos = c.pos;
        EXPECT_EQ(s.PatternIndex(), c.expected) << c.base << " + " << c.pos;
    }
}

// ---- Move pass ----

TEST(MovePass, EverySpriteOnceInCreationOrderHiddenToo) {
    // The move pass goes in creation order, depth-first into each container's children. Neither
    // depth nor visibility changes the order or skips a sprite, and each Advance gets the MoveAll
    // count unchanged.
    Names log;
    TDXSpriteEngine engine; // moving needs no play area
    TSpriteEngine& root = engine.Engine();
    Probe a(&root, "a", &log), b(&root, "b", &log), c(&root, "c", &log), d(&root, "d", &log);
    Probe c1(&c, "c1", &log), c2(&c, "c2", &log);
    a.SetZ(5);
    b.Visible = false;
    c.SetZ(-2);
    c.Visible = false; // its children are still moved
    c1.SetZ(1);
    engine.MoveAll(3);
    EXPECT_EQ(log, (Names{"move a", "move b", "move c", "move c1", "move c2", "move d"}));
    for (Probe* p : {&a, &b, &c, &c1, &c2, &d})
        EXPECT_EQ(p->Moves, std::vector<int>{3}) << p->Name;
}

// late is not moved on its first step, but own is. The test therefore requires the root's children
// to be fixed for the step, while b's children are visited only after b's own Advance has run.
TEST(MovePass, SpriteMadeDuringThePassWaitsForTheNextStep) {
    Names log;
    TDXSpriteEngine engine;
    TSpriteEngine& root = engine.Engine();
    Probe a(&root, "a", &log), b(&root, "b", &log);
    Probe* late = nullptr; // made under the root by a
    Probe* own = nullptr;  // made by b under itself, before b's children are counted
    a.OnAdvance = [&](int) {
        if (!late) late = new Probe(&root, "late", &log);
    };
    b.OnAdvance = [&](int) {
        if (!own) own = new Probe(&b, "own", &log);
    };
    engine.MoveAll(1);
    EXPECT_EQ(log, (Names{"move a", "move b", "move own"}));
    log.clear();
    engine.MoveAll(1);
    EXPECT_EQ(log, (Names{"move a", "move b", "move own", "move late"}));
}

// ---- Draw pass ----

class DrawPass : public ::testing::Test {
protected:
    // The sky fill marks every pixel no sprite painted, so pixels that were written can be told
    // apart.
    void SetUp() override {
        target.SetSize(64, 32);
        target.Fill(kSky);
        root.SetTarget(&target);
    }
    Probe& Add(const char* name, double x, double y, int w = 8, int h = 4, TSprite* in = nullptr) {
        sprites.push_back(new Probe(in ? in : &root, name, &log)); // the root owns it
        Probe& p = *sprites.back();
        p.X = x, p.Y = y, p.Width = w, p.Height = h;
        return p;
    }
    static constexpr std::uint32_t kSky = 0x123456;
    TDirectDrawSurface target;
    Names log;
    TSpriteEngine root;
    std::vector<Probe*> sprites;
};

// By depth, root's order is d and b (depth 0, newest first), then c at depth 1, then a at 2. c is
// painted before its children, and among them c2 at -1 goes before c1 at 0.
TEST_F(DrawPass, BackToFrontByDepthContainerBeforeItsChildren) {
    Probe& a = Add("a", 1, 1);
    Add("b", 2, 2);
    Probe& c = Add("c", 3, 3);
    Add("d", 4, 4);
    Add("c1", 0, 0, 8, 4, &c);
    Probe& c2 = Add("c2", 1, 1, 8, 4, &c);
    a.SetZ(2);
    c.SetZ(1);
    c2.SetZ(-1);
    root.Draw();
    EXPECT_EQ(log, (Names{"paint d", "paint b", "paint c", "paint c2", "paint c1", "paint a"}));
    EXPECT_EQ(target.Pixel(0, 0), kSky); // probes without a picture paint nothing
}

// Boxes are 8 x 4 on a 64 x 32 area. At x = -8 the box ends at column 0 and misses the area. At -7
// it covers column 0, and at 31.9 it truncates to row 31.
TEST_F(DrawPass, HiddenAndOffAreaSpritesAreNotPaintedButStillMoveAndMeet) {
    struct {
        const char* name;
        double x, y;
        bool visible, painted;
    } const cases[] = {
        {"inside", 10, 10, true, true},
        {"hidden", 10, 10, false, false},
        {"left", -8, 10, true, false},
        {"right", 64, 10, true, false},
        {"above", 10, -4, true, false},
        {"below", 10, 32, true, false},
        {"part left", -7, 10, true, true},
        {"part below", 10, 31.9, true, true},
        {"part left, trunc", -7.9, 10, true, true}, // trunc(-7.9) is -7
    };
    for (const auto& c : cases)
        Add(c.name, c.x, c.y).Visible = c.visible;
    // The second sprite added, the one named "hidden". Its child shows that hiding a sprite also
    // keeps its children from being painted.
    Probe& hidden = *sprites[1];
    Add("child of hidden", 20, 20, 8, 4, &hidden);
    root.Draw();
    // The probes were added in case order, so sprites[i] belongs to cases[i]. The child added
    // afterwards is sprites.back().
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(sprites[i]->Paints, cases[i].painted ? 1 : 0) << cases[i].name;
    EXPECT_EQ(sprites.back()->Paints, 0) << "child of a hidden sprite";

    // Off the area or hidden, they are still moved and still met by a scan.
    TDXSpriteEngine engine;
    Probe off(&engine.Engine(), "off", nullptr), tester(&engine.Engine(), "tester", nullptr);
    off.X = tester.X = -100;
    off.Y = tester.Y = 900;
    off.Width = tester.Width = 8;
    off.Height = tester.Height = 4;
    off.Visible = false;
    int contacts = 0;
    tester.OnContact = [&](TSprite& o) { contacts += &o == &off; };
    // The scan runs from inside the move pass, as the game's actors run theirs. Only contacts with
    // the hidden, far-off sprite are counted.
    tester.OnAdvance = [&](int) { tester.CheckHits(); };
    engine.MoveAll(1);
    EXPECT_EQ(off.Moves.size(), 1u);
    EXPECT_EQ(contacts, 1);
}

TEST_F(DrawPass, PaintsThePatternCentredAndNewestOfEqualDepthBeneath) {
    auto red = SolidImage(4, 2, 0xFF0000);
    auto green = SolidImage(4, 2, 0x00FF00);
    // With the offset rule above, (8 - 4) / 2 = 2 and (6 - 2) / 2 = 2.
    Probe& first = Add("first", 10.9, -0.5, 8, 6); // box (10, 0), pattern at (12, 2)
    first.Image = red.get();
    // Its 4 x 2 box equals its pattern, at rows 3 and 4. The newer sprite is drawn first, so red
    // covers row 3 and only row 4 stays green.
    Probe& second = Add("second", 12.0, 3.0, 4, 2); // overlaps the red pattern's last row
    second.Image = green.get();
    root.Draw();
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint32_t want = kSky;
            if (x >= 12 && x < 16 && y >= 2 && y < 4)
                want = 0xFF0000; // drawn last: on top
            else if (x >= 12 && x < 16 && y >= 4 && y < 5)
                want = 0x00FF00;
            ASSERT_EQ(target.Pixel(x, y), want) << x << "," << y;
        }
    }
    // A frame past the picture's patterns shows nothing.
    target.Fill(kSky);
    second.Visible = false;
    first.FrameBase = 1;
    root.Draw();
    // The sprite is still painted but puts no pixel on the target.
    EXPECT_EQ(first.Paints, 2);
    EXPECT_TRUE(std::all_of(target.Pixels().begin(), target.Pixels().end(),
                            [](std::uint32_t p) { return p == kSky; }));
}

// The headless platform is installed for the whole test and removed at the end. The inner block
// destroys the area and the engine while it is still installed.
TEST(DrawAll, NothingIsDrawnWithoutAPlayArea) {
    HeadlessPlatform platform;
    SetPlatform(&platform);
    auto image = SolidImage(4, 4, 0xFFFFFF);
    Names log;
    {
        TDXDraw area("area", nullptr);
        area.SetBounds(0, 0, 32, 16);
        TDXSpriteEngine engine;
        Probe s(&engine.Engine(), "s", &log);
        s.Image = image.get();
        s.Width = s.Height = 4;

        engine.DrawAll(); // unbound
        engine.SetDXDraw(&area);
        // Binding alone gives no target. Only Initialize hands the engine the area's surface and
        // sets its size from the area's bounds, and Finalize takes the surface away again.
        engine.DrawAll(); // bound, not initialised
        EXPECT_EQ(engine.Engine().Target(), nullptr);
        EXPECT_EQ(s.Paints, 0);

        area.Initialize();
        ASSERT_EQ(engine.Engine().Target(), &area.Surface);
        EXPECT_EQ(engine.Engine().TargetRect(), (TRect{0, 0, 32, 16}));
        EXPECT_EQ(engine.Engine().Width, 32);
        EXPECT_EQ(engine.Engine().Height, 16);
        engine.DrawAll();
        EXPECT_EQ(s.Paints, 1);
        EXPECT_EQ(area.Surface.Pixel(0, 0), 0xFFFFFFu);

        area.Finalize();
        EXPECT_EQ(engine.Engine().Target(), nullptr);
        engine.DrawAll();
        EXPECT_EQ(s.Paints, 1);
    }
    SetPlatform(nullptr);
}

// ---- Hit scan ----

class HitScan : public ::testing::Test {
protected:
    Probe& Add(const char* name, double x, double y, int w = 10, int h = 10,
               TSprite* in = nullptr) {
        sprites.push_back(new Probe(in ? in : &root, name, &log)); // the root owns it
        Probe& p = *sprites.back();
        p.X = x, p.Y = y, p.Width = w, p.Height = h;
        return p;
    }
    // Keeps the names from the "hit X" entries: rfind at position 0 tests the prefix, and
    // substr(4) drops "hit ".
    Names Contacts() const {
        Names out;
        for (const std::string& e : log)
            if (e.rfind("hit ", 0) == 0) out.push_back(e.substr(4));
        return out;
    }
    Names log;
    TSpriteEngine root;
    std::vector<Probe*> sprites;
};

// Boxes are half-open, so boxes that share an edge or a corner do not touch. 9.9 truncates to 9,
// an overlap of one column. -9.5 truncates to -9, so its box ends at 1 and overlaps column 0. The
// expected contacts are in creation order.
TEST_F(HitScan, SharedEdgesNeverTouchTruncatedPositionsDo) {
    Probe& t = Add("T", 0, 0);
    struct {
        const char* name;
        double x, y;
        bool touched;
    } const cases[] = {
        {"right edge", 10, 0, false},   {"left edge", -10, 0, false},
        {"bottom edge", 0, 10, false},  {"top edge", 0, -10, false},
        {"corner", 10, 10, false},      {"corner above", -10, -10, false},
        {"one in right", 9.9, 0, true}, {"one in left", -9.5, 0, true}, // trunc(-9.5) is -9
        {"one in top", 0, -9.99, true}, {"far", 300, 300, false},
    };
    for (const auto& c : cases)
        Add(c.name, c.x, c.y);
    t.CheckHits();
    Names want;
    for (const auto& c : cases)
        if (c.touched) want.push_back(c.name);
    EXPECT_EQ(Contacts(), want);
}

// The scan goes in creation order, depth-first. It skips the tester itself but not its child, and
// it meets the hidden c as well. a's depth of 3 does not move it.
TEST_F(HitScan, EveryTouchedSpriteHiddenTooInTreeOrder) {
    Probe& a = Add("a", 5, 5);
    Probe& t = Add("T", 0, 0);
    Probe& b = Add("b", 1, 1);
    Add("b1", 2, 2, 10, 10, &b);
    Add("c", 3, 3).Visible = false;
    Add("t1", -1, -1, 10, 10, &t); // the tester's own child is still visited, right after it
    a.SetZ(3);                     // depth plays no part in the scan
    t.CheckHits();
    EXPECT_EQ(Contacts(), (Names{"a", "t1", "b", "b1", "c"}));
}

// The tester's own test is asked first, and the other side is asked only if the first says yes.
// The hit is reported to T, with S as the other sprite, only when both agree. With s.X = 10 the
// boxes only share an edge, so the box pre-test stops the check before either hook.
TEST_F(HitScan, BothOwnTestsMustPass) {
    Probe& t = Add("T", 0, 0);
    Probe& s = Add("S", 5, 5);
    for (bool tSays : {false, true}) {
        for (bool sSays : {false, true}) {
            log.clear();
            t.Test = [&](TSprite&) { return tSays; };
            s.Test = [&](TSprite&) { return sSays; };
            t.CheckHits();
            Names want = {"test T->S"};
            if (tSays) want.push_back("test S->T");
            if (tSays && sSays) want.push_back("hit S");
            EXPECT_EQ(log, want) << tSays << sSays;
        }
    }
    log.clear();
    s.X = 10; // boxes apart: neither own test is asked
    t.CheckHits();
    EXPECT_TRUE(log.empty());
}

// T's box is taken once, at the start: {0, 0, 10, 10}. After T jumps to 100, the scan still meets
// "stays" (now hidden) and "moved in" (now at 5), and misses "moved away" and "where T went". Root
// keeps the tester and that box afterwards.
TEST_F(HitScan, TesterBoxIsTakenOnceHooksMayMoveOthers) {
    Probe& t = Add("T", 0, 0);
    Add("first", 0, 0);
    Probe& stays = Add("stays", 0, 0); // still met although T has moved away
    Add("where T went", 100, 0);       // not met: T's box is the one taken at the start
    Probe& moved_away = Add("moved away", 0, 0);
    Probe& moved_in = Add("moved in", 500, 500);
    t.OnContact = [&](TSprite& o) {
        if (Probe::NameOf(o) != "first") return;
        t.X = 100;
        moved_away.X = 200;
        moved_in.X = moved_in.Y = 5;
        stays.Visible = false;
    };
    t.CheckHits();
    EXPECT_EQ(Contacts(), (Names{"first", "stays", "moved in"}));
    EXPECT_EQ(root.CollisionSprite, &t);
    EXPECT_EQ(root.CollisionRect, (TRect{0, 0, 10, 10}));

    log.clear();
    // A sprite with no container belongs to no tree, so there is nothing to scan, however large
    // its box.
    TSprite loose(nullptr); // not in any tree: no scan at all
    loose.Width = loose.Height = 1000;
    loose.CheckHits();
    EXPECT_TRUE(log.empty());
}

// ---- The game's roster ----

class Roster : public GameFixture {
protected:
    // In the order the game creates its actors under the root.
    std::vector<TSprite*> Actors() const {
        return {TheGame().MySprite,     TheGame().SpriteAmu,     TheGame().SpriteAmu2,
                TheGame().SpriteRocket, TheGame().SpriteRocket2, TheGame().SpriteUFO,
                TheGame().SpriteBaza,   TheGame().SpriteHeliko,  TheGame().SpriteAmuEnemy};
    }
};

TEST_F(Roster, DepthOrderAndCreationOrder) {
    TSpriteEngine& root = Form1->DXSpriteEngine1.Engine();
    EXPECT_EQ(root.Children(), Actors());
    const std::vector<TSprite*> backToFront = {
        TheGame().SpriteHeliko,  TheGame().SpriteBaza,     TheGame().SpriteUFO,
        TheGame().SpriteRocket2, TheGame().SpriteRocket,   TheGame().SpriteAmu2,
        TheGame().MySprite,      TheGame().SpriteAmuEnemy, TheGame().SpriteAmu};
    EXPECT_EQ(root.DrawOrder(), backToFront);
    // Five game steps leave the back-to-front order exactly as the game set it up.
    Tick(5);
    EXPECT_EQ(root.DrawOrder(), backToFront);
}

TEST_F(Roster, StepAllocatesNothing) {
    TDXSpriteEngine& engine = Form1->DXSpriteEngine1;
    // A play area must be bound, or DrawAll would return before painting and the count would miss
    // the draw work.
    ASSERT_NE(engine.Engine().Target(), nullptr);
    // The headless sound device makes a voice for every effect played; that is the sound
    // layer's business, not the sprites', so the step is counted with the sound off.
    Form1->MenuOptionSoundOffClick();
    // These steps run before counting, so allocations made when something is first used fall
    // outside the window.
    Tick(5);
    const std::vector<TSprite*> actors = Actors();
    g_allocations = 0;
    g_counting = true;
    // Each step is the game's sequence: move everything, let every actor scan for hits, then draw.
    for (int step = 0; step < 3; ++step) {
        engine.MoveAll(1);
        for (TSprite* s : actors)
            s->CheckHits();
        engine.DrawAll();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);

    // The counter itself sees an allocation.
    g_counting = true;
    // Proves the replacement is the operator new in use. Without this, a count of zero could mean
    // nothing was being counted at all.
    void* block = ::operator new(16);
    g_counting = false;
    ::operator delete(block);
    EXPECT_EQ(g_allocations, 1);
}

} // namespace
