/*
 * Builds the About dialog in code, keeps a global pointer to the live box, and plays an emblem
 * animation from a hidden strip of frames stacked top to bottom. Each activation resets the frame
 * counter, clears a work bitmap the size of the strip and starts Timer1. Each tick copies the next
 * frame's band of rows into that bitmap and shows it in ImageTarget, stopping after frame 44. A
 * click on the form, panel or picture restarts the timer. ShownFrame matches the shown picture
 * against the strip, and the two link labels open through the platform layer.
 */
#include "hud/About.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "assets/Catalog.h"
#include "platform/toolkit/Platform.h"

// Set by the constructor and cleared by the destructor only while it still points at that same
// box, so a newer box that took the pointer keeps it.
TAboutBox* AboutBox = nullptr;

namespace {
const char* const kMakerEmail = "vantorel@example.org";
const char* const kMakerPage = "https://vantorel.example.org/";
} // namespace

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
    // The strip holds 45 frames of 60 rows each, 45 x 60 = 2700 rows; it stays hidden and is only
    // read from.
    ImageSource.SetBounds(274, 7, 60, 2700);
    ImageSource.AutoSize = true;
    ImageSource.Visible = false;
    // Places a label by its corner with a zero size and sets its caption.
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
    label(Label5, 48, 163, kMakerEmail);
    label(Label2, 7, 186, kMakerPage);
    for (TLabel* link : {&Label5, &Label2}) {
        link->Font.Color = clBlue;
        link->Font.Underline = true;
        link->Cursor = TCursor::crHandPoint;
        link->ShowHint = true;
    }
    // The labels stay within the panel's bevel, and "email:" before the address.
    for (TLabel* l : {&ProductName, &Label3, &Label6, &Version, &Label5, &Label2})
        l->MaxWidth = Panel1.Width() - 4 - l->Left;
    // "email:" at 7 must stop 2 pixels before the address at 48, so it gets 48 - 7 - 2 = 39.
    Label1.MaxWidth = Label5.Left - Label1.Left - 2;
    Label5.Hint = "send me email";
    Label2.Hint = "Visit my web site";
    Label5.OnClick = [this] { Label5Click(); };
    Label2.OnClick = [this] { Label2Click(); };
    Version.Caption = "Ver: 1.0";
    BitBtn1.SetBounds(40, 239, 80, 25);
    BitBtn1.Caption = "&Help";
    BitBtn1.Hint = "tell me more";
    BitBtn1.ShowHint = true;
    BitBtn1.TabOrder = 2;
    BitBtnOK.SetBounds(135, 239, 80, 25);
    BitBtnOK.Caption = "OK";
    BitBtnOK.Default = true;
    BitBtnOK.TabOrder = 1;
    Timers.Own(Timer1);
    // At 100 ms a tick, a full run of 44 frames takes about 4.4 seconds.
    Timer1.Interval = 100;
    Timer1.OnTimer = [this] { Timer1Timer(); };
    OnActivate = [this] { FormActivate(); };
    // The form, the panel and the target picture all share one handler, which restarts the
    // animation.
    OnClick = Panel1.OnClick = ImageTarget.OnClick = [this] { Panel1Click(); };
    BitBtnOK.OnClick = [this] { BitBtnOKClick(); };
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    LoadPicture(ImageSource.Picture, "AboutBox.ImageSource");
    LoadGlyph(BitBtn1.Glyph, "BitBtn.Help");
    LoadGlyph(BitBtnOK.Glyph, "BitBtn.OK");
}

// Every activation, the opening included, plays the emblem from its first frame.
void TAboutBox::FormActivate() {
    // Starting at 0 means the first tick advances to frame 1.
    EmblemFrame = 0;
    const TPicture& strip = ImageSource.Picture;
    EmblemBitmap.Assign(strip.Width(), strip.Height(),
                        std::vector<std::uint32_t>(strip.Pixels().size()));
    EmblemWidth = EmblemBitmap.Width();
    // Integer division: a 2700-row strip gives 60-row frames, and a height that is not a multiple
    // of 45 leaves its last few rows unused.
    EmblemHeight = EmblemBitmap.Height() / 45;
    Timer1.SetEnabled(true);
}

// One run shows frames 1 to 44, then rests on the last. The counter is a plain field that
// anything may set: a frame number outside the strip copies only those rows that lie inside it.
void TAboutBox::Timer1Timer() {
    // The increment saturates, so a counter set to the largest int32 stays there instead of
    // overflowing.
    if (EmblemFrame < std::numeric_limits<std::int32_t>::max()) ++EmblemFrame;
    const TPicture& strip = ImageSource.Picture;
    std::vector<std::uint32_t> pixels = EmblemBitmap.Pixels();
    // The product is taken in 64 bits: a frame near the int32 limit times 60 rows would overflow
    // 32 bits.
    const std::int64_t top = std::int64_t(EmblemFrame) * EmblemHeight;
    for (int y = 0; y < EmblemHeight && top + y < strip.Height(); ++y) {
        // Rows above the strip are skipped one by one, while the loop condition ends the copy at
        // the first row below it.
        if (top + y < 0) continue;
        const int row = int(top + y);
        for (int x = 0; x < EmblemWidth && x < strip.Width(); ++x)
            pixels[std::size_t(y) * std::size_t(EmblemBitmap.Width()) + std::size_t(x)] =
                strip.Pixel(x, row);
    }
    EmblemBitmap.Assign(EmblemBitmap.Width(), EmblemBitmap.Height(), std::move(pixels));
    ImageTarget.Picture.Assign(EmblemBitmap);
    // After frame 44 the counter returns to 0 and the timer stops, so the picture rests on frame
    // 44 and the next start plays again from frame 1.
    if (EmblemFrame > 43) {
        EmblemFrame = 0;
        Timer1.SetEnabled(false);
    }
}

void TAboutBox::Panel1Click() {
    // The counter is not touched here: after a finished run it is already 0, and during a run the
    // click just keeps the timer going.
    Timer1.SetEnabled(true);
}

void TAboutBox::BitBtnOKClick() {
    // Close cancels a modal run or hides the box; the resume hook runs only after that.
    Close();
    if (OnResume) OnResume();
}

void TAboutBox::BitBtn1Click() {
    // Opens help at context 6, the same context the form's HelpContext is set to.
    Application->HelpContext(6);
}

void TAboutBox::Label5Click() {
    Platform().OpenLink(std::string("mailto:") + kMakerEmail);
}

void TAboutBox::Label2Click() {
    Platform().OpenLink(kMakerPage);
}

int TAboutBox::ShownFrame() const {
    const TPicture& shown = ImageTarget.Picture;
    const TPicture& strip = ImageSource.Picture;
    if (shown.Empty() || strip.Empty()) return -1;
    // Frames are tried in strip order as fixed 60 x 60 blocks starting at row 60 * k, so two
    // identical frames report the lower index.
    for (int k = 0; k < 45; ++k) {
        bool same = true;
        for (int y = 0; y < 60 && same; ++y)
            for (int x = 0; x < 60 && same; ++x)
                same = shown.Pixel(x, y) == strip.Pixel(x, 60 * k + y);
        if (same) return k;
    }
    return -1;
}
