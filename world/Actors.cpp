// The actors' move steps and contact hooks: the jet and its weapons, the rockets, the enemy
// craft and their gun, the home base.
#include "world/Game.h"

namespace {

template <class T> bool Is(TSprite& s) {
    return dynamic_cast<T*>(&s) != nullptr;
}

// Closes in on a height d at a time and settles within [t, t + d).
void Drift(TSprite& s, double t, double d) {
    if (s.Y > t) s.Y -= d;
    if (s.Y < t) s.Y += d;
}

// A hit this close in front of or over the jet counts as the enemy reaching the jet.
bool NearJet(const TGame& game, double x) {
    return game.MySprite->X - 50 < x && x < game.MySprite->X + 100;
}

void Refuel(TGame& game) {
    game.State.Fuel = std::int8_t(game.State.Fuel + 1);
    if (game.State.Fuel > 100) game.State.Fuel = 100;
    game.View.FuelChanged(game.State.Fuel);
}

// A parked weapon waits, hidden, at the centre of the jet's box.
void Park(const TGame& game, TImageSprite& weapon) {
    weapon.Visible = false;
    weapon.Y = game.MySprite->Y + game.MySprite->Height / 2;
    weapon.X = game.MySprite->X + game.MySprite->Width / 2;
    weapon.PixelExact = false;
}

// The shell's next height by the jet's pose: centre level, a third climbing, two thirds diving.
double NoseHeight(const TGame& game, int heading) {
    const TMySprite& jet = *game.MySprite;
    switch (heading < 0 ? -heading : heading) {
    case 2:
        return jet.Y + jet.Height / 3;
    case 3:
        return jet.Y + (jet.Height / 3) * 2;
    default:
        return jet.Y + jet.Height / 2;
    }
}

void EndFall(TGame& game, TSpriteAmu2& bomb) {
    bomb.Visible = false;
    game.View.SoundPlayed("Shot");
    bomb.X = game.MySprite->X + game.MySprite->Width / 2;
    bomb.Y = game.MySprite->Y + game.MySprite->Height;
    game.State.BombFalling = 0;
}

void RocketStep(TGame& game, TImageSprite& rocket, int moveCount, double speed, int lanes,
                int offset) {
    rocket.TImageSprite::Advance(moveCount);
    rocket.PixelExact = true;
    rocket.X = rocket.X - speed * moveCount;
    if (rocket.X < -90) {
        TGameState& g = game.State;
        g.Breakthroughs = std::int8_t(g.Breakthroughs + 1);
        rocket.X = game.WindowWidth();
        rocket.Y = game.Random(lanes) * (game.PlayHeight() / lanes) + offset;
        game.View.RocketBrokeThrough(g.Breakthroughs);
    }
    rocket.CheckHits();
}

void RocketHit(TGame& game, TImageSprite& rocket, TSprite& other, std::uint8_t& intact) {
    if (!Is<TSpriteAmu>(other)) return;
    intact = 0;
    if (NearJet(game, rocket.X)) {
        game.EndMission(ShotByRocket);
        intact = 1;
    }
}

} // namespace

// [SECTION] The jet

void TMySprite::Advance(int moveCount) {
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    const int W = Game.WindowWidth();
    if (X > W) X = -130;
    if (X <= -150) X = W;
    if (Y >= 480 - Height) Y = 479 - Height; // the constant 480, whatever the play area's height
    if (Y <= -10) Y = -9;
    CheckHits();
}

void TMySprite::OnHit(TSprite& other) {
    if (Is<TSpriteRocket>(other) || Is<TSpriteRocket2>(other)) {
        Game.EndMission(ShotByRocket);
    } else if (Is<TSpriteUFO>(other)) {
        Game.EndMission(CollidedWithEnemy);
        Game.SpriteUFO->FramePos = 0;
    } else if (Is<TSpriteBaza>(other)) {
        Refuel(Game);
        Game.View.SoundPlayed("Stuk");
    } else if (Is<TSpriteAmuEnemy>(other)) {
        Game.EndMission(ShotByEnemyGun);
        Game.SpriteHeliko->FramePos = 0;
    }
}

// [SECTION] The gun shell and the bomb

void TSpriteAmu::Advance(int moveCount) {
    TGameState& g = Game.State;
    if (g.GunFiring != 1) {
        Park(Game, *this);
        return;
    }
    TImageSprite::Advance(moveCount);
    Visible = true;
    PixelExact = true;
    const TMySprite& jet = *Game.MySprite;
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
    Game.View.SoundPlayed("Shot");
    Y = NoseHeight(Game, g.Heading);
    g.GunFiring = 0;
}

void TSpriteAmu2::Advance(int moveCount) {
    if (Game.State.BombFalling != 1) {
        Park(Game, *this);
        return;
    }
    TImageSprite::Advance(moveCount);
    Visible = true;
    PixelExact = true;
    Y += 2;
    if (Y > Game.PlayHeight()) EndFall(Game, *this);
    CheckHits();
}

// The bomb ends its fall on its first contact, enemy or not; the base is not harmed by it.
void TSpriteAmu2::OnHit(TSprite& other) {
    TGameState& g = Game.State;
    if (Is<TSpriteUFO>(other))
        g.UFOIntact = 0;
    else if (Is<TSpriteRocket>(other))
        g.RocketIntact = 0;
    else if (Is<TSpriteRocket2>(other))
        g.Rocket2Intact = 0;
    else if (Is<TSpriteHeliko>(other))
        g.HelikoIntact = 0;
    EndFall(Game, *this);
}

// [SECTION] The rockets

void TSpriteRocket::Advance(int moveCount) {
    RocketStep(Game, *this, moveCount, 0.6, 5, 15);
}
void TSpriteRocket2::Advance(int moveCount) {
    RocketStep(Game, *this, moveCount, 0.9, 4, 20);
}
void TSpriteRocket::OnHit(TSprite& other) {
    RocketHit(Game, *this, other, Game.State.RocketIntact);
}
void TSpriteRocket2::OnHit(TSprite& other) {
    RocketHit(Game, *this, other, Game.State.Rocket2Intact);
}

// [SECTION] The enemy craft and their gun

void TSpriteUFO::Advance(int moveCount) {
    const TGameState& g = Game.State;
    if (g.HelikoTurn != 0) return; // the helicopter's turn: the raider waits where it is
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    if (g.Stage == 1)
        X = X - 0.8 * moveCount;
    else if (g.Stage == 2)
        X -= 2;
    else if (g.Stage == 3)
        X = X - 1.1 * moveCount;
    if (X < -250) X = Game.WindowWidth() + 150;
    if (g.Stage == 3)
        Y = Game.PlayHeight() / 2;
    else
        Drift(*this, Game.MySprite->Y + 20, 0.3 * moveCount);
    CheckHits();
}

void TSpriteUFO::OnHit(TSprite& other) {
    if (!Is<TSpriteAmu>(other) || Game.State.Stage == 3) return; // the gun cannot sink the ship
    Game.State.UFOIntact = 0;
    if (NearJet(Game, X)) {
        Game.State.UFOIntact = 1;
        Game.EndMission(CollidedWithEnemy);
    }
}

void TSpriteHeliko::Advance(int moveCount) {
    const TGameState& g = Game.State;
    if (g.Stage != 3 && g.HelikoTurn != 1) return;
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    if (g.Stage == 2)
        X -= 3;
    else
        X = X - 0.6 * moveCount;
    if (X < -90) {
        X = Game.WindowWidth() + 200;
        Y = Game.PlayHeight() / 2;
    }
    Drift(*this, Game.MySprite->Y, (g.Stage == 2 ? 0.6 : 0.2) * moveCount);
    CheckHits();
}

void TSpriteHeliko::OnHit(TSprite& other) {
    if (!Is<TSpriteAmu>(other)) return;
    Game.State.HelikoIntact = 0;
    if (NearJet(Game, X)) {
        Game.State.HelikoIntact = 1;
        Game.EndMission(CollidedWithEnemy);
    }
}

// The helicopter fires while the jet is ahead of it and within reach; the shell flies 7 a step
// and is fired anew from the nose each time it gets 200 ahead.
void TSpriteAmuEnemy::Advance(int moveCount) {
    const TSpriteHeliko& h = *Game.SpriteHeliko;
    const TMySprite& j = *Game.MySprite;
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
        Game.View.SoundPlayed("Stuk");
        X = h.X;
        Y = h.Y + h.Height / 2;
    }
    CheckHits();
}

void TSpriteAmuEnemy::OnHit(TSprite& other) {
    if (Is<TMySprite>(other)) Game.EndMission(ShotByEnemyGun);
}

// [SECTION] The home base

void TSpriteBaza::Advance(int moveCount) {
    if (Game.State.Stage == 3) return; // it stands still in the last stage
    TImageSprite::Advance(moveCount);
    PixelExact = true;
    X = X + 0.3 * moveCount;
    if (X > Game.WindowWidth() + 100) X = -200, Y = 480;
    Y = Y - 0.2 * moveCount;
    if (Y < -600) X = -200, Y = 480;
    CheckHits();
}

void TSpriteBaza::OnHit(TSprite& other) {
    if (Is<TMySprite>(other)) {
        Refuel(Game); // no sound: the jet's own contact plays it
        return;
    }
    if (!Is<TSpriteAmu>(other)) return;
    // A shell away from the jet was fired at the base; one at or just off the jet is harmless.
    if (other.X > Game.MySprite->X + 150) Game.EndMission(OwnBaseHit);
    if (other.X < Game.MySprite->X - 50) Game.EndMission(OwnBaseHit);
}
