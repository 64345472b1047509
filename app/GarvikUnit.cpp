/*
 * Builds the main window in code and follows it through its life. The constructor publishes the
 * window in the global Form1 and loads its definition: the form, the bottom panel and the play
 * area, then the status panel, the menu, the pictures, the input, the sounds, the image lists
 * bound to their draw surfaces and the frame timer, with each event bound to its handler. Created
 * fits a maximised window to the usable desktop, FirstShown initialises both draw surfaces and
 * Destroying finalises them. FormCreate, bound to OnCreate, creates the game and starts a new one.
 */
#include "app/GarvikUnit.h"

#include "assets/Catalog.h"
#include "assets/Definitions.h"
#include "platform/toolkit/Platform.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm("Form1") {
    // Other code reaches the window through Form1: StartUp wires the dialogs to it, and the
    // recording reads the tick count and the closing lines from it.
    Form1 = this;
    LoadDefinition();
}

TForm1::~TForm1() {
    // Cleared only while it still names this window, so this destructor never wipes out another
    // window's entry.
    if (Form1 == this) Form1 = nullptr;
}

// The window definition: every component at its designed bounds and settings.
void TForm1::LoadDefinition() {
    Caption = "Vantorel";
    WindowState = TWindowState::wsMaximized;
    Color = clBtnFace;
    HelpContext = 1;
    Menu = &MainMenu1;
    // 441 is the 400 rows of the play surface plus the 41 of Panel1; DesignedBounds captures this
    // size before Created maximises the window.
    SetBounds(162, 74, 792, 441);
    DesignedBounds = Bounds(Left, Top, OuterWidth(), OuterHeight());

    Panel1.Align = TAlign::alBottom;
    Panel1.Color = clInfoBk;
    Panel1.HelpContext = 2;
    Panel1.BevelOuter = TPanel::TBevelCut::bvRaised;
    Panel1.SetBounds(0, 400, 792, 41);

    DXDraw1.Align = TAlign::alClient;
    DXDraw1.Enabled = false; // never takes the focus, so keys reach the window
    DXDraw1.Color = clBtnFace;
    DXDraw1.HelpContext = 1;
    DXDraw1.Options = doAllowReboot | doWaitVBlank | doStretch | doCenter | doDirectX7Mode |
                      doHardware | doSelectDriver;
    // The play surface stays 792 x 400, the designed area above the panel, however large the
    // window becomes.
    DXDraw1.SurfaceWidth = 792;
    DXDraw1.SurfaceHeight = 400;
    DXDraw1.OnInitialize = [this] { DXDraw1Initialize(); };
    DXDraw1.OnFinalize = [this] { DXDraw1Finalize(); };
    Realign();

    LoadStatusPanel();
    LoadMenu();
    LoadPictures();
    LoadDXInput1(DXInput1);
    DXInput1.Loaded();
    LoadDXWaveList1(DXWaveList1);
    DXSound1.Loaded(); // no device: the game runs silently
    // Each image list draws on its own surface: the play area's pictures on DXDraw1, and the score
    // digits on DXDraw2, where ScoreChanged draws them from DXImageList3.
    DXImageList2.SetDXDraw(&DXDraw1);
    DXImageList3.SetDXDraw(&DXDraw2);
    DXSpriteEngine1.SetDXDraw(&DXDraw1);

    Timers.Own(DXTimer1);
    DXTimer1.ActiveOnly = true;
    DXTimer1.Interval = 10;
    // Besides this, DXDraw1Initialize turns the timer on, DXDraw1Finalize turns it off and
    // SetPaused switches it.
    DXTimer1.SetEnabled(true);
    // The lag count is passed through, but DXTimer1Timer ignores it and draws one frame per tick.
    DXTimer1.OnTimer = [this](int lag) { DXTimer1Timer(lag); };

    OnCreate = [this] { FormCreate(); };
    OnKeyDown = [this](std::uint16_t& key) { FormKeyDown(key); };
    OnKeyPress = [this](char& key) { FormKeyPress(key); };
}

void TForm1::LoadStatusPanel() {
    // Gives each status-panel caption the same look: bold teal transparent text at the given font
    // height.
    auto label = [](TLabel& l, int x, int y, int w, int h, const char* caption, int fontHeight) {
        l.SetBounds(x, y, w, h);
        l.Caption = caption;
        l.Font.Bold = true;
        l.Font.Color = clTeal;
        l.Font.Height = fontHeight;
        l.Transparent = true;
    };

    ToolBar1.SetBounds(10, 10, 173, 27);
    ToolBar1.AutoSize = true;
    ToolBar1.ButtonWidth = 52;
    ToolBar1.ButtonHeight = 25;
    ToolBar1.Images = ToolBar1.HotImages = &ImageList1;
    ToolBar1.ShowHint = false;
    ToolBar1.Hint = "Pomoc";
    ToolButton1.Hint = "Play";
    ToolButton1.ImageIndex = 0;
    // Play starts disabled and Pause enabled, the state of a running game; SetPaused and
    // StageBegan swap them from then on.
    ToolButton1.Enabled = false;
    ToolButton1.ShowHint = false;
    ToolButton2.Hint = "Pause";
    ToolButton2.ImageIndex = 1;
    ToolButton2.ShowHint = true;
    ToolButton3.Style = TToolButton::TToolButtonStyle::tbsSeparator;
    ToolButton3.ImageIndex = 2;
    ToolButton3.SetBounds(0, 0, 17, 25);
    ToolButton4.Hint = "Help";
    ToolButton4.ImageIndex = 2;
    ToolButton4.Cursor = TCursor::crHandPoint;
    ToolButton4.ShowHint = true;
    ToolBar1.ArrangeButtons();
    ToolButton1.OnClick = [this] { ToolButton1Click(); };
    ToolButton2.OnClick = [this] { ToolButton2Click(); };
    ToolButton4.OnClick = [this] { ToolButton4Click(); };

    Gauge1.SetBounds(313, 6, 47, 25);
    // A pie gauge that starts full at 100; FuelChanged sets it from the game's fuel and StageBegan
    // refills it.
    Gauge1.Kind = TGauge::TGaugeKind::gkPie;
    Gauge1.ForeColor = clOlive;
    Gauge1.BackColor = clRed;
    Gauge1.Color = clInfoBk;
    Gauge1.BorderNone = true;
    Gauge1.SetProgress(100);
    Gauge1.Hint = "Fuel";
    Gauge1.ShowHint = true;
    label(Label3, 316, 34, 29, 13, "Fuel:", -11);

    DXDraw2.SetBounds(376, 7, 75, 25);
    DXDraw2.Color = clBtnFace;
    // Unlike DXDraw1 it has no doStretch, and its surface matches its 75 x 25 bounds.
    DXDraw2.Options =
        doAllowReboot | doWaitVBlank | doCenter | doDirectX7Mode | doHardware | doSelectDriver;
    DXDraw2.SurfaceWidth = 75;
    DXDraw2.SurfaceHeight = 25;
    DXDraw2.Hint = "Score";
    DXDraw2.ShowHint = true;
    label(Label4, 385, 33, 38, 13, "Score:", -11);

    Image6.SetBounds(469, 6, 108, 32);
    Image6.Transparent = true;
    label(Label1, 583, 7, 15, 29, "0", -23);
    // The captions keep to their designed widths; the ship counter grows up to the markers.
    Label3.MaxWidth = Label3.Width();
    Label4.MaxWidth = Label4.Width();
    // 54 pixels: from Label1's left edge at 583 to the first marker at 641, less a 4-pixel gap.
    Label1.MaxWidth = 641 - 583 - 4;

    // The markers' left edges, in the order RocketBrokeThrough lights them.
    const int markerX[] = {641, 661, 681, 700, 721};
    for (std::size_t i = 0; i < 5; ++i) {
        TImage& marker = *BreakthroughMarkers()[i];
        marker.SetBounds(markerX[i], 7, 13, 32);
        marker.Transparent = true;
        marker.Visible = false;
    }
    Image1.AutoSize = true;
}

void TForm1::LoadMenu() {
    MainMenu1.Items = {&MenuGame, &Option1, &MenuHelp};
    MenuGamePlay.Enabled = false;
    // The Game items share group 1 and the Option items group 2; the two sound items are radio
    // items, and the sound commands only ever check one of them.
    for (TMenuItem* item : MenuGame.Items)
        item->GroupIndex = 1;
    for (TMenuItem* item : Option1.Items)
        item->GroupIndex = 2;
    MenuOptionSoundOn.RadioItem = MenuOptionSoundOff.RadioItem = true;
    MenuOptionSoundOn.SetChecked(true);
    MenuGameNew.OnClick = [this] { MenuGameNewClick(); };
    MenuGamePlay.OnClick = [this] { MenuGamePlayClick(); };
    MenuGamePause.OnClick = [this] { MenuGamePauseClick(); };
    MenuGameClose.OnClick = [this] { MenuGameCloseClick(); };
    MenuOptionSoundOn.OnClick = [this] { MenuOptionSoundOnClick(); };
    MenuOptionSoundOff.OnClick = [this] { MenuOptionSoundOffClick(); };
    MenuHelpHelp.OnClick = [this] { MenuHelpHelpClick(); };
    MenuHelpAbout.OnClick = [this] { MenuHelpAboutClick(); };
    MenuOptionLevel1.OnClick = [this] { MenuOptionLevel1Click(); };
    MenuOptionLevel2.OnClick = [this] { MenuOptionLevel2Click(); };
    MenuOptionLevel3.OnClick = [this] { MenuOptionLevel3Click(); };
}

// The pictures carried in the definition: image lists, markers, toolbar glyphs, the icon.
void TForm1::LoadPictures() {
    LoadPlayAreaImages(DXImageList2);
    LoadScoreImages(DXImageList3);
    LoadPicture(Image1.Picture, "Form1.Image1");
    LoadPicture(Image6.Picture, "Form1.Image6");
    // Sized before loading, because each glyph goes into its slot by index: 0 Play, 1 Pause, 2
    // Help, as the buttons' ImageIndex values pick them.
    ImageList1.Images.resize(3);
    for (int i = 0; i < 3; ++i)
        LoadGlyph(ImageList1.Images[std::size_t(i)], "ImageList1." + std::to_string(i));
    LoadGlyph(Icon, "Form1.Icon");
}

void TForm1::Created() {
    // The sound device opening with the definition makes the window exist already at its
    // maximised size, so everything built from here on sees the maximised Width and Height.
    if (WindowState == TWindowState::wsMaximized) {
        const TRect desk = Platform().DesktopUsableRect();
        Left = desk.Left, Top = desk.Top;
        // Left and Top are set before the size, so the window covers the usable desktop rect
        // exactly.
        SetOuterSize(desk.Width(), desk.Height());
    }
    TForm::Created();
}

void TForm1::FirstShown() {
    // The play area and the score display initialise themselves when the window is first shown.
    for (TDXDraw* draw : {&DXDraw1, &DXDraw2})
        if (draw->AutoInitialize) draw->Initialize();
}

void TForm1::Destroying() {
    // Finalised in the reverse of the order FirstShown initialises them: the score display first,
    // the play area last.
    DXDraw2.Finalize();
    DXDraw1.Finalize();
}

void TForm1::DXDraw1Initialize() {
    // Frames are drawn only while the play area's surface exists.
    DXTimer1.SetEnabled(true);
}

void TForm1::DXDraw1Finalize() {
    DXTimer1.SetEnabled(false);
}

void TForm1::FormCreate() {
    MenuOptionSoundOn.SetChecked(true); // sound starts on
    // The game is created before NewGame starts stage 1, and all five markers get Image1's picture
    // before anything can light them.
    Game.Create();
    // Only the first marker carries a picture of its own; the others show the same rocket.
    for (TImage* m : BreakthroughMarkers())
        if (m != &Image1) m->Picture.Assign(Image1.Picture);
    NewGame();
}
