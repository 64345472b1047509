// The help window: the viewer's topic drawn with ImGui over the game, its title, text wrapped to
// the window, links, Back and Contents, scrolling by wheel and keys; Esc or its close box close it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TApplication;
class HelpViewer;
struct ImFont;

class HelpWindow {
public:
    struct Fonts {
        ImFont* Text = nullptr;
        ImFont* Bold = nullptr;
        ImFont* Title = nullptr;
    };
    HelpWindow(HelpViewer& viewer, Fonts fonts) : viewer_(viewer), fonts_(fonts) {}
    // The faces were made again (at another size on the screen).
    void SetFonts(Fonts fonts) { fonts_ = fonts; }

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
    // True when the window appeared in the frame just built: ImGui shows a new popup from its
    // second frame, so the caller builds one more before presenting.
    bool Appearing() const { return appearing_; }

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
    void Scroll();
    void Close(TApplication& app);

    HelpViewer& viewer_;
    Fonts fonts_;
    std::uint32_t shown_version_ = 0;
    bool popup_open_ = false;
    bool appearing_ = false;
    ScrollKey scroll_ = ScrollKey::None;
};
