// Stage set-up, new game and the stage commands.
#include "app/GarvikUnit.h"
#include "world/GameState.h"
#include "world/engine.h"

namespace {

void StageValues(std::uint8_t stage) {
    TGameState& g = GameState;
    switch (stage) {
    case 1:
        g.ShipsSunk = 0;
        Form1->Label1.Caption = std::to_string(g.ShipsSunk);
        g.Stage = 1;
        g.TargetScore = 200;
        g.BackgroundIndex = 0;
        for (auto& d : g.ScoreDigits)
            d = 0;
        g.Score = 0;
        SpriteUFO->FrameCount = 2, SpriteUFO->Width = 55, SpriteUFO->Height = 26;
        Form1->AddScore(true, 1);
        break;
    case 2:
        g.Stage = 2;
        g.BackgroundIndex = 8;
        SpriteUFO->FrameCount = 8, SpriteUFO->Width = 55, SpriteUFO->Height = 26;
        g.TargetScore = 400;
        SpriteBaza->X = -200;
        break;
    case 3:
        g.Stage = 3;
        g.TargetScore = 2000;
        g.BackgroundIndex = 11;
        SpriteUFO->FrameCount = 2, SpriteUFO->Width = 220, SpriteUFO->Height = 68;
        SpriteBaza->X = -200;
        SpriteHeliko->Image = &Form1->DXImageList2.Items.FindImage("Helikopter");
        break;
    default:
        break; // no command passes another stage: only the common part runs
    }
}

} // namespace

void StartStage(std::uint8_t stage) {
    TForm1& F = *Form1;
    TGameState& g = GameState;
    const int W = F.OuterWidth(), H = F.OuterHeight(), P = F.DXDraw1.Height();
    StageValues(stage);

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
    auto reset = [](TImageSprite& s, double x, double y) {
        s.X = x, s.Y = y;
        s.FramePos = 0;
        s.FrameBase = 0;
        s.FrameLooped = true;
    };
    reset(*SpriteRocket, W, P / 2);
    SpriteRocket->FrameCount = 3;
    reset(*SpriteRocket2, W, (P / 3) * 2);
    SpriteRocket2->FrameCount = 3;
    reset(*SpriteUFO, W + 200, H / 3);
    reset(*SpriteHeliko, W + 200, H / 2);
    SpriteHeliko->FrameCount = 3;
    F.DXTimer1.SetEnabled(true);
    F.Gauge1.SetProgress(100);
    for (TImage* m : F.BreakthroughMarkers())
        m->Visible = false;
    SpriteAmuEnemy->Visible = false;
    F.MenuGamePause.Enabled = true;
    F.MenuGamePlay.Enabled = false;
    F.ToolButton2.Enabled = true;
    F.ToolButton1.Enabled = false;
    F.DXDraw1.Flip();
}

void TForm1::NewGame() {
    DXImageList2.Items.ImageAt(0).DrawPattern(DXDraw1.Surface, 0, 0, 0);
    // The play area above the panel is the window less 526: 480 with the designed frame.
    Panel1.SetHeight(OuterHeight() - 526);
    ToolButton2.Cursor = TCursor::crHandPoint;
    StartStage(1);
}

void TForm1::MenuGameNewClick() {
    NewGame();
}

void TForm1::MenuOptionLevel1Click() {
    StartStage(1);
}

// The stage items preset the score that finishing the earlier stages would have given.
void TForm1::MenuOptionLevel2Click() {
    StartStage(2);
    const std::int8_t digits[5] = {0, 0, 2, 0, 0};
    std::copy(digits, digits + 5, GameState.ScoreDigits);
    AddScore(false, 1);
}

void TForm1::MenuOptionLevel3Click() {
    StartStage(3);
    const std::int8_t digits[5] = {0, 0, 4, 0, 0};
    std::copy(digits, digits + 5, GameState.ScoreDigits);
    AddScore(false, 1);
}
