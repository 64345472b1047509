// The small pieces the painters share: a colour of the toolkit's in ImGui's form, a caption with
// its access letter underlined, and the window that takes every click meant for what lies under it.
#pragma once

#include <imgui.h>

#include <string>

#include "platform/core/Types.h"

// A window of the chrome's own: not decorated, moved, saved, focused as it appears, nor navigated.
constexpr ImGuiWindowFlags kPlainWindow =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

ImU32 ColorU32(TColor c, int alpha = 255);

// The caption without its access marker at `pos` in the current font, its access letter
// underlined: the one rule for menus, labels and buttons.
void DrawCaption(ImDrawList* dl, const ImVec2& pos, ImU32 color, const std::string& caption);

// Begins a window over the whole viewport, in front of every window so far, that takes every click
// meant for what lies under it; the caller may ask whether it was clicked, and ends it.
void BeginBlocker(const char* name);
