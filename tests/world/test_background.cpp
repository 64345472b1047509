// The stage background on play areas of every width: through a whole cycle of wraps every column
// of every frame is drawn (but the one-pixel column the copies' spacing leaves), and up to 1280
// pixels wide the frame is exactly the three copies with the actors over them.
#include <algorithm>
#include <array>
#include <vector>

#include "tests/support/GameFixture.h"

namespace {

// No stage picture holds this value, so a column still showing it was not drawn this frame.
constexpr std::uint32_t kUndrawn = 0x00123457;
// Every copy passes through 1921 positions between its wraps.
constexpr int kWrapCycle = 1921;

class BackgroundTest : public GameFixture {
protected:
    void SetUp() override {} // each test starts the program on its own desktop

    TDirectDrawSurface& Frame() { return Form1->DXDraw1.Surface; }

    // The column left between the two copies that lie 641 apart, -1 while none is.
    static int GapColumn(std::array<int, 3> x) {
        std::sort(x.begin(), x.end());
        for (int i = 0; i < 2; ++i)
            if (x[std::size_t(i) + 1] - x[std::size_t(i)] == 641) return x[std::size_t(i)] + 640;
        return -1;
    }

    std::vector<int> UndrawnColumns() {
        std::vector<int> columns;
        for (int x = 0; x < Frame().Width(); ++x) {
            bool undrawn = true;
            for (int y = 0; y < Frame().Height() && undrawn; ++y)
                undrawn = Frame().Pixel(x, y) == kUndrawn;
            if (undrawn) columns.push_back(x);
        }
        return columns;
    }

    // Starts the program with the enemies parked far off, so that nothing ends the mission.
    void StartOn(int desktopWidth, int desktopHeight) {
        Start(desktopWidth, desktopHeight);
        for (TSprite* enemy : std::initializer_list<TSprite*>{
                 TheGame().SpriteRocket, TheGame().SpriteRocket2, TheGame().SpriteHeliko})
            enemy->X = 100000;
    }

    void TickChecked(int t) {
        ASSERT_TRUE(Form1->DXTimer1.Enabled()) << "tick " << t;
        Tick();
    }

    std::array<int, 3> Copies() const {
        return {TheGame().State.BackgroundX[0], TheGame().State.BackgroundX[1],
                TheGame().State.BackgroundX[2]};
    }
};

TEST_F(BackgroundTest, EveryColumnIsDrawnOnEveryWidthButTheGapBetweenCopies) {
    for (int desktopWidth : {1280, 1920, 3840}) {
        StartOn(desktopWidth, 1080);
        ASSERT_GT(Frame().Width(), 0);
        int gapSeen = 0, framesWithGap = 0;
        for (int t = 0; t < kWrapCycle + 5; ++t) {
            const std::array<int, 3> drawnAt = Copies();
            Frame().Fill(kUndrawn);
            TickChecked(t);
            const int gap = GapColumn(drawnAt);
            const std::vector<int> undrawn = UndrawnColumns();
            for (int x : undrawn)
                ASSERT_EQ(x, gap) << "play area " << Frame().Width() << " wide, tick " << t
                                  << ": column " << x << " was not drawn";
            if (gap >= 0 && gap < Frame().Width()) ++framesWithGap;
            gapSeen += !undrawn.empty();
        }
        // The spacing's one stale column is the game's own and stays.
        EXPECT_GT(gapSeen, framesWithGap / 2) << "play area " << Frame().Width() << " wide";
        Stop();
    }
}

TEST_F(BackgroundTest, UpTo1280WideTheFrameIsTheThreeCopiesAndTheActors) {
    for (int desktopWidth : {800, 1288}) {
        StartOn(desktopWidth, 1024);
        ASSERT_LE(Frame().Width(), 1280);
        TPictureCollectionItem& scene =
            Form1->DXImageList2.Items.ImageAt(TheGame().State.BackgroundIndex);
        TDirectDrawSurface frame;
        // Every third frame, so that each copy is seen at a third of its positions.
        for (int t = 0; t < kWrapCycle + 5; ++t) {
            if (t % 3 != 0) {
                TickChecked(t);
                continue;
            }
            const std::array<int, 3> drawnAt = Copies();
            Frame().Fill(kUndrawn);
            TickChecked(t);
            frame = Frame();
            // The same frame drawn the plain way: the copies where they were, the actors as
            // they are now.
            Frame().Fill(kUndrawn);
            for (int x : drawnAt)
                scene.DrawPattern(Frame(), x, 0, 0);
            Form1->DXSpriteEngine1.DrawAll();
            ASSERT_TRUE(
                std::equal(frame.Pixels().begin(), frame.Pixels().end(), Frame().Pixels().begin()))
                << "play area " << Frame().Width() << " wide, tick " << t;
        }
        Stop();
    }
}

} // namespace
