// The frame timer's tick on the play area: the window draws the background, the game takes its
// step, and the window draws the actors and shows the frame.
#include <algorithm>

#include "app/GarvikUnit.h"

// The three copies reach 1280 to 1920 pixels to the right; a wider play area gets further copies
// right of the rightmost one, so that every column of every frame is drawn. They are drawing
// only: the copies' positions, their scrolling and the fuel know nothing of them.
void TForm1::DrawBackground() {
    const TGameState& g = Game.State;
    TPictureCollectionItem& scene = DXImageList2.Items.ImageAt(g.BackgroundIndex);
    TDirectDrawSurface& surface = DXDraw1.Surface;
    int rightmost = g.BackgroundX[0];
    for (int i = 0; i < 3; ++i) {
        scene.DrawPattern(surface, g.BackgroundX[i], 0, 0);
        rightmost = std::max(rightmost, g.BackgroundX[i]);
    }
    const int step = scene.PatternWidth();
    if (step <= 0) return;
    // Saturating: a copy placed at the int limit has nothing right of it.
    for (int x = AddSat(rightmost, step); x < surface.Width(); x += step)
        scene.DrawPattern(surface, x, 0, 0);
}

void TForm1::DXTimer1Timer(int /*lagCount*/) {
    if (!DXDraw1.ReadyToDraw()) return;
    DrawBackground();
    Game.Step();
    DXSpriteEngine1.DrawAll();
    DXDraw1.Flip();
}
