/*
 * Draws a form's controls into the current ImGui window's draw list, one control after another and
 * each before its children, placed from its parent's corner. Each is drawn by the first of its
 * kinds that it casts to; panels and surfaces go into the ChromeFrame as fills and surface shows,
 * for the composer to lay, while the rest are ImGui shapes, text and images. Every control's
 * bounds are noted in draw order, and what covers the clear is noted too. Invisible items give
 * ImGui something to light under the pointer, and the tooltip painter is told what is hovered.
 */
#include "platform/sdl/chrome/ControlPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/dx/DXDraw.h"
#include "platform/sdl/chrome/ChromeDraw.h"
#include "platform/sdl/chrome/ChromeFrame.h"
#include "platform/sdl/chrome/FontSet.h"
#include "platform/sdl/chrome/SurfaceTextures.h"
#include "platform/sdl/chrome/TooltipPainter.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"

namespace {

// A one-pixel bevel: top and left edges in one colour, bottom and right in the other, highlight at
// the top left when raised. The bottom and right edges are drawn last, so they take the two
// corners they share with the others.
void Frame3D(ImDrawList* dl, ImVec2 a, ImVec2 b, bool raised) {
    const ImU32 light = ColorU32(clBtnHighlight), dark = ColorU32(clBtnShadow);
    const ImU32 tl = raised ? light : dark, br = raised ? dark : light;
    dl->AddRectFilled(a, ImVec2(b.x, a.y + 1), tl);
    dl->AddRectFilled(a, ImVec2(a.x + 1, b.y), tl);
    dl->AddRectFilled(ImVec2(a.x, b.y - 1), b, br);
    dl->AddRectFilled(ImVec2(b.x - 1, a.y), b, br);
}

// A GL texture name as ImGui carries it; the renderer casts it back the same way.
ImTextureID Tex(unsigned id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

} // namespace

// `a` and `b` are the control's corners; `size` is at least 1 x 1, because ImGui's invisible items
// refuse a zero size.
struct ControlPainter::Box {
    ImVec2 a, b, size;
};

void ControlPainter::DrawChildren(const Target& t, TControl& c, const ImVec2& origin) {
    for (TControl* child : c.Children)
        DrawControl(t, *child, origin);
}

void ControlPainter::DrawControl(const Target& t, TControl& c, const ImVec2& origin) {
    if (!c.Visible) return;
    const ImVec2 a(origin.x + c.Left, origin.y + c.Top);
    const Box box{a, ImVec2(a.x + c.Width(), a.y + c.Height()),
                  ImVec2(float(std::max(c.Width(), 1)), float(std::max(c.Height(), 1)))};
    // Every control's items are told apart by its address, so the fixed "##panel" and "##tool"
    // names do not collide between controls.
    ImGui::PushID(&c);
    if (auto* draw = dynamic_cast<TDXDraw*>(&c))
        DrawSurface(t, *draw, box);
    else if (auto* panel = dynamic_cast<TPanel*>(&c))
        DrawPanel(t, *panel, box);
    else if (auto* button = dynamic_cast<TToolButton*>(&c))
        DrawToolButton(t, *button, box);
    else if (auto* gauge = dynamic_cast<TGauge*>(&c))
        DrawGauge(t, *gauge, box);
    else if (auto* label = dynamic_cast<TLabel*>(&c))
        DrawLabel(t, *label, box);
    else if (auto* image = dynamic_cast<TImage*>(&c))
        DrawImage(t, *image, box);
    else if (auto* bevel = dynamic_cast<TBevel*>(&c))
        DrawBevel(*bevel, box);
    else if (auto* btn = dynamic_cast<TBitBtn*>(&c))
        DrawBitBtn(t, *btn, box);
    // Noted after the control itself and before its children, so Drawn holds a parent ahead of
    // what lies on it, the order ClearPlan relies on. A control of none of the kinds above draws
    // nothing but is still noted, and its children drawn.
    t.Frame.NoteDrawn(ChromeFrame::Rect{box.a.x, box.a.y, box.b.x, box.b.y});
    ImGui::PopID();
    // Children are placed from this control's corner; a hidden control returned above, so its
    // children are never drawn.
    DrawChildren(t, c, box.a);
}

void ControlPainter::DrawSurface(const Target& t, TDXDraw& draw, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const SurfaceTextures::Texture* texture = draw.Initialized() ? textures_.Find(draw) : nullptr;
    const unsigned id = texture ? texture->Id : 0;
    const TRect r = draw.PresentRect();
    const ImVec2 p0(box.a.x + r.Left, box.a.y + r.Top);
    ImVec2 p1(box.a.x + r.Right, box.a.y + r.Bottom);
    // The last picture presented before the surface was re-made at another size shows at its own
    // size until the next one.
    if (texture && !draw.Stretches() &&
        (texture->Width != draw.Surface.Width() || texture->Height != draw.Surface.Height()))
        p1 = ImVec2(p0.x + float(texture->Width), p0.y + float(texture->Height));
    // Nothing is shown before the component initialises: its window colour stands there, and
    // around a picture that does not cover the whole control.
    const bool covered =
        id && p0.x <= box.a.x && p0.y <= box.a.y && p1.x >= box.b.x && p1.y >= box.b.y;
    // Drawn first, under the picture, so the colour shows only where the picture leaves the
    // control uncovered.
    if (!covered) dl->AddRectFilled(box.a, box.b, ColorU32(draw.Color));
    if (covered) t.Frame.NoteOpaque(ChromeFrame::Rect{box.a.x, box.a.y, box.b.x, box.b.y});
    if (id) {
        // The clip is the box within the current clip, and that intersection is what the show's
        // Clip takes.
        dl->PushClipRect(box.a, box.b, true);
        const ImVec2 clipMin = dl->GetClipRectMin(), clipMax = dl->GetClipRectMax();
        // The chosen layout is the blittable one only where the back buffer has no alpha.
        t.Frame.AddSurface(dl,
                           ChromeFrame::SurfaceShow{texture->Id,
                                                    texture->Framebuffer,
                                                    texture->Width,
                                                    texture->Height,
                                                    {p0.x, p0.y, p1.x, p1.y},
                                                    {clipMin.x, clipMin.y, clipMax.x, clipMax.y},
                                                    textures_.Blits(),
                                                    &t.Frame,
                                                    texture->Pixels});
        dl->PopClipRect();
    }
    // The dummy item covers the whole control so that ImGui can find it under the pointer.
    ImGui::SetCursorScreenPos(box.a);
    ImGui::Dummy(box.size);
    if (draw.Enabled) TooltipPainter::Hover(t.Frame, draw);
}

void ControlPainter::DrawPanel(const Target& t, TPanel& panel, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Controls of the main form pass Bottom as true; a dialog's fills lie over its window's
    // background.
    t.Frame.AddFill(dl, ChromeFrame::Rect{box.a.x, box.a.y, box.b.x, box.b.y},
                    ColorU32(panel.Color), t.Bottom);
    if (panel.BevelOuter != TPanel::TBevelCut::bvNone)
        Frame3D(dl, box.a, box.b, panel.BevelOuter == TPanel::TBevelCut::bvRaised);
    // The inner bevel sits one pixel inside the outer one.
    if (panel.BevelInner != TPanel::TBevelCut::bvNone)
        Frame3D(dl, ImVec2(box.a.x + 1, box.a.y + 1), ImVec2(box.b.x - 1, box.b.y - 1),
                panel.BevelInner == TPanel::TBevelCut::bvRaised);
    // Its click comes through the toolkit's hit test (TPlayerInput); ImGui only shows it pressed.
    if (panel.OnClick) {
        ImGui::SetCursorScreenPos(box.a);
        ImGui::InvisibleButton("##panel", box.size);
        // Lets the children drawn after it take the pointer over the panel.
        ImGui::SetItemAllowOverlap();
    }
}

void ControlPainter::DrawToolButton(const Target& t, TToolButton& button, const Box& box) {
    // Other styles draw nothing and take no hover here.
    if (button.Style != TToolButton::TToolButtonStyle::tbsButton) return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    ImGui::SetCursorScreenPos(box.a);
    // A button on a disabled parent counts as disabled too.
    const bool enabled = button.Enabled && (!button.Parent || button.Parent->Enabled);
    ImGui::InvisibleButton("##tool", box.size);
    const bool hovered = enabled && ImGui::IsItemHovered();
    // Raised while hovered, sunk while held; no frame when it is not hovered.
    if (hovered) Frame3D(dl, box.a, box.b, !ImGui::IsItemActive());
    auto* bar = dynamic_cast<TToolBar*>(button.Parent);
    if (bar && bar->Images && button.ImageIndex >= 0 &&
        button.ImageIndex < int(bar->Images->Images.size())) {
        const TPicture& glyph = bar->Images->Images[std::size_t(button.ImageIndex)];
        const unsigned id = textures_.Picture(glyph, true, 0xFF00FF);
        // Centred and floored: a 16-pixel glyph in a box from 0 to 23 starts at 3.
        const ImVec2 g(std::floor((box.a.x + box.b.x - glyph.Width()) / 2),
                       std::floor((box.a.y + box.b.y - glyph.Height()) / 2));
        // A disabled glyph is greyed and part transparent.
        const ImU32 tint = enabled ? IM_COL32_WHITE : IM_COL32(150, 150, 150, 110);
        dl->AddImage(Tex(id), g, ImVec2(g.x + glyph.Width(), g.y + glyph.Height()), ImVec2(0, 0),
                     ImVec2(1, 1), tint);
    }
    TooltipPainter::Hover(t.Frame, button);
}

// The pie is an ellipse filling the control; the share runs clockwise from the top.
void ControlPainter::DrawGauge(const Target& t, TGauge& gauge, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 centre((box.a.x + box.b.x) / 2, (box.a.y + box.b.y) / 2);
    // Half a pixel is taken off each radius so that the one-pixel outline stays inside the box: a
    // 40 x 40 gauge has radii of 19.5.
    const float rx = box.size.x / 2 - 0.5f, ry = box.size.y / 2 - 0.5f;
    auto point = [&](float angle) {
        return ImVec2(centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle));
    };
    constexpr int kSegments = 64;
    // Screen y runs down, so a rising angle turns clockwise, and -pi/2 is the top.
    for (int i = 0; i < kSegments; ++i)
        dl->PathLineTo(point(2 * IM_PI * i / kSegments));
    dl->PathFillConvex(ColorU32(gauge.BackColor));
    const int pct = gauge.PercentDone();
    if (pct > 0) {
        const float start = -IM_PI / 2, sweep = 2 * IM_PI * float(pct) / 100.f;
        // Integer division: 1% gives 0 and is raised to 2 wedges, 50% gives 32, 100% all 64.
        const int steps = std::max(2, int(kSegments * pct / 100));
        // Filled as a fan of thin wedges, since a share above half is not convex.
        for (int i = 0; i < steps; ++i) {
            dl->PathLineTo(centre);
            dl->PathLineTo(point(start + sweep * i / steps));
            dl->PathLineTo(point(start + sweep * (i + 1) / steps));
            dl->PathFillConvex(ColorU32(gauge.ForeColor));
        }
    }
    // The outline is drawn last, over both the back and the share.
    for (int i = 0; i < kSegments; ++i)
        dl->PathLineTo(point(2 * IM_PI * i / kSegments));
    dl->PathStroke(ColorU32(clBlack), ImDrawFlags_Closed);
    const std::string text = std::to_string(pct) + "%";
    ImGui::PushFont(fonts_.For(gauge.Font));
    const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
    dl->AddText(ImVec2(std::floor(centre.x - ts.x / 2), std::floor(centre.y - ts.y / 2)),
                ColorU32(gauge.Font.Color), text.c_str());
    ImGui::PopFont();
    ImGui::SetCursorScreenPos(box.a);
    ImGui::Dummy(box.size);
    TooltipPainter::Hover(t.Frame, gauge);
}

void ControlPainter::DrawLabel(const Target& t, TLabel& label, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a = box.a;
    ImFont* font = fonts_.For(label.Font);
    ImGui::PushFont(font);
    // A wrapped caption breaks at the label's width; it gets no background, no hover item and no
    // DrawnSize.
    if (label.WordWrap) {
        dl->AddText(font, ChromeFonts::LogicalSize(*font), a, ColorU32(label.Font.Color),
                    label.Caption.c_str(), nullptr, float(label.Width()));
        ImGui::PopFont();
        return;
    }
    // A caption wider than the label may take is drawn smaller, to fit.
    const std::string text = StripAccelerator(label.Caption);
    // The scale makes CalcTextSize measure at the fitted size as well as draw at it.
    ImGui::SetWindowFontScale(ChromeFonts::FittedSize(*font, text, label.MaxWidth) /
                              ChromeFonts::LogicalSize(*font));
    const ImVec2 ts = ImGui::CalcTextSize(text.c_str());
    // Rounded up: text measuring 41.2 x 15 gives 42 x 15.
    label.DrawnSize = {int(std::ceil(ts.x)), int(std::ceil(ts.y))};
    // The background spans the text only, and is left out where it would match the parent's
    // colour, so the label needs a parent here.
    if (!label.Transparent && label.Color != label.Parent->Color)
        dl->AddRectFilled(a, ImVec2(a.x + ts.x, a.y + ts.y), ColorU32(label.Color));
    DrawCaption(dl, a, ColorU32(label.Font.Color), label.Caption);
    if (label.Font.Underline)
        dl->AddLine(ImVec2(a.x, a.y + ts.y), ImVec2(a.x + ts.x, a.y + ts.y),
                    ColorU32(label.Font.Color));
    ImGui::SetCursorScreenPos(a);
    // The hover item spans the text, not the whole control, and is at least 1 x 1.
    ImGui::InvisibleButton("##label", ImVec2(std::max(ts.x, 1.f), std::max(ts.y, 1.f)));
    TooltipPainter::Hover(t.Frame, label);
    // Reset before the font is popped, so later items in the window measure at full size.
    ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
}

void ControlPainter::DrawImage(const Target& t, TImage& image, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const TPicture& pic = image.Picture;
    // A zero texture means nothing to show; the hover item is still made.
    if (const unsigned id = textures_.Picture(pic, image.Transparent, pic.TransparentPixel())) {
        dl->PushClipRect(box.a, box.b, true);
        // The picture keeps its own size; the clip crops what runs past the control.
        dl->AddImage(Tex(id), box.a, ImVec2(box.a.x + pic.Width(), box.a.y + pic.Height()));
        dl->PopClipRect();
    }
    ImGui::SetCursorScreenPos(box.a);
    ImGui::InvisibleButton("##image", box.size);
    TooltipPainter::Hover(t.Frame, image);
}

void ControlPainter::DrawBevel(TBevel& bevel, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The outer frame is drawn the opposite way to the style and the inner one as the style:
    // bsRaised gives a sunk outer frame with a raised one inside it.
    const bool raised = bevel.Style == TBevel::TBevelStyle::bsRaised;
    Frame3D(dl, box.a, box.b, !raised);
    Frame3D(dl, ImVec2(box.a.x + 1, box.a.y + 1), ImVec2(box.b.x - 1, box.b.y - 1), raised);
}

void ControlPainter::DrawBitBtn(const Target& t, TBitBtn& btn, const Box& box) {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a = box.a, b = box.b;
    ImGui::SetCursorScreenPos(a);
    ImGui::BeginDisabled(!btn.Enabled);
    // ImGui draws the face with its hovered and pressed shades; the id comes from the button's
    // name.
    ImGui::Button(("##" + btn.Name).c_str(), box.size);
    ImGui::EndDisabled();
    // The button Enter presses has the dark frame; the focused one a dotted inner one.
    const auto* form = dynamic_cast<const TForm*>(btn.Parent);
    // The form's active control takes Enter when it has one; otherwise the Default button does. A
    // button not placed directly on a form gets neither frame.
    const bool enterPresses =
        form && (form->ActiveControl ? form->ActiveControl == &btn : btn.Default);
    if (enterPresses) dl->AddRect(a, b, ColorU32(clBlack));
    // Dots every second pixel, four pixels in from the edges, along the top and the bottom.
    if (form && t.App.Windows.Focus() == form && form->ActiveControl == &btn)
        for (float x = a.x + 4; x < b.x - 4; x += 2) {
            dl->AddRectFilled(ImVec2(x, a.y + 4), ImVec2(x + 1, a.y + 5), ColorU32(clBlack));
            dl->AddRectFilled(ImVec2(x, b.y - 5), ImVec2(x + 1, b.y - 4), ColorU32(clBlack));
        }
    const std::string text = StripAccelerator(btn.Caption);
    const float tw = ImGui::CalcTextSize(text.c_str()).x;
    // The glyph is followed by a four-pixel gap, and the two are centred together. With a box from
    // 0 to 75, text 30 wide and a 16-pixel glyph, gw is 20, x is floor(25 / 2) = 12, and the
    // caption starts at 32.
    const float gw = btn.Glyph.Empty() ? 0.f : float(btn.Glyph.Width()) + 4;
    float x = std::floor((a.x + b.x - tw - gw) / 2);
    if (const unsigned id = textures_.Picture(btn.Glyph, true, btn.Glyph.TransparentPixel())) {
        const float gy = std::floor((a.y + b.y - btn.Glyph.Height()) / 2);
        dl->AddImage(Tex(id), ImVec2(x, gy),
                     ImVec2(x + btn.Glyph.Width(), gy + btn.Glyph.Height()));
        x += gw;
    }
    // The caption is centred vertically on the font's size, and greyed when the button is
    // disabled.
    DrawCaption(dl, ImVec2(x, std::floor((a.y + b.y - ImGui::GetFontSize()) / 2)),
                ColorU32(btn.Enabled ? clBlack : clGray), btn.Caption);
    TooltipPainter::Hover(t.Frame, btn);
}
