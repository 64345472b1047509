// Tests for the image lists: the shipped catalogue, the pattern grid and tiles, and pattern
// drawing.
#include "platform/dx/ImageList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/GameFixture.h"

namespace {

// Canvas fills every destination with this value, and Untouched and Drawn compare against it, so
// any pixel that differs from it was written by DrawPattern.
constexpr std::uint32_t kSentinel = 0x0A0B0C; // a destination colour no test picture uses

// Every pixel names its own place, so a copied pixel tells where it came from.
std::uint32_t Numbered(int x, int y) {
    // For example, Numbered(3, 2) = 0x100000 + 2 * 4096 + 3 = 0x102003. Values stay distinct while
    // x is below 4096, and the widest picture here is 1100.
    return 0x100000u + std::uint32_t(y) * 4096u + std::uint32_t(x);
}

// Pixels are pushed row by row, so pixel (x, y) sits at index y * w + x, the same layout At reads.
TDIBPicture NumberedPicture(int w, int h) {
    TDIBPicture pic{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pic.Pixels.push_back(Numbered(x, y));
    return pic;
}

// The size_t casts keep the index product out of int arithmetic.
std::uint32_t At(const TDIBPicture& pic, int x, int y) {
    return pic.Pixels[std::size_t(y) * std::size_t(pic.Width) + std::size_t(x)];
}

// Stored pattern sizes of 0 or below fall back to the picture's side, as kGrids shows. Making the
// item opaque means every pattern pixel is copied.
void MakeNumbered(TPictureCollectionItem& item, int w, int h, int pw, int ph) {
    item.Picture = NumberedPicture(w, h);
    item.SetPatternWidth(pw);
    item.SetPatternHeight(ph);
    item.Transparent = false;
}

// Checks a whole destination after one pattern of pw x ph was drawn at (x, y): where the pattern
// lands, the source pixel (or the old pixel where it is the key); everywhere else untouched.
::testing::AssertionResult Drawn(const TDirectDrawSurface& dest, int x, int y, int pw, int ph,
                                 const std::function<std::uint32_t(int, int)>& source,
                                 std::optional<std::uint32_t> key,
                                 std::uint32_t background = kSentinel) {
    // Every destination pixel is checked, not only the pattern's box, so a write outside the
    // pattern or a clip off by one counts as wrong.
    int bad = 0;
    std::string first;
    for (int dy = 0; dy < dest.Height(); ++dy) {
        for (int dx = 0; dx < dest.Width(); ++dx) {
            const int u = dx - x, v = dy - y;
            std::uint32_t want = background;
            if (u >= 0 && v >= 0 && u < pw && v < ph) {
                const std::uint32_t s = source(u, v);
                // With a key, a source pixel equal to it must leave the background in place.
                // Without a key, every pattern pixel must be copied.
                if (!key || s != *key) want = s;
            }
            // bad++ == 0 holds only for the first mismatch, so first keeps that one pixel's
            // description while bad counts them all.
            if (dest.Pixel(dx, dy) != want && bad++ == 0)
                first = "at (" + std::to_string(dx) + ", " + std::to_string(dy) + ") want " +
                        std::to_string(want) + " got " + std::to_string(dest.Pixel(dx, dy));
        }
    }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " wrong pixels, first " << first;
}

bool Untouched(const TDirectDrawSurface& dest) {
    for (std::uint32_t p : dest.Pixels())
        if (p != kSentinel) return false;
    return true;
}

TDirectDrawSurface Canvas(int w, int h) {
    TDirectDrawSurface s(w, h);
    s.Fill(kSentinel);
    return s;
}

// Each char passes through unsigned char first, because handing toupper or tolower a negative char
// value is undefined.
std::string Cased(std::string s, int (*f)(int)) {
    for (char& c : s)
        c = static_cast<char>(f(static_cast<unsigned char>(c)));
    return s;
}

// ---------------------------------------------------------------------------------------------
// The real catalogue, as the started program holds it.

class ImageCatalog : public GameFixture {
protected:
    // Play returns DXImageList2's items and Score returns DXImageList3's, as the started program
    // holds them.
    TPictureCollection& Play() { return Form1->DXImageList2.Items; }
    TPictureCollection& Score() { return Form1->DXImageList3.Items; }
};

// Stored sizes can differ from effective ones: Background2 stores 0 x 0 and draws as 640 x 480.
// Columns are w / pw and rows are h / ph. For example, Explosion has 192 / 48 = 4 columns and 1
// row, while Jet has 445 / 74 = 6 rows with one pixel row left over.
struct CatalogRow {
    bool score; // DXImageList3
    int index;
    const char* name;
    int w, h;               // picture
    int storedPW, storedPH; // as stored
    int pw, ph;             // effective
    int columns, rows, total;
    bool transparent;
    TColor color;
    // The key is 0 for opaque rows and is then never compared.
    std::uint32_t key; // the surface pixel of the key colour (unused when opaque)
};

const CatalogRow kCatalog[] = {
    {false, 0, "BackGround", 640, 480, 640, 480, 640, 480, 1, 1, 1, false, 14069107, 0},
    {false, 1, "Jet", 130, 445, 130, 74, 130, 74, 1, 6, 6, true, clBlue, 0x0000FF},
    {false, 2, "Amunicja", 16, 8, 16, 8, 16, 8, 1, 1, 1, true, clBlack, 0x000000},
    {false, 3, "Rocket", 100, 93, 100, 31, 100, 31, 1, 3, 3, true, clBlue, 0x0000FF},
    {false, 4, "Explosion", 192, 32, 48, 32, 48, 32, 4, 1, 4, true, clBlack, 0x000000},
    {false, 5, "UFO", 55, 52, 55, 26, 55, 26, 1, 2, 2, true, clWhite, 0xFFFFFF},
    {false, 6, "Baza", 190, 100, 95, 100, 95, 100, 2, 1, 2, true, clBlack, 0x000000},
    {false, 7, "Helikopter", 120, 177, 120, 59, 120, 59, 1, 3, 3, true, clBlue, 0x0000FF},
    {false, 8, "Background2", 640, 480, 0, 0, 640, 480, 1, 1, 1, false, 16055540, 0},
    {false, 9, "EnemyJet", 120, 177, 120, 59, 120, 59, 1, 3, 3, true, clBlue, 0x0000FF},
    {false, 10, "Mirage", 80, 384, 80, 48, 80, 48, 1, 8, 8, true, clWhite, 0xFFFFFF},
    {false, 11, "town", 640, 480, 640, 480, 640, 480, 1, 1, 1, false, 15445100, 0},
    {false, 12, "ship", 220, 136, 220, 68, 220, 68, 1, 2, 2, true, clBlue, 0x0000FF},
    {false, 13, "Amunicja2", 92, 38, 30, 38, 30, 38, 3, 1, 3, true, clBlue, 0x0000FF},
    {false, 14, "Explosion2", 710, 81, 71, 81, 71, 81, 10, 1, 10, true, 16579836, 0xFCFCFC},
    {true, 0, "Leds", 13, 230, 13, 23, 13, 23, 1, 10, 10, true, clBlack, 0x000000},
};

TEST_F(ImageCatalog, EveryItemHasItsNameSizesGridAndKey) {
    // Checking the counts first means a list with an extra or a missing item fails here, rather
    // than passing on just the rows the table happens to list.
    ASSERT_EQ(Play().Count(), 15);
    ASSERT_EQ(Score().Count(), 1);
    for (const CatalogRow& r : kCatalog) {
        SCOPED_TRACE(r.name);
        TPictureCollection& list = r.score ? Score() : Play();
        TPictureCollectionItem& item = list.ImageAt(r.index);
        EXPECT_EQ(item.Name, r.name);
        EXPECT_EQ(item.Picture.Width, r.w);
        EXPECT_EQ(item.Picture.Height, r.h);
        EXPECT_EQ(item.StoredPatternWidth(), r.storedPW);
        EXPECT_EQ(item.StoredPatternHeight(), r.storedPH);
        EXPECT_EQ(item.PatternWidth(), r.pw);
        EXPECT_EQ(item.PatternHeight(), r.ph);
        EXPECT_EQ(item.Columns(), r.columns);
        EXPECT_EQ(item.Rows(), r.rows);
        EXPECT_EQ(item.PatternTotal(), r.total);
        EXPECT_EQ(item.SkipWidth, 0);
        EXPECT_EQ(item.SkipHeight, 0);
        EXPECT_FALSE(item.SystemMemory);
        EXPECT_EQ(item.Transparent, r.transparent);
        EXPECT_EQ(item.TransparentColor, r.color);
        // The built table has exactly `total` entries.
        EXPECT_NE(item.PatternSurface(r.total - 1), nullptr);
        EXPECT_EQ(item.PatternSurface(r.total), nullptr);
        // The key must occur in the picture itself, and every pattern of the item carries that
        // same key value.
        if (r.transparent) {
            // The key is a colour the sprite really uses for its background.
            int keyed = 0;
            for (std::uint32_t p : item.Picture.Pixels)
                keyed += p == r.key;
            EXPECT_GT(keyed, 0);
            for (int i = 0; i < r.total; ++i)
                EXPECT_EQ(item.PatternKey(i), r.key) << i;
        }
        // The name finds the item whatever its letter case.
        EXPECT_EQ(&list.FindImage(r.name), &item);
        EXPECT_EQ(&list.FindImage(Cased(r.name, ::toupper)), &item);
        EXPECT_EQ(&list.FindImage(Cased(r.name, ::tolower)), &item);
    }
}

// The cases cover a trailing space, a prefix, the empty name, a name past the last Explosion, and
// names held only by the other list. Each must raise EPictureCollectionError quoting the name
// exactly as given.
TEST_F(ImageCatalog, UnknownNamesRaiseNotFoundWithTheName) {
    struct Case {
        TPictureCollection* list;
        const char* name;
    };
    const Case cases[] = {
        {&Play(), "nope"}, {&Play(), "Jet "},       {&Play(), "Je"},
        {&Play(), ""},     {&Play(), "Explosion3"}, {&Play(), "Leds"}, // the other list's
        {&Score(), "Jet"},
    };
    for (const Case& c : cases) {
        try {
            c.list->FindImage(c.name);
            ADD_FAILURE() << "'" << c.name << "' was found";
        } catch (const EPictureCollectionError& e) {
            EXPECT_EQ(std::string(e.what()), "Image '" + std::string(c.name) + "' not found");
        }
    }
}

// Index -1 and index Count() raise on both lists, while the last valid index of each still returns
// its item.
TEST_F(ImageCatalog, ImageAtOutsideTheListRaises) {
    EXPECT_THROW(Play().ImageAt(-1), Exception);
    EXPECT_THROW(Play().ImageAt(15), Exception);
    EXPECT_THROW(Score().ImageAt(1), Exception);
    EXPECT_EQ(Play().ImageAt(14).Name, "Explosion2");
    EXPECT_EQ(Score().ImageAt(0).Name, "Leds");
}

// Where each pattern's tile starts in the picture, for the images cut into two tiles; every
// other image is one tile, the whole picture.
struct TileCase {
    const char* name;
    int tileW, tileH;   // the tile holding pattern 0
    int secondFrom;     // first pattern in the second tile, or -1
    int tile2W, tile2H; // that tile
    int tile2X;         // its left edge in the picture
};

// Jet's tile is 6 rows of 74 = 444 pixels tall, so the 445-pixel picture's last row is left out.
// Amunicja2's tile is 3 * 30 = 90 of 92 columns. Explosion2's 10 patterns of 71 are split: the
// first tile holds 8 (568 pixels) and the second holds 2 (142 pixels) starting at x 568.
const TileCase kTiles[] = {
    {"Jet", 130, 444, -1, 0, 0, 0},
    {"Amunicja2", 90, 38, -1, 0, 0, 0},
    {"Explosion2", 568, 81, 8, 142, 81, 568},
};

TEST_F(ImageCatalog, PatternsLieInTheirTilesAndHoldThePicturesPixels) {
    std::vector<std::pair<TPictureCollectionItem*, TileCase>> all;
    for (const CatalogRow& r : kCatalog) {
        TPictureCollectionItem& item = (r.score ? Score() : Play()).ImageAt(r.index);
        // By default an item is one tile the size of the whole picture. The kTiles rows replace
        // this default for the three items they name.
        TileCase t{r.name, r.w, r.h, -1, 0, 0, 0};
        for (const TileCase& special : kTiles)
            if (item.Name == special.name) t = special;
        all.emplace_back(&item, t);
    }
    for (auto& [item, t] : all) {
        SCOPED_TRACE(item->Name);
        const int cols = item->Columns(), pw = item->PatternWidth(), ph = item->PatternHeight();
        for (int k = 0; k < item->PatternTotal(); ++k) {
            const bool second = t.secondFrom >= 0 && k >= t.secondFrom;
            const TDirectDrawSurface* tile = item->PatternSurface(k);
            ASSERT_NE(tile, nullptr) << k;
            EXPECT_EQ(tile->Width(), second ? t.tile2W : t.tileW) << k;
            EXPECT_EQ(tile->Height(), second ? t.tile2H : t.tileH) << k;
            // Every pattern of the first tile shares pattern 0's surface, and patterns of the
            // second tile do not.
            EXPECT_EQ(tile == item->PatternSurface(0), !second) << k;
            // placeX and placeY give the pattern's place in the picture, while the rectangle is
            // relative to its own tile. For Explosion2 pattern 9, placeX = 9 * 71 = 639, and 639 -
            // 568 = 71 gives the rectangle {71, 0, 142, 81}.
            const int placeX = (k % cols) * pw, placeY = (k / cols) * ph;
            const int originX = second ? t.tile2X : 0;
            const TRect rect = item->PatternRect(k);
            EXPECT_EQ(rect, Bounds(placeX - originX, placeY, pw, ph)) << k;
            int wrong = 0;
            for (int v = 0; v < ph; ++v)
                for (int u = 0; u < pw; ++u)
                    wrong += tile->Pixel(rect.Left + u, rect.Top + v) !=
                             At(item->Picture, placeX + u, placeY + v);
            EXPECT_EQ(wrong, 0) << "pattern " << k;
        }
    }
    // Spelled out: the large explosion's last two patterns sit in their own tile.
    TPictureCollectionItem& ex = Play().FindImage("Explosion2");
    // Pattern 7 covers 7 * 71 = 497 to 568, the end of the first tile, and pattern 8 starts again
    // at 0 in the second tile.
    EXPECT_EQ(ex.PatternRect(7), (TRect{497, 0, 568, 81}));
    EXPECT_EQ(ex.PatternRect(8), (TRect{0, 0, 71, 81}));
    EXPECT_EQ(ex.PatternRect(9), (TRect{71, 0, 142, 81}));
    EXPECT_EQ(ex.PatternSurface(8), ex.PatternSurface(9));
    // Jet pattern 5 covers rows 5 * 74 = 370 to 444, and Amunicja2 pattern 2 covers columns 60 to
    // 90.
    EXPECT_EQ(Play().FindImage("Jet").PatternRect(5), (TRect{0, 370, 130, 444}));
    EXPECT_EQ(Play().FindImage("Amunicja2").PatternRect(2), (TRect{60, 0, 90, 38}));
}

TEST_F(ImageCatalog, EverySpriteDrawsKeyedAtItsOwnSize) {
    for (const CatalogRow& r : kCatalog) {
        if (!r.transparent) continue;
        TPictureCollectionItem& item = (r.score ? Score() : Play()).ImageAt(r.index);
        for (int k = 0; k < r.total; ++k) {
            SCOPED_TRACE(std::string(r.name) + " pattern " + std::to_string(k));
            // The canvas is 6 pixels wider and 4 taller than the pattern, and drawing at (3, 2)
            // leaves a margin on every side. Drawn then requires those margins to keep the
            // sentinel.
            TDirectDrawSurface dest = Canvas(r.pw + 6, r.ph + 4);
            item.DrawPattern(dest, 3, 2, k);
            const int placeX = (k % r.columns) * r.pw, placeY = (k / r.columns) * r.ph;
            EXPECT_TRUE(Drawn(
                dest, 3, 2, r.pw, r.ph,
                [&](int u, int v) { return At(item.Picture, placeX + u, placeY + v); }, r.key));
        }
    }
}

TEST_F(ImageCatalog, PatternsOutsideTheTableDrawNothing) {
    struct Case {
        const char* name;
        int pattern;
    };
    // The small explosion runs one frame longer than it has patterns; the counter never asks
    // for digit 10.
    const Case cases[] = {{"Explosion", 4}, {"Explosion", -1},  {"Jet", 6},
                          {"Amunicja", 1},  {"Explosion2", 10}, {"Leds", 10}};
    for (const Case& c : cases) {
        TPictureCollection& list = std::string(c.name) == "Leds" ? Score() : Play();
        TDirectDrawSurface dest = Canvas(800, 500);
        list.FindImage(c.name).DrawPattern(dest, 0, 0, c.pattern);
        EXPECT_TRUE(Untouched(dest)) << c.name << " " << c.pattern;
        // A pattern outside the table has an empty rectangle as well as drawing nothing.
        EXPECT_EQ(list.FindImage(c.name).PatternRect(c.pattern), TRect{});
    }
}

TEST_F(ImageCatalog, BackgroundsCopyOpaqueAndClipAtTheEdges) {
    struct Case {
        int index, x, y;
    };
    // The play area is 792 x 400: lower than the backgrounds, so their bottom rows are cut.
    const Case cases[] = {{0, -640, 0}, {0, -320, 0}, {8, 0, 0},    {11, 400, 0},
                          {0, 152, 0},  {8, 792, 0},  {11, 793, 0}, {0, 0, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("background " + std::to_string(c.index) + " at " + std::to_string(c.x));
        TPictureCollectionItem& bg = Play().ImageAt(c.index);
        TDirectDrawSurface dest = Canvas(792, 400);
        bg.DrawPattern(dest, c.x, c.y, 0);
        EXPECT_TRUE(Drawn(
            dest, c.x, c.y, 640, 480, [&](int u, int v) { return At(bg.Picture, u, v); },
            std::nullopt));
    }
    // Half a background: the picture's right half fills the surface's left 320 columns.
    TDirectDrawSurface dest = Canvas(792, 400);
    // With x = -320, destination column 0 takes picture column 320, so column 319 takes 639, the
    // picture's last column, and column 320 keeps the sentinel.
    Play().ImageAt(0).DrawPattern(dest, -320, 0, 0);
    EXPECT_EQ(dest.Pixel(0, 0), At(Play().ImageAt(0).Picture, 320, 0));
    EXPECT_EQ(dest.Pixel(319, 399), At(Play().ImageAt(0).Picture, 639, 399));
    EXPECT_EQ(dest.Pixel(320, 0), kSentinel);
}

TEST_F(ImageCatalog, ResizingThePlayAreaRebuildsOnlyItsList) {
    TPictureCollectionItem& jet = Play().FindImage("Jet");
    TPictureCollectionItem& leds = Score().FindImage("Leds");
    const int before = Form1->DXDraw1.Surface.Width();
    // Change a picture pixel: only a rebuild carries it into the tile.
    jet.Picture.Pixels[0] = 0x123456;
    // The tile must differ before the resize, so that the later match can only come from a
    // rebuild.
    ASSERT_NE(jet.PatternSurface(0)->Pixel(0, 0), 0x123456u);
    // Widening the window by 40 remakes DXDraw1's surface, and that remake rebuilds the Play
    // list's tables.
    Form1->SetBounds(Form1->Left, Form1->Top, Form1->Width() + 40, Form1->Height());
    ASSERT_NE(Form1->DXDraw1.Surface.Width(), before) << "the play area did not change size";
    EXPECT_EQ(jet.PatternTotal(), 6);
    EXPECT_EQ(jet.PatternSurface(0)->Pixel(0, 0), 0x123456u);

    // Finalizing DXDraw1 drops only the Play list's tables: the Score list follows its own
    // component and keeps its tables.
    Form1->DXDraw1.Finalize();
    EXPECT_FALSE(jet.HasPatterns());
    EXPECT_EQ(jet.PatternTotal(), 6); // from the stored sizes
    EXPECT_TRUE(leds.HasPatterns());  // the score counter's component is still up
    TDirectDrawSurface dest = Canvas(200, 100);
    // With no tables built, pattern 4 draws nothing, even though PatternTotal still counts it.
    jet.DrawPattern(dest, 0, 0, 4);
    EXPECT_TRUE(Untouched(dest));
}

// ---------------------------------------------------------------------------------------------
// The grid rule on pictures made for the purpose.

struct GridCase {
    int w, h, storedPW, storedPH, skipW, skipH;
    int pw, ph, total; // effective size, patterns
    int probe;         // a pattern whose rectangle and tile are checked
    TRect probeRect;   // within its tile
    int tileW;         // width of that tile
};

// In the gaps row, patterns step by pw + skip = 15, so pattern 2 starts at 30. In the two-tile
// row, 1100 / 100 = 11 patterns and the first tile holds 6 (600 pixels), so pattern 7 sits at 700
// - 600 = 100 in the second tile. A pattern larger than the picture on either side gives no
// patterns and no probe.
const GridCase kGrids[] = {
    // stored 0 x 0, or below 0: the whole picture
    {40, 30, 0, 0, 0, 0, 40, 30, 1, 0, {0, 0, 40, 30}, 40},
    {40, 30, -5, -5, 0, 0, 40, 30, 1, 0, {0, 0, 40, 30}, 40},
    // one stored size 0: that side is the picture's
    {40, 30, 0, 10, 0, 0, 40, 10, 3, 2, {0, 20, 40, 30}, 40},
    // leftover columns and rows belong to no pattern
    {45, 33, 10, 10, 0, 0, 10, 10, 12, 11, {30, 20, 40, 30}, 40},
    // gaps between patterns
    {50, 30, 10, 30, 5, 0, 10, 30, 3, 2, {30, 0, 40, 30}, 45},
    // wide enough for two tiles: 600 and 500 pixels
    {1100, 20, 100, 20, 0, 0, 100, 20, 11, 7, {100, 0, 200, 20}, 500},
    // a pattern larger than its picture, on either side
    {40, 30, 50, 10, 0, 0, 50, 10, 0, -1, {}, 0},
    {40, 30, 10, 31, 0, 0, 10, 31, 0, -1, {}, 0},
};

TEST(ImageGrid, PatternCountsRectanglesAndTiles) {
    for (const GridCase& g : kGrids) {
        SCOPED_TRACE(std::to_string(g.w) + "x" + std::to_string(g.h) + " by " +
                     std::to_string(g.storedPW) + "x" + std::to_string(g.storedPH));
        TPictureCollectionItem item;
        MakeNumbered(item, g.w, g.h, g.storedPW, g.storedPH);
        item.SkipWidth = g.skipW;
        item.SkipHeight = g.skipH;
        EXPECT_EQ(item.PatternWidth(), g.pw);
        EXPECT_EQ(item.PatternHeight(), g.ph);
        // PatternTotal must agree at three points: before Restore builds anything, once built, and
        // after Finalize, since it comes from the sizes rather than the tables.
        EXPECT_EQ(item.PatternTotal(), g.total) << "before the surfaces exist";
        item.Restore();
        EXPECT_EQ(item.PatternTotal(), g.total) << "once built";
        EXPECT_EQ(item.HasPatterns(), g.total > 0);
        EXPECT_EQ(item.PatternSurface(g.total), nullptr);
        EXPECT_EQ(item.PatternRect(-1), TRect{});
        if (g.probe >= 0) {
            EXPECT_EQ(item.PatternRect(g.probe), g.probeRect);
            ASSERT_NE(item.PatternSurface(g.probe), nullptr);
            EXPECT_EQ(item.PatternSurface(g.probe)->Width(), g.tileW);
        }
        TDirectDrawSurface dest = Canvas(g.w + 10, g.h + 10);
        // Running k from -1 to total asks for one pattern below and one above the table as well as
        // every valid one. With total 0, the canvas must stay untouched.
        for (int k = -1; k <= g.total; ++k)
            item.DrawPattern(dest, 0, 0, k);
        if (g.total == 0) {
            EXPECT_TRUE(Untouched(dest)) << "an item without patterns drew";
        }
        item.Finalize();
        EXPECT_FALSE(item.HasPatterns());
        EXPECT_EQ(item.PatternTotal(), g.total) << "after Finalize";
    }
}

TEST(ImageGrid, FinalizedOrEmptyItemsDrawNothing) {
    TPictureCollectionItem item;
    MakeNumbered(item, 24, 12, 8, 6);
    // Restore followed by Finalize leaves an item that once had tables, so drawing must stop on
    // the dropped tables rather than on a missing build.
    item.Restore();
    item.Finalize();
    TDirectDrawSurface dest = Canvas(30, 20);
    for (int k = 0; k < 6; ++k)
        item.DrawPattern(dest, 0, 0, k);
    EXPECT_TRUE(Untouched(dest));
    EXPECT_EQ(item.PatternSurface(0), nullptr);

    // An item with no picture has no patterns even with a pattern width set and after Restore.
    TPictureCollectionItem empty; // no picture
    empty.SetPatternWidth(8);
    empty.Restore();
    EXPECT_EQ(empty.PatternTotal(), 0);
    empty.DrawPattern(dest, 0, 0, 0);
    EXPECT_TRUE(Untouched(dest));
}

// ---------------------------------------------------------------------------------------------
// DrawPattern's clipping, on a 3 x 2 grid of 8 x 6 patterns (pattern 4 sits at (8, 6) in its
// tile, so a trim that forgets the rectangle's origin shows) and on one large pattern.

struct ClipCase {
    int w, h, pw, ph, pattern, x, y;
};

// The canvas is 20 x 10, and pattern 4 of the 3 x 2 grid lies at (8, 6) in its tile. (-8, 0) ends
// exactly at the left edge, and (20, 0) and (0, 10) start exactly at the right and bottom edges.
// The 30 x 16 pattern is larger than the canvas and is cut on two sides. Patterns 7 and 10 of the
// 1100-wide picture come from its second tile.
const ClipCase kClips[] = {
    {24, 12, 8, 6, 4, 0, 0},        {24, 12, 8, 6, 4, 6, 2},         // inside
    {24, 12, 8, 6, 4, -3, 2},       {24, 12, 8, 6, 4, 15, 2},        // left, right
    {24, 12, 8, 6, 4, 4, -4},       {24, 12, 8, 6, 4, 4, 7},         // top, bottom
    {24, 12, 8, 6, 4, -5, -3},      {24, 12, 8, 6, 4, 14, 6},        // corners
    {24, 12, 8, 6, 4, -8, 0},       {24, 12, 8, 6, 4, 20, 0},        // just outside
    {24, 12, 8, 6, 4, 21, 0},       {24, 12, 8, 6, 4, 0, -6},        //
    {24, 12, 8, 6, 4, 0, 10},       {24, 12, 8, 6, 4, 0, 11},        //
    {24, 12, 8, 6, 4, -100000, 0},  {24, 12, 8, 6, 4, 3, 100000},    // far away
    {30, 16, 30, 16, 0, -5, -3},    {30, 16, 30, 16, 0, -10, -6},    // larger than the surface
    {1100, 20, 100, 20, 7, -50, 1}, {1100, 20, 100, 20, 10, 5, -10}, // from a second tile
};

TEST(ImageDraw, ClipsOnAllSidesAndNeverStretches) {
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE("pattern " + std::to_string(c.pattern) + " of " + std::to_string(c.w) + "x" +
                     std::to_string(c.h) + " at (" + std::to_string(c.x) + ", " +
                     std::to_string(c.y) + ")");
        TPictureCollectionItem item;
        MakeNumbered(item, c.w, c.h, c.pw, c.ph);
        item.Restore();
        TDirectDrawSurface dest = Canvas(20, 10);
        item.DrawPattern(dest, c.x, c.y, c.pattern);
        // For example, with 24 / 8 = 3 columns, pattern 4 gives px = 1 * 8 = 8 and py = 1 * 6 = 6.
        // With 1100 / 100 = 11 columns, pattern 10 gives px = 1000.
        const int cols = c.w / c.pw;
        const int px = (c.pattern % cols) * c.pw, py = (c.pattern / cols) * c.ph;
        EXPECT_TRUE(Drawn(
            dest, c.x, c.y, c.pw, c.ph, [&](int u, int v) { return Numbered(px + u, py + v); },
            std::nullopt));
    }
}

TEST(ImageDraw, NothingOntoASurfaceThatDoesNotExist) {
    TPictureCollectionItem item;
    MakeNumbered(item, 8, 6, 0, 0);
    item.Restore();
    TDirectDrawSurface none;
    item.DrawPattern(none, 0, 0, 0);
    // Drawing onto a default-constructed surface must leave it without pixels instead of bringing
    // it into being.
    EXPECT_FALSE(none.Exists());
}

// Key colours, each with the same colour in the other byte order and one step off: only the
// exact surface value of the key is left out.
struct KeyCase {
    TColor color;
    std::uint32_t key, swapped, near;
};

const KeyCase kKeys[] = {
    {clBlue, 0x0000FF, 0xFF0000, 0x0000FE},
    {clWhite, 0xFFFFFF, 0xFFFFFF - 1, 0xFEFFFF},
    {RGB(252, 252, 252), 0xFCFCFC, 0xFCFCFD, 0xFCFCFB},
    {RGB(115, 173, 214), 0x73ADD6, 0xD6AD73, 0x73ADD7},
    {clBtnFace, 0xD4D0C8, 0xC8D0D4, 0xD4D0C9}, // a named system colour, resolved to RGB
    {clWindowText, 0x000000, 0x010000, 0x000001},
};

TEST(ImageDraw, KeyPixelsLeaveTheDestinationOnlyWhenTransparent) {
    for (const KeyCase& k : kKeys) {
        for (bool transparent : {true, false}) {
            SCOPED_TRACE("key " + std::to_string(k.key) + (transparent ? " keyed" : " opaque"));
            TPictureCollectionItem item;
            MakeNumbered(item, 16, 12, 8, 6);
            // Each pixel is chosen by (x + 2y) % 4, so every row mixes the key, its near
            // neighbours and numbered pixels, and neighbouring rows shift the cycle by two.
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x) {
                    const std::uint32_t choice[] = {k.key, k.swapped, k.near, Numbered(x, y)};
                    item.Picture.Pixels[std::size_t(y * 16 + x)] = choice[(x + 2 * y) % 4];
                }
            item.Transparent = transparent;
            item.TransparentColor = k.color;
            item.Restore();
            // PatternKey holds the key's surface value whether or not the item is transparent.
            // Only DrawPattern consults Transparent.
            for (int p = 0; p < item.PatternTotal(); ++p)
                EXPECT_EQ(item.PatternKey(p), k.key);
            TDirectDrawSurface dest = Canvas(12, 10);
            item.DrawPattern(dest, 2, 3, 3); // pattern 3 is at (8, 6)
            std::optional<std::uint32_t> key;
            // When opaque, pixels equal to the key are copied like any other pixel.
            if (transparent) key = k.key;
            EXPECT_TRUE(Drawn(
                dest, 2, 3, 8, 6, [&](int u, int v) { return At(item.Picture, 8 + u, 6 + v); },
                key));
        }
    }
}

TEST(ImageDraw, ColorMatchReadsTheSurfacesOwnValueAndPutsThePixelBack) {
    TDirectDrawSurface s(4, 4);
    // Pixel (0, 0) holds a known value so the test can see it unchanged after the three ColorMatch
    // calls.
    s.SetPixel(0, 0, 0x123456);
    EXPECT_EQ(s.ColorMatch(clBlue), 0x0000FFu);
    EXPECT_EQ(s.ColorMatch(RGB(1, 2, 3)), 0x010203u);
    EXPECT_EQ(s.ColorMatch(clBtnFace), 0xD4D0C8u);
    EXPECT_EQ(s.Pixel(0, 0), 0x123456u);
    TDirectDrawSurface none;
    // A surface that does not exist still converts a named system colour to its RGB value.
    EXPECT_EQ(none.ColorMatch(clBtnFace), 0xD4D0C8u);
}

// ---------------------------------------------------------------------------------------------
// The list bound to its own drawing component.

class ImageListBinding : public ::testing::Test {
protected:
    // The platform is installed before the component is made and cleared only after the component
    // is destroyed. The single item, 24 x 12 in 8 x 6 patterns, gives 3 x 2 = 6 patterns. Item()
    // looks it up as "tiles", relying on the case-insensitive FindImage.
    void SetUp() override {
        SetPlatform(&platform);
        draw = std::make_unique<TDXDraw>("TestDraw", nullptr);
        draw->SetBounds(0, 0, 64, 48);
        TPictureCollectionItem& item = list.Items.Add();
        item.Name = "Tiles";
        MakeNumbered(item, 24, 12, 8, 6);
        item.Transparent = true;
        item.TransparentColor = clBlue;
        list.Items.Rehash();
    }
    void TearDown() override {
        draw.reset();
        SetPlatform(nullptr);
    }

    TPictureCollectionItem& Item() { return list.Items.FindImage("tiles"); }

    HeadlessPlatform platform;
    TDXImageList list{"TestList"}; // outlives the component only when a test destroys it first
    std::unique_ptr<TDXDraw> draw;
};

TEST_F(ImageListBinding, TablesExistOnlyWhileTheComponentIsInitialised) {
    list.SetDXDraw(draw.get());
    // Binding to a component that is not yet initialised builds no tables.
    EXPECT_FALSE(Item().HasPatterns());
    EXPECT_EQ(Item().PatternTotal(), 6); // from the stored sizes
    TDirectDrawSurface dest = Canvas(30, 20);
    Item().DrawPattern(dest, 0, 0, 0);
    EXPECT_TRUE(Untouched(dest)) << "drew before the component initialised";

    draw->Initialize();
    ASSERT_TRUE(Item().HasPatterns());
    Item().DrawPattern(dest, 0, 0, 0);
    EXPECT_FALSE(Untouched(dest));

    draw->Finalize();
    EXPECT_FALSE(Item().HasPatterns());
    EXPECT_EQ(Item().PatternTotal(), 6);
    // The canvas is refilled because the previous draw marked it.
    dest.Fill(kSentinel);
    Item().DrawPattern(dest, 0, 0, 0);
    EXPECT_TRUE(Untouched(dest));
}

TEST_F(ImageListBinding, BindingToAnInitialisedComponentBuildsAtOnce) {
    draw->Initialize();
    list.SetDXDraw(draw.get());
    EXPECT_TRUE(Item().HasPatterns());
    EXPECT_EQ(Item().PatternTotal(), 6);
}

TEST_F(ImageListBinding, RemakingOrRestoringTheSurfaceRebuildsTheTables) {
    list.SetDXDraw(draw.get());
    draw->Initialize();
    // Changes to the picture and key reach the tiles only through a rebuild.
    Item().Picture.Pixels[0] = 0x0000FF;
    Item().TransparentColor = clWhite;
    ASSERT_NE(Item().PatternSurface(0)->Pixel(0, 0), 0x0000FFu);
    // Resizing to 80 x 60 remakes the surface, and the rebuild carries both the new pixel and the
    // new key, clWhite, as 0xFFFFFF.
    draw->SetBounds(0, 0, 80, 60);
    ASSERT_EQ(draw->Surface.Width(), 80);
    EXPECT_EQ(Item().PatternSurface(0)->Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(Item().PatternKey(0), 0xFFFFFFu);

    Item().Picture.Pixels[1] = 0x00FF00;
    // After the surface is marked lost, ReadyToDraw restores it, and that restore rebuilds the
    // tables with the second changed pixel.
    draw->Surface.MarkLost();
    EXPECT_TRUE(draw->ReadyToDraw());
    EXPECT_EQ(Item().PatternSurface(0)->Pixel(1, 0), 0x00FF00u);
}

TEST_F(ImageListBinding, BuildingWithoutAUsableComponentRaises) {
    list.SetDXDraw(draw.get());
    try {
        // A Restore notice from a component that was never initialised makes the build raise with
        // this exact message.
        list.DXDrawNotify(*draw, TDXDrawNotifyType::Restore);
        ADD_FAILURE() << "built without an initialised component";
    } catch (const EPictureCollectionError& e) {
        EXPECT_STREQ(e.what(), "TPictureCollection cannot be initialized");
    }
}

TEST_F(ImageListBinding, TheListLetsGoOfAComponentDestroyedFirst) {
    list.SetDXDraw(draw.get());
    draw->Initialize();
    ASSERT_TRUE(Item().HasPatterns());
    // Destroying the component first clears the list's pointer to it and drops its tables, so the
    // list holds no dangling component.
    draw.reset();
    EXPECT_EQ(list.DXDraw(), nullptr);
    EXPECT_FALSE(Item().HasPatterns());
}

// Forty names are looked up twice, once before Rehash and once after, in upper and lower case. A
// name one past the last must raise both times.
TEST(ImageLookup, ManyNamesAreFoundThroughTheHashAndWithout) {
    TPictureCollection list;
    for (int i = 0; i < 40; ++i)
        list.Add().Name = "Img" + std::to_string(i);
    for (bool hashed : {false, true}) {
        if (hashed) list.Rehash();
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(&list.FindImage("IMG" + std::to_string(i)), &list.ImageAt(i));
            EXPECT_EQ(&list.FindImage("img" + std::to_string(i)), &list.ImageAt(i));
        }
        EXPECT_THROW(list.FindImage("img40"), EPictureCollectionError);
    }
}

} // namespace
