// The main window's side of the game: what the game asks of the window and what it reports,
// turned into the status panel's widgets, the end dialog and the sounds.
#include "app/GarvikUnit.h"
#include "hud/DialogEnd.h"
#include "hud/Score.h"
#include "platform/toolkit/Platform.h"

int TForm1::FieldWidth() const {
    return OuterWidth();
}
int TForm1::FieldHeight() const {
    return OuterHeight();
}

void TForm1::ScoreChanged(const std::int8_t (&digits)[5]) {
    ShowScore(DXDraw2, DXImageList3, digits);
}

// The pointer is parked near the window's bottom-right corner, over the status panel.
void TForm1::ScoreSettled() {
    Platform().SetCursorPos(OuterWidth() - 40, OuterHeight() - 30);
}

void TForm1::FuelChanged(int fuel) {
    Gauge1.SetProgress(fuel);
}

// The markers light in order; breakthroughs past the fifth light none.
void TForm1::RocketBrokeThrough(int count) {
    if (count >= 1 && count <= 5) BreakthroughMarkers()[std::size_t(count - 1)]->Visible = true;
}

void TForm1::ShipsSunkChanged(std::int32_t count) {
    Label1.Caption = std::to_string(count);
}

void TForm1::SoundPlayed(const char* name) {
    PlayEffect(name, false);
}

void TForm1::MissionEnded(std::int8_t outcome, std::uint8_t stage, std::int32_t score) {
    DXTimer1.SetEnabled(false);
    OKRightDlg->ShowOutcome(outcome, stage, score);
}

void TForm1::StageBegan(std::uint8_t /*stage*/) {
    DXTimer1.SetEnabled(true);
    Gauge1.SetProgress(100);
    for (TImage* m : BreakthroughMarkers())
        m->Visible = false;
    MenuGamePause.Enabled = true;
    MenuGamePlay.Enabled = false;
    ToolButton2.Enabled = true;
    ToolButton1.Enabled = false;
    DXDraw1.Flip();
}
