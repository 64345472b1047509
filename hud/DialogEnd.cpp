// TOKRightDlg: the end-of-mission dialog, its definition, the outcome it tells, and its buttons.
#include "hud/DialogEnd.h"

#include <string>

#include "assets/Catalog.h"
#include "platform/toolkit/Application.h"
#include "world/Game.h"

// Cleared by the destructor only while it still points at that same dialog.
TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg() : TForm("OKRightDlg") {
    OKRightDlg = this;
    LoadDefinition();
}

TOKRightDlg::~TOKRightDlg() {
    if (OKRightDlg == this) OKRightDlg = nullptr;
}

void TOKRightDlg::LoadDefinition() {
    Caption = "Over Game";
    Dialog = true;
    BorderIconsEmpty = true;
    Position = TPosition::poScreenCenter;
    HelpContext = 3;
    SetBounds(0, 0, 510, 173);

    Bevel1.SetBounds(10, 11, 491, 118);
    Bevel1.Shape = TBevel::TBevelShape::bsFrame;
    Bevel1.Style = TBevel::TBevelStyle::bsRaised;
    // Sets a label's corner, caption and font height in one call; the sizes are left at zero.
    auto label = [](TLabel& l, int x, int y, const char* caption, int fontHeight) {
        l.SetBounds(x, y, 0, 0);
        l.Caption = caption;
        l.Font.Height = fontHeight;
    };
    label(Label1, 22, 21, "Status:", -16);
    label(Label4, 22, 47, "x", -11);
    label(Label5, 22, 68, "x", -13);
    label(Label2, 22, 91, "Score:", -19);
    label(Label3, 203, 91, "0", -19);
    // Each line may run to the picture beside it: the status line to the crash picture, the
    // message lines (long only after a success) to the medal, the score to the crash picture.
    Label1.MaxWidth = 343 - 22 - 6;
    // The message lines run to the medal at 437: 437 - 22 - 6 = 409.
    Label4.MaxWidth = Label5.MaxWidth = 437 - 22 - 6;
    Label2.MaxWidth = 203 - 22 - 6;
    // The score at 203 runs to the crash picture: 343 - 203 - 6 = 134.
    Label3.MaxWidth = 343 - 203 - 6;
    ImageCrash.SetBounds(343, 22, 147, 94);
    ImageCrash.AutoSize = true;
    // Both pictures start hidden, and ShowOutcome makes exactly one of them visible.
    ImageCrash.Visible = false;
    ImageMedal.SetBounds(437, 19, 54, 101);
    ImageMedal.AutoSize = true;
    ImageMedal.Transparent = true;
    ImageMedal.Visible = false;

    BitBtn1.SetBounds(104, 140, 90, 25);
    BitBtn1.Caption = "&Help";
    BitBtn1.Hint = "How to win?";
    BitBtn1.ShowHint = true;
    BitBtn1.Cursor = TCursor::crHandPoint;
    BitBtn1.TabOrder = 1;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.SetBounds(284, 140, 90, 25);
    BitBtn2.Caption = "OK";
    BitBtn2.Default = true;
    // OK is first in tab order and is the default button, so Enter presses it.
    BitBtn2.TabOrder = 0;
    BitBtn2.OnClick = [this] { BitBtn2Click(); };
    LoadPicture(ImageCrash.Picture, "OKRightDlg.ImageCrash");
    LoadPicture(ImageMedal.Picture, "OKRightDlg.ImageMedal");
    LoadGlyph(BitBtn1.Glyph, "BitBtn.Help");
    LoadGlyph(BitBtn2.Glyph, "BitBtn.OK");
}

void TOKRightDlg::BitBtn1Click() {
    Application->HelpContext(3);
}

// OK goes on with the next mission.
void TOKRightDlg::BitBtn2Click() {
    // The dialog is hidden rather than closed, and with no game wired OK only hides it.
    Hide();
    if (Game) Game->NextMission();
}

namespace {

// Maps a failure code to its status text; for an enemy gun, stage 2 names a plane and every other
// stage a helicopter.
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

void TOKRightDlg::ShowOutcome(std::int8_t outcome, std::uint8_t stage, std::int32_t score) {
    // The dialog is shown before the captions change, so its show and activate handlers still see
    // the previous texts.
    Show();
    // Codes below 10, negative ones included, count as failures, and everything from 10 up counts
    // as a success.
    if (outcome < 10) {
        ImageMedal.Visible = false;
        ImageCrash.Visible = true;
        if (const char* text = FailureText(outcome, stage)) Label1.Caption = text;
        Label4.Caption = "The borders of your country are not guarded! ";
        Label5.Caption = "Start again! Your country needs you!";
        // The score is written in plain decimal, so -5 shows as "-5".
        Label3.Caption = std::to_string(score);
        return;
    }
    ImageMedal.Visible = true;
    ImageCrash.Visible = false;
    Label1.Caption = "Congratulations !";
    Label3.Caption = std::to_string(score);
    // Stage 1 leads to the 2nd stage text; any other stage number gets the 3rd stage text.
    if (outcome == StageCleared) {
        if (stage == 1) {
            Label4.Caption = "Your mission has ended up with success, start the 2nd stage.";
            Label5.Caption = "Attach the enemy on his territory. ";
        } else {
            Label4.Caption = "Your mission has ended up with success, start the 3rd stage.";
            Label5.Caption = "Destroy the enemy`s Navy.  Your homeland is proud of its pilots! ";
        }
    } else if (outcome == NavyDestroyed) {
        Label4.Caption = "Your mission was successful. The enemy`s Navy has ceased to exist";
        Label5.Caption = "You have gained full victory. Return to your base! ";
    }
}
