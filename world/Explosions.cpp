// Explosions and respawn: a hit enemy's own sprite shows the explosion, then scores the kill and
// comes back from the right.
#include <cstdint>
#include <limits>

#include "world/Game.h"

namespace {

TImageSprite& Craft(TGame& game, std::uint8_t which) {
    switch (which) {
    case 1:
        return *game.SpriteRocket;
    case 2:
        return *game.SpriteRocket2;
    case 3:
        return *game.SpriteUFO;
    default:
        return *game.SpriteHeliko;
    }
}

void Frames(TImageSprite& s, int count, double speed) {
    s.FrameCount = count;
    s.FrameLooped = false;
    s.FrameSpeed = speed;
}

void Flying(TImageSprite& s, int width, int height, int frames, double speed) {
    s.Width = width, s.Height = height;
    s.FrameCount = frames;
    s.FrameLooped = true;
    s.FrameSpeed = speed;
    s.FramePos = 0;
    s.FrameBase = 0;
}

} // namespace

void TGame::RunExplosion(std::uint8_t which) {
    TGameState& g = State;
    TPictureCollection& im = Parts.Pictures.Items;
    const int W = WindowWidth(), PH = PlayHeight();
    TImageSprite& s = Craft(*this, which);
    if (which == 4) SpriteAmuEnemy->X = W + 200;

    // The explosion settings go on every call; FramePos carries on from the flying animation.
    const bool large = which == 3;
    s.Image = &im.FindImage(large ? "Explosion2" : "Explosion");
    s.Width = large ? 71 : 48;
    s.Height = large ? 81 : 32;
    Frames(s, large ? 10 : 5, 0.08);
    if (which >= 3) s.FrameBase = 0;
    if (large) View.SoundPlayed("Eksplozja");

    // The stopped animation holds exactly its last frame; partial sums never land on it before.
    if (s.FramePos != (large ? 9.0 : 4.0)) return;

    if (which == 1 || which == 2) {
        View.SoundPlayed("Eksplozja");
        (which == 1 ? g.RocketIntact : g.Rocket2Intact) = 1;
        AddScore(false, 1);
        s.X = W;
        s.Y = which == 1 ? Random(5) * (PH / 5) + 15 : Random(4) * (PH / 4) + 20;
        s.Image = &im.FindImage("Rocket");
        Flying(s, 100, 31, 3, which == 1 ? 0.2 : 0.3);
        return;
    }
    if (which == 3) {
        g.UFOIntact = 1;
        AddScore(false, 10);
        s.Image = &im.FindImage("UFO");
        s.X = W + 200;
        s.Y = 400;
        if (g.Stage == 1)
            s.Width = 55, s.Height = 26, s.FrameCount = 2;
        else if (g.Stage == 2)
            s.Width = 80, s.Height = 48, s.FrameCount = 8;
        else if (g.Stage == 3) {
            s.Width = 220, s.Height = 68, s.FrameCount = 2;
            // A count set to the int limit stays there rather than overflow.
            if (g.ShipsSunk < std::numeric_limits<std::int32_t>::max()) ++g.ShipsSunk;
            View.ShipsSunkChanged(g.ShipsSunk);
            if (g.ShipsSunk == 25) EndMission(NavyDestroyed);
        }
        s.FrameLooped = true, s.FrameSpeed = 0.15, s.FramePos = 0, s.FrameBase = 0;
        g.HelikoTurn = 1;
        return;
    }
    View.SoundPlayed("Eksplozja");
    g.HelikoIntact = 1;
    AddScore(false, 10);
    s.Image = &im.FindImage("Helikopter");
    s.X = W + 200;
    s.Y = PH / 2;
    Flying(s, 120, 59, 3, 0.4);
    g.HelikoTurn = 0;
}
