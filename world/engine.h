// Unit engine: the nine actors and the mission outcomes.
#pragma once

#include <cstdint>

#include "platform/dx/Sprites.h"

class TGame;

// An actor knows the game it plays in; each kind overrides only its move step and its contact hook.
class TActor : public TImageSprite {
public:
    TActor(TSprite* container, TGame& game) : TImageSprite(container), Game(game) {}

protected:
    TGame& Game;
};

class TMySprite : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteAmu : public TActor {
public:
    using TActor::TActor;
    void Advance(int moveCount) override;
};
class TSpriteAmu2 : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteRocket : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteRocket2 : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteUFO : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteBaza : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteHeliko : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteAmuEnemy : public TActor {
public:
    using TActor::TActor;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};

// Mission outcomes: below 10 a failure, from 10 up a success.
enum : std::int8_t {
    ShotByRocket = 1,
    CollidedWithEnemy = 2,
    OwnBaseHit = 3,
    OutOfPetrol = 4,
    DefenceBroken = 5,
    ShotByEnemyGun = 7,
    ScoreMilestone = 10,
    StageCleared = 11,
    NavyDestroyed = 12,
};
