// The actors' move steps and contact hooks: the jet and its weapons, the rockets, the enemy
// craft and their gun, the home base.
#include "app/GarvikUnit.h"
#include "world/GameState.h"
#include "world/Random.h"
#include "world/engine.h"

namespace {

int WindowWidth() {
    return Form1->OuterWidth();
}
int PlayHeight() {
    return Form1->DXDraw1.Height();
}

template <class T> bool Is(TSprite& s) {
    return dynamic_cast<T*>(&s) != nullptr;
}

// Closes in on a height d at a time and settles within [t, t + d).
void Drift(TSprite& s, double t, double d) {
    if (s.Y > t) s.Y -= d;
    if (s.Y < t) s.Y += d;
}

// A hit this close in front of or over the jet counts as the enemy reaching the jet.
bool NearJet(double x) {
    return MySprite->X - 50 < x && x < MySprite->X + 100;
}

void Refuel() {
    GameState.Fuel = std::int8_t(GameState.Fuel + 1);
    if (GameState.Fuel > 100) GameState.Fuel = 100;
    Form1->Gauge1.SetProgress(GameState.Fuel);
}

// A parked weapon waits, hidden, at the centre of the jet's box.
void Park(TImageSprite& weapon) {
    weapon.Visible = false;
    weapon.Y = MySprite->Y + MySprite->Height / 2;
    weapon.X = MySprite->X + MySprite->Width / 2;
    weapon.PixelExact = false;
}

// The shell's next height by the jet's pose: centre level, a third climbing, two thirds diving.
double NoseHeight(int heading) {
    const TMySprite& jet = *MySprite;
    switch (heading < 0 ? -heading : heading) {
    case 2:
        return jet.Y + jet.Height / 3;
    case 3:
        return jet.Y + (jet.Height / 3) * 2;
    default:
        return jet.Y + jet.Height / 2;
    }
}

void EndFall(TSpriteAmu2& bomb) {
    bomb.Visible = false;
    Form1->PlayEffect("Shot", false);
    bomb.X = MySprite->X + MySprite->Width / 2;
    bomb.Y = MySprite->Y + MySprite->Height;
    GameState.BombFalling = 0;
}

void RocketStep(TImageSprite& rocket, int moveCount, double speed, int lanes, int offset) {
    rocket.TImageSprite::Advance(moveCount);
    rocket.PixelExact = true;
    rocket.X = rocket.X - speed * moveCount;
    if (rocket.X < -90) {
        TGameState& g = GameState;
        g.Breakthroughs = std::int8_t(g.Breakthroughs + 1);
        rocket.X = WindowWidth();
        rocket.Y = Random(lanes) * (PlayHeight() / lanes) + offset;
        if (g.Breakthroughs >= 1 && g.Breakthroughs <= 5)
            Form1->BreakthroughMarkers()[std::size_t(g.Breakthroughs - 1)]->Visible = true;
    }
    rocket.CheckHits();
}

void RocketHit(TImageSprite& rocket, TSprite& other, std::uint8_t& intact) {
    if (!Is<TSpriteAmu>(other)) return;
    intact = 0;
    if (NearJet(rocket.X)) {
        EndMission(ShotByRocket);
        intact = 1;
    }
}

} // namespace

// [SECTION] The jet

void TMySprite::Advance(int moveCount) {
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    const int W = WindowWidth();
    if (X > W) X = -130;
    if (X <= -150) X = W;
    if (Y >= 480 - Height) Y = 479 - Height; // the constant 480, whatever the play area's height
    if (Y <= -10) Y = -9;
    CheckHits();
}

void TMySprite::OnHit(TSprite& other) {
    if (Is<TSpriteRocket>(other) || Is<TSpriteRocket2>(other)) {
        EndMission(ShotByRocket);
    } else if (Is<TSpriteUFO>(other)) {
        EndMission(CollidedWithEnemy);
        SpriteUFO->FramePos = 0;
    } else if (Is<TSpriteBaza>(other)) {
        Refuel();
        Form1->PlayEffect("Stuk", false);
    } else if (Is<TSpriteAmuEnemy>(other)) {
        EndMission(ShotByEnemyGun);
        SpriteHeliko->FramePos = 0;
    }
}

// [SECTION] The gun shell and the bomb

void TSpriteAmu::Advance(int moveCount) {
    TGameState& g = GameState;
    if (g.GunFiring != 1) {
        Park(*this);
        return;
    }
    TImageSprite::Advance(moveCount);
    Visible = true;
    PixelExact = true;
    const TMySprite& jet = *MySprite;
    // The range is measured from where the jet is now: it moves with the jet.
    if (g.Heading <= 0) {
        X -= 10;
        if (jet.X - 300 <= X) return;
        X = jet.X - 10;
    } else {
        X += 10;
        if (jet.X + 300 + jet.Width >= X) return;
        X = jet.X + jet.Width;
    }
    // The flight is over: the shell waits at the nose, at the height of the pose.
    Visible = false;
    Form1->PlayEffect("Shot", false);
    Y = NoseHeight(g.Heading);
    g.GunFiring = 0;
}

void TSpriteAmu2::Advance(int moveCount) {
    if (GameState.BombFalling != 1) {
        Park(*this);
        return;
    }
    TImageSprite::Advance(moveCount);
    Visible = true;
    PixelExact = true;
    Y += 2;
    if (Y > PlayHeight()) EndFall(*this);
    CheckHits();
}

// The bomb ends its fall on its first contact, enemy or not; the base is not harmed by it.
void TSpriteAmu2::OnHit(TSprite& other) {
    TGameState& g = GameState;
    if (Is<TSpriteUFO>(other))
        g.UFOIntact = 0;
    else if (Is<TSpriteRocket>(other))
        g.RocketIntact = 0;
    else if (Is<TSpriteRocket2>(other))
        g.Rocket2Intact = 0;
    else if (Is<TSpriteHeliko>(other))
        g.HelikoIntact = 0;
    EndFall(*this);
}

// [SECTION] The rockets

void TSpriteRocket::Advance(int moveCount) {
    RocketStep(*this, moveCount, 0.6, 5, 15);
}
void TSpriteRocket2::Advance(int moveCount) {
    RocketStep(*this, moveCount, 0.9, 4, 20);
}
void TSpriteRocket::OnHit(TSprite& other) {
    RocketHit(*this, other, GameState.RocketIntact);
}
void TSpriteRocket2::OnHit(TSprite& other) {
    RocketHit(*this, other, GameState.Rocket2Intact);
}

// [SECTION] The enemy craft and their gun

void TSpriteUFO::Advance(int moveCount) {
    const TGameState& g = GameState;
    if (g.HelikoTurn != 0) return; // the helicopter's turn: the raider waits where it is
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    if (g.Stage == 1)
        X = X - 0.8 * moveCount;
    else if (g.Stage == 2)
        X -= 2;
    else if (g.Stage == 3)
        X = X - 1.1 * moveCount;
    if (X < -250) X = WindowWidth() + 150;
    if (g.Stage == 3)
        Y = PlayHeight() / 2;
    else
        Drift(*this, MySprite->Y + 20, 0.3 * moveCount);
    CheckHits();
}

void TSpriteUFO::OnHit(TSprite& other) {
    if (!Is<TSpriteAmu>(other) || GameState.Stage == 3) return; // the gun cannot sink the ship
    GameState.UFOIntact = 0;
    if (NearJet(X)) {
        GameState.UFOIntact = 1;
        EndMission(CollidedWithEnemy);
    }
}

void TSpriteHeliko::Advance(int moveCount) {
    const TGameState& g = GameState;
    if (g.Stage != 3 && g.HelikoTurn != 1) return;
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    if (g.Stage == 2)
        X -= 3;
    else
        X = X - 0.6 * moveCount;
    if (X < -90) {
        X = WindowWidth() + 200;
        Y = PlayHeight() / 2;
    }
    Drift(*this, MySprite->Y, (g.Stage == 2 ? 0.6 : 0.2) * moveCount);
    CheckHits();
}

void TSpriteHeliko::OnHit(TSprite& other) {
    if (!Is<TSpriteAmu>(other)) return;
    GameState.HelikoIntact = 0;
    if (NearJet(X)) {
        GameState.HelikoIntact = 1;
        EndMission(CollidedWithEnemy);
    }
}

// The helicopter fires while the jet is ahead of it and within reach; the shell flies 7 a step
// and is fired anew from the nose each time it gets 200 ahead.
void TSpriteAmuEnemy::Advance(int moveCount) {
    const TSpriteHeliko& h = *SpriteHeliko;
    const TMySprite& j = *MySprite;
    const bool open = j.Y - 150 < h.Y && h.Y < j.Y + 150 && j.X < h.X && h.X < j.X + 300;
    if (!open) {
        Visible = false;
        X = h.X;
        Y = h.Y + h.Height / 2;
        CheckHits();
        return;
    }
    TImageSprite::Advance(moveCount);
    Visible = true;
    PixelExact = true;
    X -= 7;
    CheckHits();
    if (h.X - 200 > X) {
        Form1->PlayEffect("Stuk", false);
        X = h.X;
        Y = h.Y + h.Height / 2;
    }
    CheckHits();
}

void TSpriteAmuEnemy::OnHit(TSprite& other) {
    if (Is<TMySprite>(other)) EndMission(ShotByEnemyGun);
}

// [SECTION] The home base

void TSpriteBaza::Advance(int moveCount) {
    if (GameState.Stage == 3) return; // it stands still in the last stage
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    X = X + 0.3 * moveCount;
    if (X > WindowWidth() + 100) X = -200, Y = 480;
    Y = Y - 0.2 * moveCount;
    if (Y < -600) X = -200, Y = 480;
    CheckHits();
}

void TSpriteBaza::OnHit(TSprite& other) {
    if (Is<TMySprite>(other)) {
        Refuel(); // no sound: the jet's own contact plays it
        return;
    }
    if (!Is<TSpriteAmu>(other)) return;
    // A shell away from the jet was fired at the base; one at or just off the jet is harmless.
    if (other.X > MySprite->X + 150) EndMission(OwnBaseHit);
    if (other.X < MySprite->X - 50) EndMission(OwnBaseHit);
}
