// The game tick's rules: one frame of the game, in its named phases.
#include "world/Game.h"

namespace {

// A copy is moved to the far right only after it was drawn wholly off to the left, so the copies
// end up 640, 640 and 641 apart and one column a frame keeps what it showed before.
void ScrollAndBurnFuel(TGame& game) {
    TGameState& g = game.State;
    for (int i = 0; i < 3; ++i) {
        if (g.BackgroundX[i] > -640) {
            --g.BackgroundX[i];
            continue;
        }
        g.BackgroundX[i] = 1280;
        g.Fuel = std::int8_t(g.Fuel - 3);
        if (g.Fuel <= 0) game.EndMission(OutOfPetrol);
        game.View.FuelChanged(g.Fuel);
    }
}

void DressEnemies(TGame& game) {
    const TGameState& g = game.State;
    TPictureCollection& im = game.Parts.Pictures.Items;
    if (g.RocketIntact == 1)
        game.SpriteRocket->Image = &im.FindImage("Rocket");
    else
        game.RunExplosion(1);
    if (g.Rocket2Intact == 1)
        game.SpriteRocket2->Image = &im.FindImage("Rocket");
    else
        game.RunExplosion(2);
    if (g.UFOIntact == 1) {
        if (g.Stage == 1)
            game.SpriteUFO->Image = &im.FindImage("UFO");
        else if (g.Stage == 2)
            game.SpriteUFO->Image = &im.FindImage("Mirage");
        else if (g.Stage == 3)
            game.SpriteUFO->Image = &im.FindImage("ship");
    } else {
        game.RunExplosion(3);
    }
    if (g.HelikoIntact == 1) {
        if (g.Stage == 1)
            game.SpriteHeliko->Image = &im.FindImage("Helikopter");
        else if (g.Stage == 2)
            game.SpriteHeliko->Image = &im.FindImage("EnemyJet");
    } else {
        game.RunExplosion(4);
    }
}

// The states are applied in order, each on what the ones before left.
void Steer(TGame& game) {
    TGameState& g = game.State;
    game.Parts.Controls.UpdateInput();
    const TDXInputStates& in = game.Parts.Controls.States;
    TMySprite& jet = *game.MySprite;
    if (in.Contains(isLeft)) {
        jet.X -= 3;
        jet.FrameBase = 1;
        if (g.Heading > 0) game.SpriteAmu->X = jet.X - 10;
        g.Heading = -1;
    }
    if (in.Contains(isRight)) {
        jet.X += 3;
        jet.FrameBase = 4;
        if (g.Heading < 0) game.SpriteAmu->X = jet.X + jet.Width;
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

// The window has drawn the background; it draws the actors and shows the frame after this.
void TGame::Step() {
    ScrollAndBurnFuel(*this);
    DressEnemies(*this);
    if (State.Breakthroughs >= 5) EndMission(DefenceBroken);
    Steer(*this);
    Parts.Sprites.MoveAll(1);
}
