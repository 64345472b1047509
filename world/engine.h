// Unit engine: the nine actors, the stage start and the end of a mission.
#pragma once

#include <cstdint>

#include "platform/dx/Sprites.h"

// The actors add no data of their own: each overrides only its move step and its contact hook.
class TMySprite : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteAmu : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void Advance(int moveCount) override;
};
class TSpriteAmu2 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteRocket : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteRocket2 : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteUFO : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteBaza : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteHeliko : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};
class TSpriteAmuEnemy : public TImageSprite {
public:
    using TImageSprite::TImageSprite;
    void OnHit(TSprite& other) override;
    void Advance(int moveCount) override;
};

// The roster: filled once by FormCreate, alive for the whole run.
extern TMySprite* MySprite;
extern TSpriteAmu* SpriteAmu;
extern TSpriteAmu2* SpriteAmu2;
extern TSpriteRocket* SpriteRocket;
extern TSpriteRocket2* SpriteRocket2;
extern TSpriteUFO* SpriteUFO;
extern TSpriteBaza* SpriteBaza;
extern TSpriteHeliko* SpriteHeliko;
extern TSpriteAmuEnemy* SpriteAmuEnemy;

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

void StartStage(std::uint8_t stage);
void EndMission(std::int8_t outcome);
