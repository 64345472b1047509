// A stage's start, the stages the menu offers, and the mission that follows the end dialog.
#include <algorithm>

#include "world/Game.h"

namespace {

void StageValues(TGame& game, std::uint8_t stage) {
    TGameState& g = game.State;
    TSpriteUFO& ufo = *game.SpriteUFO;
    switch (stage) {
    case 1:
        g.ShipsSunk = 0;
        game.View.ShipsSunkChanged(g.ShipsSunk);
        g.Stage = 1;
        g.TargetScore = 200;
        g.BackgroundIndex = 0;
        for (auto& d : g.ScoreDigits)
            d = 0;
        g.Score = 0;
        ufo.FrameCount = 2, ufo.Width = 55, ufo.Height = 26;
        game.AddScore(true, 1);
        break;
    case 2:
        g.Stage = 2;
        g.BackgroundIndex = 8;
        ufo.FrameCount = 8, ufo.Width = 55, ufo.Height = 26;
        g.TargetScore = 400;
        game.SpriteBaza->X = -200;
        break;
    case 3:
        g.Stage = 3;
        g.TargetScore = 2000;
        g.BackgroundIndex = 11;
        ufo.FrameCount = 2, ufo.Width = 220, ufo.Height = 68;
        game.SpriteBaza->X = -200;
        game.SpriteHeliko->Image = &game.Parts.Pictures.Items.FindImage("Helikopter");
        break;
    default:
        break; // no command passes another stage: only the common part runs
    }
}

void Reset(TImageSprite& s, double x, double y) {
    s.X = x, s.Y = y;
    s.FramePos = 0;
    s.FrameBase = 0;
    s.FrameLooped = true;
}

} // namespace

void TGame::StartStage(std::uint8_t stage) {
    TGameState& g = State;
    const int W = View.FieldWidth(), H = View.FieldHeight(), P = PlayHeight();
    StageValues(*this, stage);

    g.HelikoTurn = 1;
    g.GunFiring = 0;
    g.BombFalling = 0;
    g.RocketIntact = g.Rocket2Intact = g.UFOIntact = g.HelikoIntact = 1;
    g.Fuel = 100;
    g.Breakthroughs = 0;
    g.Heading = 1;
    MySprite->X = 10;
    MySprite->Y = 20;
    MySprite->FrameBase = 4;
    SpriteAmu->Y = SpriteAmu2->Y = MySprite->Y + MySprite->Height / 2;
    Reset(*SpriteRocket, W, P / 2);
    SpriteRocket->FrameCount = 3;
    Reset(*SpriteRocket2, W, (P / 3) * 2);
    SpriteRocket2->FrameCount = 3;
    Reset(*SpriteUFO, W + 200, H / 3);
    Reset(*SpriteHeliko, W + 200, H / 2);
    SpriteHeliko->FrameCount = 3;
    SpriteAmuEnemy->Visible = false;
    View.StageBegan(g.Stage);
}

// The later stages preset the score that finishing the earlier ones would have given.
void TGame::ChooseStage(std::uint8_t stage) {
    StartStage(stage);
    if (stage != 2 && stage != 3) return;
    const std::int8_t digits[5] = {0, 0, std::int8_t(stage == 2 ? 2 : 4), 0, 0};
    std::copy(digits, digits + 5, State.ScoreDigits);
    AddScore(false, 1);
}

// After a success the next stage follows; a failure, which always leaves the score zeroed, starts
// over; so does the last stage's success.
void TGame::NextMission() {
    if (State.Score == 0) {
        StartStage(1);
        return;
    }
    switch (State.Stage) {
    case 1:
        StartStage(2);
        break;
    case 2:
        StartStage(3);
        break;
    case 3:
        StartStage(1);
        break;
    default:
        break;
    }
}
