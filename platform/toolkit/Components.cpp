/*
 * Lays out toolkit controls and keeps a few component rules. SetBounds stores a control's new
 * bounds, realigns the parent when the control is aligned, and realigns the control's own children
 * when its size changed. Realign docks top and bottom children in the order given, then hands the
 * remainder to client-aligned children, recursing into any whose size changed. The rest clamps
 * gauge values, places toolbar buttons, keeps radio menu groups exclusive and strips access-key
 * markers.
 */
#include "platform/toolkit/Components.h"

#include <algorithm>

void TControl::SetBounds(int left, int top, int width, int height) {
    const bool resized = width != width_ || height != height_;
    const bool moved = left != Left || top != Top;
    if (!resized && !moved) return;
    Left = left;
    Top = top;
    width_ = width;
    height_ = height;
    // For an aligned control, the parent's Realign writes Left, Top and the sizes directly, so the
    // values just stored may be replaced.
    if (Parent && Align != TAlign::alNone) Parent->Realign();
    // Realign reads width_ and height_ as they stand after the parent's realign.
    if (resized) Realign();
    BoundsChanged();
}

void TControl::Realign() {
    // Bottom- and top-aligned children take their strips first; the client-aligned child gets
    // what is left, as the designed layout expects. The strips' sums saturate: a control may be
    // given any int height, and the client child then gets an empty or a clipped area.
    TRect rest{0, 0, width_, height_};
    // Strips stack in child order: the first alTop child sits at the top and the next below it,
    // while the first alBottom child sits at the very bottom. In a parent 300 high, a top strip of
    // 20 and a bottom strip of 30 leave the client area at Top 20 with height 250.
    for (TControl* c : Children) {
        if (c->Align == TAlign::alTop) {
            // Strip children keep their own height; only position and width change, and no
            // BoundsChanged or Realign runs for them.
            c->Left = rest.Left, c->Top = rest.Top, c->width_ = rest.Width();
            rest.Top = AddSat(rest.Top, c->height_);
        } else if (c->Align == TAlign::alBottom) {
            rest.Bottom = SubSat(rest.Bottom, c->height_);
            c->Left = rest.Left, c->Top = rest.Bottom, c->width_ = rest.Width();
        }
    }
    // A separate pass, so the client child sees every strip whichever order the children are in.
    for (TControl* c : Children) {
        if (c->Align != TAlign::alClient) continue;
        // A height is never negative: with rest.Top 200 and rest.Bottom 150, the client child gets
        // 0.
        const bool resized = c->width_ != rest.Width() || c->height_ != std::max(rest.Height(), 0);
        c->Left = rest.Left, c->Top = rest.Top;
        c->width_ = rest.Width(), c->height_ = std::max(rest.Height(), 0);
        if (resized) {
            c->Realign();
            c->BoundsChanged();
        }
    }
}

void TGauge::SetProgress(int value) {
    // std::clamp needs MinValue not above MaxValue.
    progress_ = std::clamp(value, MinValue, MaxValue);
}

int TGauge::PercentDone() const {
    // Wide, so that any range (not only the tank's 0..100) gives its percentage.
    const long long span = static_cast<long long>(MaxValue) - MinValue;
    // An empty or inverted range gives 0 rather than a division by zero.
    if (span <= 0) return 0;
    // Over a range of 20..70, progress 45 gives 25 * 100 / 50 = 50. The division truncates.
    return int((static_cast<long long>(progress_) - MinValue) * 100 / span);
}

void TToolBar::ArrangeButtons() {
    int x = 0;
    for (TControl* c : Children) {
        auto* b = dynamic_cast<TToolButton*>(c);
        if (!b) continue;
        const int w =
            b->Style == TToolButton::TToolButtonStyle::tbsSeparator ? b->Width() : ButtonWidth;
        b->SetBounds(x, 0, w, ButtonHeight);
        // Separators keep their own width; the running x saturates instead of overflowing.
        x = AddSat(x, w);
    }
    // AutoSize widens the bar to fit the buttons but never narrows it, and its height becomes
    // ButtonHeight.
    if (AutoSize) SetBounds(Left, Top, std::max(x, Width()), ButtonHeight);
}

TMenuItem::TMenuItem(std::string name, std::string caption, TMenuItem* parent)
    : Name(std::move(name)), Caption(std::move(caption)), Parent(parent) {
    // The parent keeps only a pointer; the item does not become owned by it.
    if (parent) parent->Items.push_back(this);
}

void TMenuItem::SetChecked(bool value) {
    checked_ = value;
    // Unchecking touches no sibling. Siblings are cleared through checked_ directly, so no
    // recursion occurs.
    if (!value || !RadioItem || !Parent) return;
    for (TMenuItem* sibling : Parent->Items)
        if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex)
            sibling->checked_ = false;
}

std::string StripAccelerator(const std::string& caption, int* accelIndex) {
    std::string out;
    int accel = -1;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "&&" yields a literal '&', and a trailing '&' is copied as is. A later marker overrides
        // an earlier one. "Sa&ve" gives "Save" with index 2; "A&&B" gives "A&B" with -1.
        if (caption[i] == '&' && i + 1 < caption.size()) {
            if (caption[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            accel = int(out.size());
            continue;
        }
        out += caption[i];
    }
    if (accelIndex) *accelIndex = accel;
    return out;
}
