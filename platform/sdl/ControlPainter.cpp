// Drawing each kind of component at its bounds with its fonts and colours: one function a kind.
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/toolkit/Application.h"
#include "platform/dx/DXDraw.h"
#include "platform/toolkit/Form.h"
#include "platform/sdl/Chrome.h"

namespace {

// Resolves the colour through ColorToRGB, then packs its red, green and blue bytes with `alpha`
// (opaque by default) into ImGui's packed colour.
ImU32 Col(TColor c, int alpha = 255) {
    const TColor rgb = ColorToRGB(c);
    return IM_COL32(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), alpha);
}

// Draws a one-pixel frame as four strips: the top and left in one colour and the bottom and right
// in the other. `raised` puts the light colour on the top and left. The bottom and right strips go
// last, so they cover the bottom-left and top-right corner pixels. For a = (0,0) and b = (10,10),
// pixel (9,0) takes the bottom-right colour.
void Frame3D(ImDrawList* dl, ImVec2 a, ImVec2 b, bool raised) {
    const ImU32 light = Col(clBtnHighlight), dark = Col(clBtnShadow);
    const ImU32 tl = raised ? light : dark, br = raised ? dark : light;
    dl->AddRectFilled(a, ImVec2(b.x, a.y + 1), tl);
    dl->AddRectFilled(a, ImVec2(a.x + 1, b.y), tl);
    dl->AddRectFilled(ImVec2(a.x, b.y - 1), b, br);
    dl->AddRectFilled(ImVec2(b.x - 1, a.y), b, br);
}

// Carries a GL texture name through ImGui as its texture id. A name of 0 stands for no texture.
ImTextureID Tex(unsigned id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

// Text with its access letter underlined.
void AccelText(ImDrawList* dl, ImVec2 pos, ImU32 color, const std::string& caption) {
    // StripAccelerator sets `accel` to the index of the access letter in the stripped text.
    // UnderlineAccessLetter ignores an index outside the text, so a caption with no access letter
    // is drawn without an underline.
    int accel = -1;
    const std::string text = StripAccelerator(caption, &accel);
    dl->AddText(pos, color, text.c_str());
    Chrome::UnderlineAccessLetter(dl, pos, color, text, accel);
}

} // namespace

// A control's corners in screen coordinates: `a` is the top left and `b` the bottom right. `size`
// is at least 1 on each axis, because ImGui items such as InvisibleButton do not accept a zero
// size.
struct Chrome::Box {
    ImVec2 a, b, size;
};

// Lays a colour on a rectangle with a scissored clear, the cheapest fill there is; a blended quad
// would read back every pixel it covers. Clipped to the draw list's current clip rectangle.
void Chrome::LayColor(ImDrawList* dl, const ImVec2& a, const ImVec2& b, std::uint32_t rgb) {
    const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
    // Once every fill slot is taken, the colour is drawn as an ordinary quad and is not tracked.
    if (fill_count_ == fills_.size()) {
        dl->AddRectFilled(a, b, rgb);
        return;
    }
    // The callback keeps a pointer to this slot. It stays valid while the draw data is rendered,
    // because slots are only reused after Render resets `fill_count_`.
    Fill& fill = fills_[fill_count_++];
    // The area is cut to the current clip rectangle. Only fills in the main window start out
    // eligible to be laid by the frame's clear.
    fill = Fill{Rect{std::max(a.x, clipMin.x), std::max(a.y, clipMin.y), std::min(b.x, clipMax.x),
                     std::min(b.y, clipMax.y)},
                rgb, in_main_window_, false};
    // A clear lies under everything drawn in the frame. A fill over something drawn before it must
    // therefore be drawn in its own turn. `drawn_count_` can exceed the array, so the loop stops
    // at its size.
    for (std::size_t i = 0; i < std::min(drawn_count_, drawn_.size()); ++i) {
        const Rect& d = drawn_[i];
        if (fill.Area.X0 < d.X1 && d.X0 < fill.Area.X1 && fill.Area.Y0 < d.Y1 &&
            d.Y0 < fill.Area.Y1)
            fill.Clearable = false;
    }
    // NoteOpaque comes after the overlap test, so a fill is never compared against itself.
    NoteOpaque(fill.Area);
    dl->AddCallback(ClearToFill, &fill);
}

void Chrome::ClearToFill(const ImDrawList*, const ImDrawCmd* cmd) {
    const Fill& fill = *static_cast<const Fill*>(cmd->UserCallbackData);
    // The frame's clear has already laid this colour, as chosen by ChooseClear.
    if (fill.ByClear) return;
    const ImDrawData* data = ImGui::GetDrawData();
    const ImVec2 scale = data->FramebufferScale, origin = data->DisplayPos;
    // Converts logical pixels to framebuffer pixels and flips Y, since glScissor counts from the
    // bottom. With a scale of 2 and a display height of 300, fbHeight is 600. An area from Y0 = 10
    // to Y1 = 40 gives y0 = 20 and y1 = 80, so the scissor starts at row 520 and is 60 rows tall.
    const int fbHeight = int(std::lround(data->DisplaySize.y * scale.y));
    int x0 = int(std::lround((fill.Area.X0 - origin.x) * scale.x));
    int y0 = int(std::lround((fill.Area.Y0 - origin.y) * scale.y));
    int x1 = int(std::lround((fill.Area.X1 - origin.x) * scale.x));
    int y1 = int(std::lround((fill.Area.Y1 - origin.y) * scale.y));
    if (!ClipToFrame(x0, y0, x1, y1)) return;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(fill.Rgb);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, fbHeight - y1, x1 - x0, y1 - y0);
    glClearColor(c.x, c.y, c.z, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Chrome::UnderlineAccessLetter(ImDrawList* dl, const ImVec2& textPos, unsigned color,
                                   const std::string& text, int accel) {
    if (accel < 0 || accel >= int(text.size())) return;
    // Measures with the current font and window font scale. For "Open" with accel 0, x0 is
    // textPos.x and x1 is textPos.x plus the width of "O".
    const float x0 = textPos.x + ImGui::CalcTextSize(text.c_str(), text.c_str() + accel).x;
    const float x1 = textPos.x + ImGui::CalcTextSize(text.c_str(), text.c_str() + accel + 1).x;
    // The underline sits one font height below the text's top.
    const float y = textPos.y + ImGui::GetFontSize();
    dl->AddLine(ImVec2(x0, y), ImVec2(x1, y), color);
}

void Chrome::Hint(const TControl& c) {
    // Refers to the item submitted just before this call. Each draw function ends with an item
    // covering its control for that reason.
    if (!ImGui::IsItemHovered()) return;
    if (c.Cursor == TCursor::crHandPoint) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // Controls drawn later lie on top: the last one hovered is the one under the pointer.
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // Each hovered control overwrites the last, so the one left at the end of the frame wins. Its
    // box is kept for PlaceHint.
    hovered_ = &c;
    hovered_box_ = THintRect{a.x, a.y, b.x, b.y};
}

// Returns -1 while a tip is on show. Otherwise it returns what the hint timer reports for `now`.
int Chrome::HintDueIn(std::uint32_t now) const {
    // Once the frame that shows it is built, nothing more waits.
    return hint_shown_ ? -1 : hints_.DueIn(now);
}

// The tooltip of the control under the pointer, once the pointer has rested on it: a window of
// its own in front of every other, drawn last. It takes no input and never asks for the focus: a
// window that asks for it as it appears after a modal popup that ImGui does not yet count as shown
// (the help window in its first frame) fails ImGui's check that it has a modal to go behind.
void Chrome::DrawHint() {
    const ImGuiIO& io = ImGui::GetIO();
    // A control is a candidate only if its hint is enabled and not empty.
    const bool hinted = hovered_ && hovered_->ShowHint && !hovered_->Hint.empty();
    // Under a modal popup nothing behind it shows a tooltip, in the frame it opens too.
    const bool blocked = ImGui::GetTopMostPopupModal() != nullptr;
    const bool moved = io.MouseDelta.x != 0 || io.MouseDelta.y != 0;
    bool pressed = false;
    for (int i = 0; i < 3; ++i)
        pressed = pressed || io.MouseClicked[i];
    // Movement and any click of the first three buttons are passed to the timer together with the
    // candidate. `frame_time_` is the tick count taken when the frame began.
    hints_.Update(hinted && !blocked ? hovered_ : nullptr, moved, pressed, frame_time_);
    const TControl* shown = hints_.Shown(frame_time_);
    // Clearing `hint_shown_` makes the next tip be placed afresh.
    if (!shown) {
        hint_shown_ = nullptr;
        return;
    }
    constexpr float kPadX = 4, kPadY = 2;
    constexpr float kCursorHeight = 20; // the arrow under which the tip hangs
    const ImVec2 text = ImGui::CalcTextSize(shown->Hint.c_str());
    // The text's size is rounded up, with the padding on each side and a one-pixel border added.
    // Text of 50.3 by 13 gives a window of 61 by 19.
    const ImVec2 size(std::ceil(text.x) + 2 * kPadX + 2, std::ceil(text.y) + 2 * kPadY + 2);
    if (shown != hint_shown_) {
        // Placed once when it appears; it stays there while the pointer moves on the control.
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        PlaceHint(io.MousePos.x, io.MousePos.y, kCursorHeight, hovered_box_, size.x, size.y,
                  THintRect{vp->Pos.x, vp->Pos.y, vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y},
                  hint_x_, hint_y_);
        // Whole-pixel corners keep the border lines sharp.
        hint_x_ = std::floor(hint_x_), hint_y_ = std::floor(hint_y_);
        hint_shown_ = shown;
    }
    ImGui::SetNextWindowPos(ImVec2(hint_x_, hint_y_));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // NoBackground is set because the tip paints its own border and face below.
    ImGui::Begin("##hint", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoBackground);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a(hint_x_, hint_y_), b(hint_x_ + size.x, hint_y_ + size.y);
    dl->AddRectFilled(a, b, Col(clBlack));
    // The face is inset by one pixel from the black rectangle, which leaves a one-pixel black
    // border.
    dl->AddRectFilled(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, b.y - 1), Col(clInfoBk));
    dl->AddText(ImVec2(a.x + 1 + kPadX, a.y + 1 + kPadY), Col(clBlack), shown->Hint.c_str());
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void Chrome::DrawChildren(TApplication& app, TControl& c, const ImVec2& origin) {
    // Children are drawn in list order, so later siblings lie on top of earlier ones.
    for (TControl* child : c.Children)
        DrawControl(app, *child, origin);
}

void Chrome::DrawControl(TApplication& app, TControl& c, const ImVec2& origin) {
    // A hidden control hides its whole subtree, because its children are drawn only from here.
    if (!c.Visible) return;
    const ImVec2 a(origin.x + c.Left, origin.y + c.Top);
    const Box box{a, ImVec2(a.x + c.Width(), a.y + c.Height()),
                  ImVec2(float(std::max(c.Width(), 1)), float(std::max(c.Height(), 1)))};
    // Scopes item ids to this control, so the fixed ids such as "##label" do not clash between
    // controls.
    ImGui::PushID(&c);
    // Only the first matching kind is drawn. Other controls draw nothing of their own, but they
    // are still noted as drawn and their children are still drawn.
    if (auto* draw = dynamic_cast<TDXDraw*>(&c))
        DrawSurface(*draw, box);
    else if (auto* panel = dynamic_cast<TPanel*>(&c))
        DrawPanel(app, *panel, box);
    else if (auto* button = dynamic_cast<TToolButton*>(&c))
        DrawToolButton(app, *button, box);
    else if (auto* gauge = dynamic_cast<TGauge*>(&c))
        DrawGauge(*gauge, box);
    else if (auto* label = dynamic_cast<TLabel*>(&c))
        DrawLabel(app, *label, box);
    else if (auto* image = dynamic_cast<TImage*>(&c))
        DrawImage(app, *image, box);
    else if (auto* bevel = dynamic_cast<TBevel*>(&c))
        DrawBevel(*bevel, box);
    else if (auto* btn = dynamic_cast<TBitBtn*>(&c))
        DrawBitBtn(app, *btn, box);
    // Noted after its own drawing, so a fill this control laid is not tested against its own box.
    // Its children are, so a child's fill is never laid by the clear.
    NoteDrawn(Rect{box.a.x, box.a.y, box.b.x, box.b.y});
    ImGui::PopID();
    // The children's positions are relative to this control's top left.
    DrawChildren(app, c, box.a);
}

void Chrome::DrawSurface(TDXDraw& draw, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Only an initialised surface has a texture. `id` stays 0 before that.
    const unsigned id = draw.Initialized() ? SurfaceTexture(draw) : 0;
    // PresentRect is relative to the control, where the surface's picture lands.
    const TRect r = draw.PresentRect();
    const ImVec2 p0(box.a.x + r.Left, box.a.y + r.Top), p1(box.a.x + r.Right, box.a.y + r.Bottom);
    // Nothing is shown before the component initialises: its window colour stands there, and
    // around a picture that does not cover the whole control.
    const bool covered =
        id && p0.x <= box.a.x && p0.y <= box.a.y && p1.x >= box.b.x && p1.y >= box.b.y;
    // The control's colour is painted only where the picture leaves part of the box bare. A
    // picture covering the whole box counts as opaque instead.
    if (!covered) dl->AddRectFilled(box.a, box.b, Col(draw.Color));
    if (covered) NoteOpaque(Rect{box.a.x, box.a.y, box.b.x, box.b.y});
    if (id) {
        // Intersects with the window's clip, so the picture never spills outside the control.
        dl->PushClipRect(box.a, box.b, true);
        const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
        QueueSurface(dl, textures_[&draw], Rect{p0.x, p0.y, p1.x, p1.y},
                     Rect{clipMin.x, clipMin.y, clipMax.x, clipMax.y});
        dl->PopClipRect();
    }
    ImGui::SetCursorScreenPos(box.a);
    // The dummy item is what Hint's hover test refers to. A disabled surface shows no tip.
    ImGui::Dummy(box.size);
    if (draw.Enabled) Hint(draw);
}

void Chrome::DrawPanel(TApplication&, TPanel& panel, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The face goes through LayColor, so it may be laid by a scissored clear rather than a quad.
    LayColor(dl, box.a, box.b, Col(panel.Color));
    if (panel.BevelOuter != TPanel::TBevelCut::bvNone)
        Frame3D(dl, box.a, box.b, panel.BevelOuter == TPanel::TBevelCut::bvRaised);
    // The inner bevel sits one pixel inside the outer one.
    if (panel.BevelInner != TPanel::TBevelCut::bvNone)
        Frame3D(dl, ImVec2(box.a.x + 1, box.a.y + 1), ImVec2(box.b.x - 1, box.b.y - 1),
                panel.BevelInner == TPanel::TBevelCut::bvRaised);
    // Its click comes through the toolkit's hit test (TPlayerInput); ImGui only shows it pressed.
    if (panel.OnClick) {
        ImGui::SetCursorScreenPos(box.a);
        // SetItemAllowOverlap lets the controls drawn over the panel still take the hover.
        ImGui::InvisibleButton("##panel", box.size);
        ImGui::SetItemAllowOverlap();
    }
}

void Chrome::DrawToolButton(TApplication&, TToolButton& button, const Box& box) {
    // Tool buttons of any other style draw nothing.
    if (button.Style != TToolButton::TToolButtonStyle::tbsButton) return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImGui::SetCursorScreenPos(box.a);
    // A button under a disabled parent counts as disabled too.
    const bool enabled = button.Enabled && (!button.Parent || button.Parent->Enabled);
    ImGui::InvisibleButton("##tool", box.size);
    const bool hovered = enabled && ImGui::IsItemHovered();
    // The frame shows only under the pointer: raised while hovered, and sunken while the button is
    // held.
    if (hovered) Frame3D(dl, box.a, box.b, !ImGui::IsItemActive());
    auto* bar = dynamic_cast<TToolBar*>(button.Parent);
    // The image index is checked against the toolbar's image list. An index outside it draws no
    // glyph.
    if (bar && bar->Images && button.ImageIndex >= 0 &&
        button.ImageIndex < int(bar->Images->Images.size())) {
        const TPicture& glyph = bar->Images->Images[std::size_t(button.ImageIndex)];
        // Magenta pixels become transparent.
        const unsigned id = PictureTexture(glyph, true, 0xFF00FF);
        const ImVec2 g(std::floor((box.a.x + box.b.x - glyph.Width()) / 2),
                       std::floor((box.a.y + box.b.y - glyph.Height()) / 2));
        // A disabled glyph is drawn grey and partly transparent.
        const ImU32 tint = enabled ? IM_COL32_WHITE : IM_COL32(150, 150, 150, 110);
        dl->AddImage(Tex(id), g, ImVec2(g.x + glyph.Width(), g.y + glyph.Height()), ImVec2(0, 0),
                     ImVec2(1, 1), tint);
    }
    Hint(button);
}

// The pie is an ellipse filling the control; the share runs clockwise from the top.
void Chrome::DrawGauge(TGauge& gauge, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 centre((box.a.x + box.b.x) / 2, (box.a.y + box.b.y) / 2);
    // Half a pixel is taken off each radius, so the one-pixel outline stays inside the box.
    const float rx = box.size.x / 2 - 0.5f, ry = box.size.y / 2 - 0.5f;
    auto point = [&](float angle) {
        return ImVec2(centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle));
    };
    constexpr int kSegments = 64;
    for (int i = 0; i < kSegments; ++i)
        dl->PathLineTo(point(2 * IM_PI * i / kSegments));
    dl->PathFillConvex(Col(gauge.BackColor));
    const int pct = gauge.PercentDone();
    if (pct > 0) {
        const float start = -IM_PI / 2, sweep = 2 * IM_PI * float(pct) / 100.f;
        // There are at least two wedges. At 30%, there are int(64 × 30 / 100) = 19 wedges, each
        // covering a 19th of the sweep. Starting at -π/2 with Y pointing down, increasing angles
        // run clockwise from the top.
        const int steps = std::max(2, int(kSegments * pct / 100));
        // Filled as a fan of thin wedges, since a share above half is not convex.
        for (int i = 0; i < steps; ++i) {
            dl->PathLineTo(centre);
            dl->PathLineTo(point(start + sweep * i / steps));
            dl->PathLineTo(point(start + sweep * (i + 1) / steps));
            dl->PathFillConvex(Col(gauge.ForeColor));
        }
    }
    for (int i = 0; i < kSegments; ++i)
        dl->PathLineTo(point(2 * IM_PI * i / kSegments));
    // The outline is drawn after the share, so it covers the wedges' edges.
    dl->PathStroke(Col(clBlack), ImDrawFlags_Closed);
    const std::string text = std::to_string(pct) + "%";
    ImGui::PushFont(FontFor(gauge.Font));
    const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
    dl->AddText(ImVec2(std::floor(centre.x - ts.x / 2), std::floor(centre.y - ts.y / 2)),
                Col(gauge.Font.Color), text.c_str());
    ImGui::PopFont();
    ImGui::SetCursorScreenPos(box.a);
    ImGui::Dummy(box.size);
    Hint(gauge);
}

void Chrome::DrawLabel(TApplication&, TLabel& label, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a = box.a;
    ImFont* font = FontFor(label.Font);
    ImGui::PushFont(font);
    // The wrapped path wraps at the label's width and draws the caption as it is. It makes no
    // background, records no DrawnSize and shows no hint.
    if (label.WordWrap) {
        dl->AddText(font, ChromeFonts::LogicalSize(*font), a, Col(label.Font.Color), label.Caption.c_str(), nullptr,
                    float(label.Width()));
        ImGui::PopFont();
        return;
    }
    // A caption wider than the label may take is drawn smaller, to fit.
    const std::string text = StripAccelerator(label.Caption);
    // Scales the font down to fit MaxWidth. A logical size of 13 with a fitted size of 10 gives a
    // scale of about 0.77, which the CalcTextSize below also uses.
    ImGui::SetWindowFontScale(ChromeFonts::FittedSize(*font, text, label.MaxWidth) /
                              ChromeFonts::LogicalSize(*font));
    const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
    label.DrawnSize = {int(std::ceil(ts.x)), int(std::ceil(ts.y))};
    // The background covers only the text's extent, and only where it would differ from the
    // parent's colour.
    if (!label.Transparent && label.Color != label.Parent->Color)
        dl->AddRectFilled(a, ImVec2(a.x + ts.x, a.y + ts.y), Col(label.Color));
    AccelText(dl, a, Col(label.Font.Color), label.Caption);
    if (label.Font.Underline)
        dl->AddLine(ImVec2(a.x, a.y + ts.y), ImVec2(a.x + ts.x, a.y + ts.y), Col(label.Font.Color));
    ImGui::SetCursorScreenPos(a);
    ImGui::InvisibleButton("##label", ImVec2(std::max(ts.x, 1.f), std::max(ts.y, 1.f)));
    Hint(label);
    // The scale is reset before PopFont, so later controls in the window measure at full size.
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

void Chrome::DrawImage(TApplication&, TImage& image, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const TPicture& pic = image.Picture;
    // PictureTexture returns 0 for an empty picture, and then nothing is drawn.
    if (const unsigned id = PictureTexture(pic, image.Transparent, pic.TransparentPixel())) {
        dl->PushClipRect(box.a, box.b, true);
        // Drawn at the picture's own size from the top left, and cut off at the control's edge.
        dl->AddImage(Tex(id), box.a, ImVec2(box.a.x + pic.Width(), box.a.y + pic.Height()));
        dl->PopClipRect();
    }
    ImGui::SetCursorScreenPos(box.a);
    ImGui::InvisibleButton("##image", box.size);
    Hint(image);
}

void Chrome::DrawBevel(TBevel& bevel, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const bool raised = bevel.Style == TBevel::TBevelStyle::bsRaised;
    // The outer and inner frames have opposite reliefs, which gives the bevel its two-line edge.
    Frame3D(dl, box.a, box.b, !raised);
    Frame3D(dl, ImVec2(box.a.x + 1, box.a.y + 1), ImVec2(box.b.x - 1, box.b.y - 1), raised);
}

void Chrome::DrawBitBtn(TApplication& app, TBitBtn& btn, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a = box.a, b = box.b;
    ImGui::SetCursorScreenPos(a);
    ImGui::BeginDisabled(!btn.Enabled);
    // ImGui's Button draws the face and its hovered and pressed states. BeginDisabled greys it out
    // when the control is disabled.
    ImGui::Button(("##" + btn.Name).c_str(), box.size);
    ImGui::EndDisabled();
    // The button Enter presses has the dark frame; the focused one a dotted inner one.
    const auto* form = dynamic_cast<const TForm*>(btn.Parent);
    // If the form has an active control, Enter presses only that one. Otherwise it presses the
    // default button.
    const bool enterPresses =
        form && (form->ActiveControl ? form->ActiveControl == &btn : btn.Default);
    if (enterPresses) dl->AddRect(a, b, Col(clBlack));
    // The focus dots are drawn only when the form holds the keyboard. They are one-pixel dots, two
    // pixels apart, along the top and bottom rows four pixels in.
    if (form && app.Windows.Focus() == form && form->ActiveControl == &btn)
        for (float x = a.x + 4; x < b.x - 4; x += 2) {
            dl->AddRectFilled(ImVec2(x, a.y + 4), ImVec2(x + 1, a.y + 5), Col(clBlack));
            dl->AddRectFilled(ImVec2(x, b.y - 5), ImVec2(x + 1, b.y - 4), Col(clBlack));
        }
    const std::string text = StripAccelerator(btn.Caption);
    const float tw = ImGui::CalcTextSize(text.c_str()).x;
    const float gw = btn.Glyph.Empty() ? 0.f : float(btn.Glyph.Width()) + 4;
    // The glyph, a four-pixel gap and the text are centred as one group. On a button 75 wide with
    // text 30 wide and a glyph 16 wide, gw is 20, so x is 12: the glyph goes at 12 and the text at
    // 32.
    float x = std::floor((a.x + b.x - tw - gw) / 2);
    if (const unsigned id = PictureTexture(btn.Glyph, true, btn.Glyph.TransparentPixel())) {
        const float gy = std::floor((a.y + b.y - btn.Glyph.Height()) / 2);
        dl->AddImage(Tex(id), ImVec2(x, gy),
                     ImVec2(x + btn.Glyph.Width(), gy + btn.Glyph.Height()));
        x += gw;
    }
    // The text is centred vertically on the font's height.
    AccelText(dl, ImVec2(x, std::floor((a.y + b.y - ImGui::GetFontSize()) / 2)),
              Col(btn.Enabled ? clBlack : clGray), btn.Caption);
    Hint(btn);
}
