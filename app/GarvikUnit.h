// TForm1, the main window: the play area, the status panel, the menu and the game's components.
// It owns the game (TGame) and shows it: its handlers route the player's input to the game and
// turn the game's events into widgets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dx/DXDraw.h"
#include "platform/dx/DXTimer.h"
#include "platform/dx/ImageList.h"
#include "platform/dx/Input.h"
#include "platform/dx/Sprites.h"
#include "platform/dx/WaveList.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Components.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/TimerOwner.h"
#include "world/Game.h"

class TForm1 : public TForm, public IGameView {
public:
    // The play area and the status panel under it.
    TDXDraw DXDraw1{"DXDraw1", this};
    TPanel Panel1{"Panel1", this};
    TToolBar ToolBar1{"ToolBar1", &Panel1};
    TToolButton ToolButton1{"ToolButton1", &ToolBar1};
    TToolButton ToolButton2{"ToolButton2", &ToolBar1};
    TToolButton ToolButton3{"ToolButton3", &ToolBar1};
    TToolButton ToolButton4{"ToolButton4", &ToolBar1};
    TGauge Gauge1{"Gauge1", &Panel1};
    TLabel Label3{"Label3", &Panel1};
    TDXDraw DXDraw2{"DXDraw2", &Panel1};
    TLabel Label4{"Label4", &Panel1};
    TImage Image6{"Image6", &Panel1};
    TLabel Label1{"Label1", &Panel1};
    TImage Image1{"Image1", &Panel1}; // the five breakthrough markers, in the order they light
    TImage Image2{"Image2", &Panel1};
    TImage Image3{"Image3", &Panel1};
    TImage Image4{"Image4", &Panel1};
    TImage Image5{"Image5", &Panel1};
    std::array<TImage*, 5> BreakthroughMarkers() {
        return {&Image1, &Image2, &Image3, &Image4, &Image5};
    }

    // The main menu.
    TMainMenu MainMenu1;
    TMenuItem MenuGame{"MenuGame", "&Game"};
    TMenuItem MenuGameNew{"MenuGameNew", "&New Game", &MenuGame};
    TMenuItem N2{"N2", "-", &MenuGame};
    TMenuItem MenuGamePlay{"MenuGamePlay", "Play", &MenuGame};
    TMenuItem MenuGamePause{"MenuGamePause", "Pause", &MenuGame};
    TMenuItem N1{"N1", "-", &MenuGame};
    TMenuItem MenuGameClose{"MenuGameClose", "&Close", &MenuGame};
    TMenuItem Option1{"Option1", "&Option"};
    TMenuItem MenuOptionSoundOn{"MenuOptionSoundOn", "Sound ON", &Option1};
    TMenuItem MenuOptionSoundOff{"MenuOptionSoundOff", "Sound &OFF", &Option1};
    TMenuItem N6{"N6", "-", &Option1};
    TMenuItem MenuOptionLevel1{"MenuOptionLevel1", "&1 Stage", &Option1};
    TMenuItem MenuOptionLevel2{"MenuOptionLevel2", "&2 Stage", &Option1};
    TMenuItem MenuOptionLevel3{"MenuOptionLevel3", "&3 Stage", &Option1};
    TMenuItem MenuHelp{"MenuHelp", "&Help"};
    TMenuItem MenuHelpHelp{"MenuHelpHelp", "&Help", &MenuHelp};
    TMenuItem N4{"N4", "-", &MenuHelp};
    TMenuItem MenuHelpAbout{"MenuHelpAbout", "&About", &MenuHelp};

    // Non-visual components.
    TImageList ImageList1;
    TDXImageList DXImageList2{"DXImageList2"};
    TDXImageList DXImageList3{"DXImageList3"};
    TDXInput DXInput1{*this};
    TDXSpriteEngine DXSpriteEngine1;
    TDXTimer DXTimer1;
    TTimerOwner Timers{Application}; // after the timer, so that it is let go first
    TDXSound DXSound1;
    TDXWaveList DXWaveList1{&DXSound1};

    // The game, on the play area, its pictures, the sprite engine and the controls above.
    TGame Game{{DXDraw1, DXImageList2, DXSpriteEngine1, DXInput1}, *this};

    // The methods, by the file that defines them.
    // app/GarvikUnit.cpp: the window's definition, its life, and the play area's handlers.
    TForm1();
    ~TForm1() override;
    void Created() override;
    void FirstShown() override;
    void Destroying() override;
    void FormCreate();
    void DXDraw1Initialize();
    void DXDraw1Finalize();
    // app/Commands.cpp: pause, a new game, the menu's and toolbar's commands, the keys.
    void SetPaused(bool paused);
    void MenuGamePlayClick();
    void ToolButton1Click();
    void MenuGamePauseClick();
    void ToolButton2Click();
    void MenuGameCloseClick();
    void MenuOptionSoundOnClick();
    void MenuOptionSoundOffClick();
    void MenuHelpHelpClick();
    void ToolButton4Click();
    void MenuHelpAboutClick();
    void FormKeyDown(std::uint16_t& key);
    void FormKeyPress(char& key);
    void NewGame();
    void MenuGameNewClick();
    void MenuOptionLevel1Click();
    void MenuOptionLevel2Click();
    void MenuOptionLevel3Click();
    // app/Effects.cpp: the sound effects.
    void PlayEffect(const std::string& name, bool wait);
    // app/PlayArea.cpp: the frame timer's tick: the background, the game's step, the actors.
    void DXTimer1Timer(int lagCount);

    // app/GameView.cpp: what the game tells the window, shown in the status panel and dialogs.
    int FieldWidth() const override;
    int FieldHeight() const override;
    void ScoreChanged(const std::int8_t (&digits)[5]) override;
    void ScoreSettled() override;
    void FuelChanged(int fuel) override;
    void RocketBrokeThrough(int count) override;
    void ShipsSunkChanged(std::int32_t count) override;
    void SoundPlayed(const char* name) override;
    void MissionEnded(std::int8_t outcome, std::uint8_t stage, std::int32_t score) override;
    void StageBegan(std::uint8_t stage) override;

private:
    // app/GarvikUnit.cpp: reading the window definition.
    void LoadDefinition();
    void LoadMenu();
    void LoadStatusPanel();
    void LoadPictures();
    // app/PlayArea.cpp
    void DrawBackground();
};

extern TForm1* Form1;
