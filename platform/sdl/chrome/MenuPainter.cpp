/*
 * Draws a form's menu bar and its pulled-down menu with ImGui, passing clicks and mouse movement
 * to the application's menu tracker and recording each accepted action when a recorder is set.
 * DrawBar lays the titles from left to right, lights the tracker's current title and stores in
 * pulled_ where that title's menu drops. DrawPulled must therefore run after DrawBar in the same
 * frame to place the menu under its title. It covers the screen with a blocker that closes the
 * menu on a click, lifts the bar back above that blocker, and then draws the items in a box sized
 * to the widest caption.
 */
#include "platform/sdl/chrome/MenuPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sdl/chrome/ChromeDraw.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/Form.h"
#include "platform/toolkit/SessionRecorder.h"

namespace {

constexpr float kTitlePad = 8;   // each side of a title's text, where a click still reaches it
constexpr float kLitPad = 4;     // each side of a title's text, lit while its menu is active
constexpr float kBarStart = 4;   // the first title's left edge
constexpr float kRowHeight = 17; // an item
constexpr float kSeparatorHeight = 8;
constexpr float kCheckColumn = 14; // room for the radio mark before an item's text

// Measures the caption as StripAccelerator leaves it, in the current font, so that widths follow
// the text without its accelerator marking.
float TextWidth(const std::string& caption) {
    const std::string text = StripAccelerator(caption);
    return ImGui::CalcTextSize(text.c_str()).x;
}

// Only a moving mouse lights what it is over, so that a still one leaves the keyboard's choice.
bool Moved() {
    const ImVec2 d = ImGui::GetIO().MouseDelta;
    return d.x != 0 || d.y != 0;
}

} // namespace

// Does nothing while no recorder is set.
void MenuPainter::Record(const char* action, int index) const {
    if (Recorder) Recorder->Menu(action, index);
}

void MenuPainter::DrawBar(TApplication& app, TForm& form) {
    TMainMenu& menu = *form.Menu;
    TMenuTracker& tracker = app.Menus;
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    height_ = TForm::kMenuHeight;
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(ImVec2(vp->Size.x, float(height_)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##menubar", nullptr, kPlainWindow);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // While the form is blocked, a click on a title does nothing, but hovering still reaches the
    // tracker.
    const bool blocked = app.Windows.Blocked(form);
    float x = vp->Pos.x + kBarStart;
    // Centres the font in the bar: for instance, a bar 20 pixels high with a 13-pixel font puts
    // the text 3.5 pixels below the top.
    const float top = vp->Pos.y, textY = top + (height_ - ImGui::GetFontSize()) / 2;
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
        const TMenuItem& title = *menu.Items[i];
        // A 40-pixel caption gives a 56-pixel title, and x moves on by that much, so titles touch
        // with no gap between them.
        const float w = TextWidth(title.Caption) + 2 * kTitlePad;
        const ImVec2 a(x, top), b(x + w, top + float(height_));
        // The lit box starts kTitlePad - kLitPad = 4 pixels inside each side of the clickable
        // title and stops one row above the bar's edge.
        if (tracker.Title() == int(i))
            dl->AddRectFilled(ImVec2(a.x + kTitlePad - kLitPad, a.y),
                              ImVec2(b.x - kTitlePad + kLitPad, b.y - 1),
                              ImGui::GetColorU32(ImGuiCol_Header));
        DrawCaption(dl, ImVec2(x + kTitlePad, textY),
                    ImGui::GetColorU32(title.Enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled),
                    title.Caption);
        ImGui::SetCursorScreenPos(a);
        ImGui::PushID(int(i));
        // PressedOnClick makes the press count on mouse down, so the menu opens as the button goes
        // down.
        if (ImGui::InvisibleButton("##title", ImVec2(w, float(height_)),
                                   ImGuiButtonFlags_PressedOnClick) &&
            !blocked) {
            tracker.ClickTitle(menu, int(i));
            // The form is activated from a message, after the frame, rather than while the bar is
            // being drawn.
            app.PostMessage([&app, &form] { app.ActivateForm(form); });
            Record("pull", int(i));
        }
        if (ImGui::IsItemHovered() && Moved() && tracker.Title() != int(i)) {
            tracker.HoverTitle(menu, int(i));
            // Recorded only when the tracker actually moved to this title.
            if (tracker.Title() == int(i)) Record("hover", int(i));
        }
        ImGui::PopID();
        // pulled_ is set only for the lit title, and DrawPulled places the menu at that title's
        // left edge and the bar's lower edge.
        if (tracker.Title() == int(i)) pulled_.X = x, pulled_.Y = b.y;
        x += w;
    }
    // The bar's lower edge: its last row, laid as a rectangle so that it stays that row at any
    // scale (a line is centred on its path and would spill into the play area when enlarged).
    dl->AddRectFilled(ImVec2(vp->Pos.x, top + float(height_) - 1),
                      ImVec2(vp->Pos.x + vp->Size.x, top + float(height_)),
                      ImGui::GetColorU32(ImGuiCol_Border));
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void MenuPainter::DrawPulled(TApplication& app, TForm& form) {
    TMenuTracker& tracker = app.Menus;
    if (!tracker.Active() || !form.Menu) return;
    // Under the menu everything else is out of reach: a click there closes the menu.
    BeginBlocker("##menublocker");
    if (ImGui::IsWindowHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        tracker.Close();
        Record("close", -1);
    }
    ImGui::End();
    // Opening the bar's window again draws nothing new, but it lets the bar be raised above the
    // blocker.
    ImGui::Begin("##menubar", nullptr,
                 kPlainWindow); // the bar stays within reach, over the blocker
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::End();
    // An active tracker with no pulled menu shows only the blocker and the bar.
    if (!tracker.Pulled()) return;

    const TMenuItem& title = *form.Menu->Items[std::size_t(tracker.Title())];
    float textW = 0;
    // Leaves a 3-pixel margin above and below the items: two items and one separator make 6 + 17 +
    // 17 + 8 = 48.
    float height = 2 * 3;
    for (const TMenuItem* item : title.Items) {
        height += item->IsSeparator() ? kSeparatorHeight : kRowHeight;
        if (!item->IsSeparator()) textW = std::max(textW, TextWidth(item->Caption));
    }
    // A widest caption of 60 pixels gives 60 + 14 + 16 = 90.
    const float width = textW + kCheckColumn + 16;
    ImGui::SetNextWindowPos(ImVec2(pulled_.X, pulled_.Y));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##pulled", nullptr, kPlainWindow);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetWindowPos();
    float y = origin.y + 3;
    for (std::size_t i = 0; i < title.Items.size(); ++i) {
        const TMenuItem& item = *title.Items[i];
        if (item.IsSeparator()) {
            // Floored so that the separator falls on a whole pixel row.
            const float mid = std::floor(y + kSeparatorHeight / 2);
            dl->AddLine(ImVec2(origin.x + 2, mid), ImVec2(origin.x + width - 2, mid),
                        ImGui::GetColorU32(ImGuiCol_TextDisabled));
            y += kSeparatorHeight;
            continue;
        }
        const ImVec2 a(origin.x + 2, y), b(origin.x + width - 2, y + kRowHeight);
        ImGui::SetCursorScreenPos(a);
        ImGui::PushID(int(i));
        if (ImGui::InvisibleButton("##item", ImVec2(b.x - a.x, kRowHeight))) {
            tracker.Choose(*form.Menu, int(i));
            Record("choose", int(i));
        }
        if (ImGui::IsItemHovered() && Moved() && tracker.Item() != int(i)) {
            tracker.Light(int(i));
            Record("light", int(i));
        }
        ImGui::PopID();
        // Drawn before the mark and the caption so that these appear over the highlight.
        if (tracker.Item() == int(i)) dl->AddRectFilled(a, b, ImGui::GetColorU32(ImGuiCol_Header));
        const ImU32 color =
            ImGui::GetColorU32(item.Enabled ? ImGuiCol_Text : ImGuiCol_TextDisabled);
        const float textY = y + (kRowHeight - ImGui::GetFontSize()) / 2;
        if (item.Checked())
            dl->AddCircleFilled(ImVec2(a.x + kCheckColumn / 2, y + kRowHeight / 2), 3, color);
        DrawCaption(dl, ImVec2(a.x + kCheckColumn, textY), color, item.Caption);
        y += kRowHeight;
    }
    ImGui::End();
    ImGui::PopStyleVar();
}
