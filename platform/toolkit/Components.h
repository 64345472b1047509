// The window toolkit's components as plain data: game code sets their fields, the backend draws
// them every frame at their bounds and the headless backend reads them for dumps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Picture.h"
#include "platform/core/Types.h"

using TNotifyEvent = std::function<void()>;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

class TControl {
public:
    TControl(std::string name, TControl* parent) : Name(std::move(name)), Parent(parent) {
        if (parent) parent->Children.push_back(this);
    }
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    std::string Name;
    TControl* Parent = nullptr;
    std::vector<TControl*> Children;

    int Left = 0, Top = 0;
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int w) { SetBounds(Left, Top, w, height_); }
    void SetHeight(int h) { SetBounds(Left, Top, width_, h); }
    // Moving or resizing a control realigns its siblings and tells the control (BoundsChanged).
    void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(Left, Top, width_, height_); }

    TAlign Align = TAlign::alNone;
    bool Visible = true;
    bool Enabled = true;
    TColor Color = clBtnFace;
    TFont Font;
    std::string Hint;
    bool ShowHint = false;
    TCursor Cursor = TCursor::crDefault;
    int HelpContext = 0;
    TNotifyEvent OnClick;

    // Lays out the aligned children within this control's client area.
    void Realign();

protected:
    virtual void BoundsChanged() {}

private:
    int width_ = 0, height_ = 0;
};

class TPanel : public TControl {
public:
    using TControl::TControl;
    enum class TBevelCut { bvNone, bvLowered, bvRaised };
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvRaised;
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    std::string Caption;
    bool Transparent = false;
    bool WordWrap = false; // the caption breaks into lines within the label's width
    // The width the caption may take before the next control (0: no limit); a wider caption is
    // drawn at a smaller size that fits.
    int MaxWidth = 0;
    // The caption's size as the backend last drew it: where a label sized by its caption (no
    // bounds of its own) takes clicks. A backend that draws no text leaves it 0 x 0.
    TPoint DrawnSize;
};

class TImage : public TControl {
public:
    using TControl::TControl;
    TPicture Picture;
    bool AutoSize = false;
    bool Transparent = false;
};

class TBevel : public TControl {
public:
    using TControl::TControl;
    enum class TBevelShape { bsBox, bsFrame };
    enum class TBevelStyle { bsLowered, bsRaised };
    TBevelShape Shape = TBevelShape::bsBox;
    TBevelStyle Style = TBevelStyle::bsLowered;
};

class TGauge : public TControl {
public:
    using TControl::TControl;
    enum class TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
    TGaugeKind Kind = TGaugeKind::gkHorizontalBar;
    TColor ForeColor = clBlack;
    TColor BackColor = clWhite;
    bool BorderNone = false;
    int MinValue = 0, MaxValue = 100;
    // The value is kept within the range: a tank below empty shows as an empty pie.
    int Progress() const { return progress_; }
    void SetProgress(int value);
    int PercentDone() const;

private:
    int progress_ = 0;
};

class TBitBtn : public TControl {
public:
    using TControl::TControl;
    std::string Caption;
    TPicture Glyph;
    bool Default = false; // Enter presses it while no other button has the focus
    bool Cancel = false;  // Esc presses it
    int TabOrder = 0;
};

// The toolbar's image list: equal-sized glyphs, each with the colour key that masks it.
class TImageList {
public:
    int Width = 16, Height = 16;
    std::vector<TPicture> Images;
};

class TToolButton : public TControl {
public:
    using TControl::TControl;
    enum class TToolButtonStyle { tbsButton, tbsSeparator };
    TToolButtonStyle Style = TToolButtonStyle::tbsButton;
    int ImageIndex = -1;
};

class TToolBar : public TControl {
public:
    using TControl::TControl;
    int ButtonWidth = 23, ButtonHeight = 22;
    bool AutoSize = false;
    TImageList* Images = nullptr;
    TImageList* HotImages = nullptr;
    // Places the buttons left to right: buttons take ButtonWidth, separators their own width.
    void ArrangeButtons();
};

class TMenuItem {
public:
    TMenuItem(std::string name, std::string caption, TMenuItem* parent = nullptr);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    std::string Name;
    std::string Caption; // "&" marks the access letter; "-" is a separator
    bool Enabled = true;
    bool RadioItem = false;
    int GroupIndex = 0;
    TNotifyEvent OnClick;
    TMenuItem* Parent = nullptr;
    std::vector<TMenuItem*> Items;

    bool Checked() const { return checked_; }
    // Checking a radio item unchecks the other radio items of its group.
    void SetChecked(bool value);
    bool IsSeparator() const { return Caption == "-"; }

private:
    bool checked_ = false;
};

class TMainMenu {
public:
    std::vector<TMenuItem*> Items;
};

// The caption without its access-key marker, and the index of the access letter (or -1).
std::string StripAccelerator(const std::string& caption, int* accelIndex = nullptr);
