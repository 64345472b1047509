/*
 * Helpers the chrome's painters share for turning toolkit colours, captions and click-blocking
 * windows into ImGui calls.
 */
#include "platform/sdl/chrome/ChromeDraw.h"

#include <imgui_internal.h>

#include "platform/toolkit/Components.h"

ImU32 ColorU32(TColor c, int alpha) {
    const TColor rgb = ColorToRGB(c);
    return IM_COL32(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), alpha);
}

void DrawCaption(ImDrawList* dl, const ImVec2& pos, ImU32 color, const std::string& caption) {
    int accel = -1;
    const std::string text = StripAccelerator(caption, &accel);
    dl->AddText(pos, color, text.c_str());
    // An access index of -1, or one past the stripped text, means there is nothing to underline.
    if (accel < 0 || accel >= int(text.size())) return;
    // The underline spans exactly the access letter: from the width of the text before it to the
    // width including it, one font height below pos.
    const float x0 = pos.x + ImGui::CalcTextSize(text.c_str(), text.c_str() + accel).x;
    const float x1 = pos.x + ImGui::CalcTextSize(text.c_str(), text.c_str() + accel + 1).x;
    const float y = pos.y + ImGui::GetFontSize();
    dl->AddLine(ImVec2(x0, y), ImVec2(x1, y), color);
}

void BeginBlocker(const char* name) {
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin(name, nullptr, kPlainWindow | ImGuiWindowFlags_NoBackground);
    // Raised explicitly, so it lies over windows already begun this frame.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}
