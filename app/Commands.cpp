// The player's commands: pause and resume, a new game and the stages, the sound switch, quit, help
// and the About box.
#include "app/GarvikUnit.h"
#include "hud/About.h"
#include "platform/core/VirtualKeys.h"

// Paused exactly while the frame timer is off; the caption is always rebuilt from the title.
void TForm1::SetPaused(bool paused) {
    DXTimer1.SetEnabled(!paused);
    MenuGamePause.Enabled = !paused;
    MenuGamePlay.Enabled = paused;
    ToolButton2.Enabled = !paused;
    ToolButton1.Enabled = paused;
    Caption = Application->Title + (paused ? "       Game Paused !    Press Space to play" : "");
    TToolButton& active = paused ? ToolButton1 : ToolButton2;
    TToolButton& inactive = paused ? ToolButton2 : ToolButton1;
    active.Cursor = TCursor::crHandPoint;
    active.ShowHint = true;
    inactive.ShowHint = false;
}

void TForm1::MenuGamePlayClick() {
    SetPaused(false);
}
void TForm1::ToolButton1Click() {
    SetPaused(false);
}
void TForm1::MenuGamePauseClick() {
    SetPaused(true);
}
void TForm1::ToolButton2Click() {
    SetPaused(true);
}
void TForm1::MenuGameCloseClick() {
    Application->Terminate();
}

void TForm1::NewGame() {
    DXImageList2.Items.ImageAt(0).DrawPattern(DXDraw1.Surface, 0, 0, 0);
    // The play area above the panel is the window less 526: 480 with the designed frame.
    Panel1.SetHeight(OuterHeight() - 526);
    ToolButton2.Cursor = TCursor::crHandPoint;
    Game.StartStage(1);
}

void TForm1::MenuGameNewClick() {
    NewGame();
}
void TForm1::MenuOptionLevel1Click() {
    Game.ChooseStage(1);
}
void TForm1::MenuOptionLevel2Click() {
    Game.ChooseStage(2);
}
void TForm1::MenuOptionLevel3Click() {
    Game.ChooseStage(3);
}

void TForm1::MenuOptionSoundOnClick() {
    MenuOptionSoundOn.SetChecked(true);
    Caption = Application->Title;
}

void TForm1::MenuOptionSoundOffClick() {
    MenuOptionSoundOff.SetChecked(true);
    Caption = Application->Title + "   Sound is OFF !";
}

void TForm1::MenuHelpHelpClick() {
    Application->HelpCommand(HELP_FINDER, 0);
}
void TForm1::ToolButton4Click() {
    Application->HelpContext(1);
}

void TForm1::MenuHelpAboutClick() {
    SetPaused(true);
    AboutBox->ShowModal();
}

// Space resumes only a paused game; during play it is the fire key of the input states.
void TForm1::FormKeyDown(std::uint16_t& key) {
    if (key == VK_SPACE) {
        if (!ToolButton2.Enabled) SetPaused(false);
    } else if (key == VK_PAUSE) {
        SetPaused(true);
    }
}

void TForm1::FormKeyPress(char& key) {
    if (key == 27) Close();
}
