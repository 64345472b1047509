// TGame: the game itself, apart from any window: its record, the nine actors, the stages, the
// tick's rules and the mission outcomes. The main window owns one for the whole run and shows what
// it reports through IGameView; a new run of the program is a new TGame.
#pragma once

#include <cstdint>

#include "platform/dx/DXDraw.h"
#include "platform/dx/ImageList.h"
#include "platform/dx/Input.h"
#include "platform/dx/Sprites.h"
#include "world/GameState.h"
#include "world/Random.h"
#include "world/engine.h"

// What the game asks of, and tells, the window that shows it. Each event comes at the moment the
// rules reach it, so the window changes in the same order as the game.
class IGameView {
public:
    // The window's outer size: the actors wrap at its width and enter the stage by it.
    virtual int FieldWidth() const = 0;
    virtual int FieldHeight() const = 0;

    // The score's digits changed (units first); the score itself is set just after.
    virtual void ScoreChanged(const std::int8_t (&digits)[5]) = 0;
    // A score call ran to its end, the stage's end included.
    virtual void ScoreSettled() = 0;
    virtual void FuelChanged(int fuel) = 0;
    // A rocket got past the jet: the count-th breakthrough of the stage.
    virtual void RocketBrokeThrough(int count) = 0;
    virtual void ShipsSunkChanged(std::int32_t count) = 0;
    virtual void SoundPlayed(const char* name) = 0;
    // Play stopped with this outcome in this stage, at this score.
    virtual void MissionEnded(std::int8_t outcome, std::uint8_t stage, std::int32_t score) = 0;
    // The stage's actors stand at their start: play goes on.
    virtual void StageBegan(std::uint8_t stage) = 0;

protected:
    ~IGameView() = default;
};

// The component pack's parts the game plays on; the window owns them.
struct TGameParts {
    TDXDraw& PlayArea;
    TDXImageList& Pictures;
    TDXSpriteEngine& Sprites;
    TDXInput& Controls;
};

class TGame {
public:
    TGame(TGameParts parts, IGameView& view) : Parts(parts), View(view) {}
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    // world/Roster.cpp: builds the nine actors and lays out the background, once per run.
    void Create();
    // world/Stages.cpp: a stage's start, a stage chosen from the menu, the next mission.
    void StartStage(std::uint8_t stage);
    void ChooseStage(std::uint8_t stage);
    void NextMission();
    // world/Tick.cpp: one tick's rules, after the window has drawn the background.
    void Step();
    // world/Score.cpp: the score counter, five decimal digits with carries.
    void AddScore(bool reset, std::uint8_t points);
    // world/Explosions.cpp: a hit craft's explosion, its kill and its return.
    void RunExplosion(std::uint8_t which);
    // world/engine.cpp: stops play with an outcome.
    void EndMission(std::int8_t outcome);

    // The window's outer width and the play area's height, as the rules measure them.
    int WindowWidth() const { return View.FieldWidth(); }
    int PlayHeight() const { return Parts.PlayArea.Height(); }

    TGameState State{};
    TRandom Random;

    // The roster, in the order the actors move each step; the sprite engine owns them.
    TMySprite* MySprite = nullptr;
    TSpriteAmu* SpriteAmu = nullptr;
    TSpriteAmu2* SpriteAmu2 = nullptr;
    TSpriteRocket* SpriteRocket = nullptr;
    TSpriteRocket2* SpriteRocket2 = nullptr;
    TSpriteUFO* SpriteUFO = nullptr;
    TSpriteBaza* SpriteBaza = nullptr;
    TSpriteHeliko* SpriteHeliko = nullptr;
    TSpriteAmuEnemy* SpriteAmuEnemy = nullptr;

    TGameParts Parts;
    IGameView& View;
};
