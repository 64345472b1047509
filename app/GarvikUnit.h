// TForm1, the main window: the play area, the status panel, the menu and the game's components.
#pragma once

#include <cstdint>
#include <string>

#include "assets/ImageList.h"
#include "assets/Input.h"
#include "assets/WaveList.h"
#include "platform/Application.h"
#include "platform/Components.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "platform/Form.h"
#include "world/sprites/Sprites.h"

class TForm1 : public TForm {
public:
    TForm1();
    ~TForm1() override;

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
    TImage Image1{"Image1", &Panel1};
    TImage Image2{"Image2", &Panel1};
    TImage Image3{"Image3", &Panel1};
    TImage Image4{"Image4", &Panel1};
    TImage Image5{"Image5", &Panel1};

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
    TDXSound DXSound1;
    TDXWaveList DXWaveList1{&DXSound1};

    // The window's designed bounds when it is not maximised.
    TRect RestoredBounds = Bounds(162, 74, 800, 487);

    void Created() override;
    void FirstShown() override;
    void Destroying() override;

    // Helpers of the game.
    void NewGame();
    void AddScore(bool reset, std::uint8_t points);
    void PlayEffect(const std::string& name, bool wait);
    void RunExplosion(std::uint8_t which);
    void SetPaused(bool paused);

    // Handlers.
    void FormCreate();
    void MenuGameNewClick();
    void MenuGamePlayClick();
    void MenuGamePauseClick();
    void MenuGameCloseClick();
    void MenuOptionSoundOnClick();
    void MenuOptionSoundOffClick();
    void MenuHelpHelpClick();
    void MenuHelpAboutClick();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton4Click();
    void MenuOptionLevel1Click();
    void MenuOptionLevel2Click();
    void MenuOptionLevel3Click();
    void DXDraw1Initialize();
    void DXDraw1Finalize();
    void DXTimer1Timer(int lagCount);
    void FormKeyDown(std::uint16_t& key);
    void FormKeyPress(char& key);

private:
    void LoadDefinition();
    void LoadMenu();
    void LoadStatusPanel();
    void LoadPictures();
    void BuildActors();
};

extern TForm1* Form1;
