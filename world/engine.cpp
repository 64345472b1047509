// The end of a mission: every outcome, lost or won, stops play and fills in the end dialog.
#include "world/engine.h"

#include <string>

#include "app/GarvikUnit.h"
#include "hud/DialogEnd.h"
#include "world/GameState.h"

namespace {

const char* FailureText(std::int8_t outcome, std::uint8_t stage) {
    switch (outcome) {
    case ShotByRocket:
        return "You have been shot by the enemy`s rocket!";
    case CollidedWithEnemy:
        return "You have collided with the enemy`s object!";
    case OwnBaseHit:
        return "You have damaged your own base!";
    case OutOfPetrol:
        return "You have run out of petrol!";
    case DefenceBroken:
        return "5 rocket of your enemy broke through your defence!";
    case ShotByEnemyGun:
        return stage == 2 ? "You have been shot by your enemy`s plane!"
                          : "You have been shot by your enemy`s helicopter!";
    default:
        return nullptr; // an unknown failure keeps the status line as it was
    }
}

} // namespace

void EndMission(std::int8_t outcome) {
    TOKRightDlg& D = *OKRightDlg;
    TGameState& g = GameState;
    Form1->DXTimer1.SetEnabled(false);
    g.GunFiring = 0;
    D.Show(); // modeless: play can be resumed behind it
    if (outcome < 10) {
        D.ImageMedal.Visible = false;
        D.ImageCrash.Visible = true;
        Form1->PlayEffect("Eksplozja", false);
        if (const char* text = FailureText(outcome, g.Stage)) D.Label1.Caption = text;
        D.Label4.Caption = "The borders of your country are not guarded! ";
        D.Label5.Caption = "Start again! Your country needs you!";
        D.Label3.Caption = std::to_string(g.Score);
        g.Score = 0;
        return;
    }
    D.ImageMedal.Visible = true;
    D.ImageCrash.Visible = false;
    D.Label1.Caption = "Congratulations !";
    D.Label3.Caption = std::to_string(g.Score);
    if (outcome == StageCleared) {
        if (g.Stage == 1) {
            D.Label4.Caption = "Your mission has ended up with success, start the 2nd stage.";
            D.Label5.Caption = "Attach the enemy on his territory. ";
        } else {
            D.Label4.Caption = "Your mission has ended up with success, start the 3rd stage.";
            D.Label5.Caption = "Destroy the enemy`s Navy.  Your homeland is proud of its pilots! ";
        }
    } else if (outcome == NavyDestroyed) {
        D.Label4.Caption = "Your mission was successful. The enemy`s Navy has ceased to exist";
        D.Label5.Caption = "You have gained full victory. Return to your base! ";
    }
}
