// The game tick: one frame of the game, in its named phases.
#include <algorithm>

#include "app/GarvikUnit.h"
#include "world/GameState.h"
#include "world/engine.h"

namespace {

// The three copies reach 1280 to 1920 pixels to the right; a wider play area gets further copies
// right of the rightmost one, so that every column of every frame is drawn. They are drawing
// only: the copies' positions, their scrolling and the fuel know nothing of them.
void DrawBackground(TForm1& F) {
    TPictureCollectionItem& scene = F.DXImageList2.Items.ImageAt(GameState.BackgroundIndex);
    TDirectDrawSurface& surface = F.DXDraw1.Surface;
    int rightmost = GameState.BackgroundX[0];
    for (int i = 0; i < 3; ++i) {
        scene.DrawPattern(surface, GameState.BackgroundX[i], 0, 0);
        rightmost = std::max(rightmost, GameState.BackgroundX[i]);
    }
    const int step = scene.PatternWidth();
    if (step <= 0) return;
    // Saturating: a copy placed at the int limit has nothing right of it.
    for (int x = AddSat(rightmost, step); x < surface.Width(); x += step)
        scene.DrawPattern(surface, x, 0, 0);
}

// A copy is moved to the far right only after it was drawn wholly off to the left, so the copies
// end up 640, 640 and 641 apart and one column a frame keeps what it showed before.
void ScrollAndBurnFuel(TForm1& F) {
    TGameState& g = GameState;
    for (int i = 0; i < 3; ++i) {
        if (g.BackgroundX[i] > -640) {
            --g.BackgroundX[i];
            continue;
        }
        g.BackgroundX[i] = 1280;
        g.Fuel = std::int8_t(g.Fuel - 3);
        if (g.Fuel <= 0) EndMission(OutOfPetrol);
        F.Gauge1.SetProgress(g.Fuel);
    }
}

void DressEnemies(TForm1& F) {
    TGameState& g = GameState;
    TPictureCollection& im = F.DXImageList2.Items;
    if (g.RocketIntact == 1)
        SpriteRocket->Image = &im.FindImage("Rocket");
    else
        F.RunExplosion(1);
    if (g.Rocket2Intact == 1)
        SpriteRocket2->Image = &im.FindImage("Rocket");
    else
        F.RunExplosion(2);
    if (g.UFOIntact == 1) {
        if (g.Stage == 1)
            SpriteUFO->Image = &im.FindImage("UFO");
        else if (g.Stage == 2)
            SpriteUFO->Image = &im.FindImage("Mirage");
        else if (g.Stage == 3)
            SpriteUFO->Image = &im.FindImage("ship");
    } else {
        F.RunExplosion(3);
    }
    if (g.HelikoIntact == 1) {
        if (g.Stage == 1)
            SpriteHeliko->Image = &im.FindImage("Helikopter");
        else if (g.Stage == 2)
            SpriteHeliko->Image = &im.FindImage("EnemyJet");
    } else {
        F.RunExplosion(4);
    }
}

// The states are applied in order, each on what the ones before left.
void Steer(TForm1& F) {
    TGameState& g = GameState;
    F.DXInput1.UpdateInput();
    const TDXInputStates& in = F.DXInput1.States;
    TMySprite& jet = *MySprite;
    if (in.Contains(isLeft)) {
        jet.X -= 3;
        jet.FrameBase = 1;
        if (g.Heading > 0) SpriteAmu->X = jet.X - 10;
        g.Heading = -1;
    }
    if (in.Contains(isRight)) {
        jet.X += 3;
        jet.FrameBase = 4;
        if (g.Heading < 0) SpriteAmu->X = jet.X + jet.Width;
        g.Heading = 1;
    }
    if (in.Contains(isUp)) {
        jet.Y -= 2;
        if (g.Heading > 0)
            jet.FrameBase = 3, g.Heading = 2;
        else
            jet.FrameBase = 0, g.Heading = -2;
    }
    if (in.Contains(isDown)) {
        jet.Y += 2;
        if (g.Heading > 0)
            jet.FrameBase = 5, g.Heading = 3;
        else
            jet.FrameBase = 2, g.Heading = -3;
    }
    if (in.Contains(isButton1)) g.GunFiring = 1;
    if (in.Contains(isButton2)) g.BombFalling = 1, g.GunFiring = 0;
}

} // namespace

void TForm1::DXTimer1Timer(int /*lagCount*/) {
    if (!DXDraw1.ReadyToDraw()) return;
    DrawBackground(*this);
    ScrollAndBurnFuel(*this);
    DressEnemies(*this);
    if (GameState.Breakthroughs >= 5) EndMission(DefenceBroken);
    Steer(*this);
    DXSpriteEngine1.MoveAll(1);
    DXSpriteEngine1.DrawAll();
    DXDraw1.Flip();
}
