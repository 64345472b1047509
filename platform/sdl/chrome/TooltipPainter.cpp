#include "platform/sdl/chrome/TooltipPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>

#include "platform/sdl/chrome/ChromeDraw.h"
#include "platform/toolkit/Components.h"

void TooltipPainter::Hover(ChromeFrame& frame, const TControl& c) {
    if (!ImGui::IsItemHovered()) return;
    if (c.Cursor == TCursor::crHandPoint) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // Controls drawn later lie on top: the last one hovered is the one under the pointer.
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    frame.Hovered = &c;
    frame.HoveredBox = THintRect{a.x, a.y, b.x, b.y};
}

int TooltipPainter::DueIn(std::uint32_t now) const {
    // Once the frame that shows it is built, nothing more waits.
    return shown_.Control ? -1 : hints_.DueIn(now);
}

// It takes no input and never asks for the focus: a window that asks for it as it appears after a
// modal popup that ImGui does not yet count as shown (the help window in its first frame) fails
// ImGui's check that it has a modal to go behind.
void TooltipPainter::Draw(const ChromeFrame& frame) {
    const ImGuiIO& io = ImGui::GetIO();
    const TControl* hovered = frame.Hovered;
    const bool hinted = hovered && hovered->ShowHint && !hovered->Hint.empty();
    // Under a modal popup nothing behind it shows a tooltip, in the frame it opens too.
    const bool blocked = ImGui::GetTopMostPopupModal() != nullptr;
    const bool moved = io.MouseDelta.x != 0 || io.MouseDelta.y != 0;
    bool pressed = false;
    for (int i = 0; i < 3; ++i)
        pressed = pressed || io.MouseClicked[i];
    hints_.Update(hinted && !blocked ? hovered : nullptr, moved, pressed, frame.Time);
    const TControl* shown = hints_.Shown(frame.Time);
    if (!shown) {
        shown_.Control = nullptr;
        return;
    }
    constexpr float kPadX = 4, kPadY = 2;
    constexpr float kCursorHeight = 20; // the arrow under which the tip hangs
    const ImVec2 text = ImGui::CalcTextSize(shown->Hint.c_str());
    const ImVec2 size(std::ceil(text.x) + 2 * kPadX + 2, std::ceil(text.y) + 2 * kPadY + 2);
    if (shown != shown_.Control) {
        // Placed once when it appears; it stays there while the pointer moves on the control.
        const ImGuiViewport* vp = ImGui::GetMainViewport();
        PlaceHint(io.MousePos.x, io.MousePos.y, kCursorHeight, frame.HoveredBox, size.x, size.y,
                  THintRect{vp->Pos.x, vp->Pos.y, vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y},
                  shown_.X, shown_.Y);
        shown_.X = std::floor(shown_.X), shown_.Y = std::floor(shown_.Y);
        shown_.Control = shown;
    }
    ImGui::SetNextWindowPos(ImVec2(shown_.X, shown_.Y));
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::Begin("##hint", nullptr,
                 kPlainWindow | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground);
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a(shown_.X, shown_.Y), b(shown_.X + size.x, shown_.Y + size.y);
    dl->AddRectFilled(a, b, ColorU32(clBlack));
    dl->AddRectFilled(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, b.y - 1), ColorU32(clInfoBk));
    dl->AddText(ImVec2(a.x + 1 + kPadX, a.y + 1 + kPadY), ColorU32(clBlack), shown->Hint.c_str());
    ImGui::End();
    ImGui::PopStyleVar(2);
}
