// The help window: the viewer's topic drawn with ImGui over the game, its title, text wrapped to
// the window, links, Back and Contents, scrolling by wheel and keys; Esc or its close box close it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/help/HelpLayout.h"

class TApplication;
class HelpViewer;
struct ImFont;
struct ImGuiWindow;

class HelpWindow {
public:
    struct Fonts {
        ImFont* Text = nullptr;
        ImFont* Bold = nullptr;
        ImFont* Title = nullptr;
    };
    HelpWindow(HelpViewer& viewer, Fonts fonts) : viewer_(viewer), fonts_(fonts) {}
    // The faces were made again (at another size on the screen).
    void SetFonts(Fonts fonts) {
        fonts_ = fonts;
        laid_ = false;
    }

    // Draws the window while the viewer is open, as a modal window at the current level of the
    // popup stack, so that it sits on top of a modal dialog too; `inside` runs within it, for what
    // must show above it. Returns false when the window is not drawn (then `inside` is not run).
    // The player's actions reach the viewer as messages, after the frame.
    template <class Inside> bool Draw(TApplication& app, Inside inside) {
        if (!Begin(app)) return false;
        inside();
        End();
        return true;
    }
    // True when the frame just built is not the one to show: the window appeared in it (ImGui
    // shows a new popup from its second frame), or its text was laid out for a column width
    // found only while drawing. The caller builds one more before presenting.
    bool Settling() const { return settling_; }

    // A key the window takes while it is open (the main window then gets none); false when
    // closed. Esc closes, Backspace or Alt+Left goes back, arrows, Page Up/Down, Home and End
    // scroll.
    bool KeyDown(TApplication& app, std::uint16_t vk, bool alt);
    // Run after the window closed, from the message that closed it.
    std::function<void(TApplication&)> OnClosed;

private:
    enum class ScrollKey { None, LineUp, LineDown, PageUp, PageDown, Home, End };
    bool Begin(TApplication& app);
    void End();
    void DrawToolbar(TApplication& app);
    void DrawText(TApplication& app);
    void DrawLines(TApplication& app);
    // Lays the topic on show out for a column `width` wide, unless it already is.
    void LayOut(float width);
    void Scroll();
    void Close(TApplication& app);

    HelpViewer& viewer_;
    Fonts fonts_;
    HelpLayout layout_;
    bool laid_ = false;
    std::uint32_t laid_version_ = 0;
    float laid_width_ = 0;
    float laid_scale_ = 0;
    std::string label_; // the window's ImGui name, made once a topic
    std::uint32_t shown_version_ = 0;
    bool popup_open_ = false;
    bool settling_ = false;
    // The text's child window from the frames before, to scroll it in the frame that shows a
    // topic rather than the one after.
    ImGuiWindow* text_window_ = nullptr;
    // The window's measures from the last frame: its width, what it takes beyond the text
    // column across, and beyond the text's height down.
    bool measured_ = false;
    float window_width_ = 0;
    float column_ = 0;
    float extra_width_ = 0;
    float extra_height_ = 0;
    bool fit_ = false;     // another topic: the window's height is made to fit it
    bool restore_ = false; // another topic: the text scrolls to the viewer's place
    ScrollKey scroll_ = ScrollKey::None;
};
