#include "hud/About.h"

#include "assets/Catalog.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox() : TForm("AboutBox") {
    AboutBox = this;
    LoadDefinition();
}

TAboutBox::~TAboutBox() {
    if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::LoadDefinition() {
    Caption = "About";
    Dialog = true;
    BorderIconsEmpty = true;
    Position = TPosition::poScreenCenter;
    HelpContext = 6;
    SetBounds(0, 0, 268, 280);
    Panel1.SetBounds(11, 12, 246, 212);
    Panel1.BevelInner = TPanel::TBevelCut::bvRaised;
    Panel1.BevelOuter = TPanel::TBevelCut::bvLowered;
    ImageTarget.SetBounds(20, 28, 60, 60);
    ImageSource.SetBounds(274, 7, 60, 2700);
    ImageSource.AutoSize = true;
    ImageSource.Visible = false;
    auto label = [](TLabel& l, int x, int y, const char* caption) {
        l.SetBounds(x, y, 0, 0);
        l.Caption = caption;
    };
    label(ProductName, 111, 21, "Name:");
    label(Label3, 95, 36, "Game: ");
    Label3.Font.Color = clNavy, Label3.Font.Bold = true;
    label(Label6, 95, 49, "Vantorel");
    Label6.Font.Color = clNavy, Label6.Font.Bold = true, Label6.Font.Height = -13;
    label(Version, 111, 75, "Ver:");
    label(Label1, 7, 163, "email:");
    BitBtn1.SetBounds(40, 239, 80, 25);
    BitBtn1.Caption = "&Help";
    BitBtn1.Hint = "tell me more";
    BitBtn1.ShowHint = true;
    BitBtn1.TabOrder = 2;
    BitBtnOK.SetBounds(135, 239, 80, 25);
    BitBtnOK.Caption = "OK";
    BitBtnOK.Default = true;
    BitBtnOK.TabOrder = 1;
    Timer1.Interval = 100;
    LoadPicture(ImageSource.Picture, "AboutBox.ImageSource");
    LoadGlyph(BitBtn1.Glyph, "BitBtn.Help");
    LoadGlyph(BitBtnOK.Glyph, "BitBtn.OK");
}
