// The real backend: one SDL window with an OpenGL context, in which Dear ImGui draws the forms'
// components each frame and the drawing surfaces are shown as textures. What it does for each of
// the game's demands on a platform:
//   implemented: the millisecond clock, sleeping, and the message loop's wait on SDL's events;
//     the main window, maximised on the work area, at a whole scale factor on large screens (a
//     window manager that maximises is first given the form's designed size and left, standing
//     on the work area's bottom, to restore it to); presenting, one swap a frame paced by the
//     vertical blank where the display allows, or a copy of what changed while the game stands
//     still; the keyboard table and the key, character and mouse messages; the foreground test;
//     joysticks and game pads, also unplugged and plugged back in while the game runs; the sound
//     device (SDL2_mixer); moving the pointer; opening a link.
//   stands in: the dialogs and message boxes are drawn inside the main window, not as windows of
//     their own; the help viewer is our own window drawn there too; the error box is such a
//     message box once the window is open, SDL's simple message box before (and a line on
//     standard error always); the frame, caption and menu bar count as the designed metrics,
//     not as what the window manager draws.
//   not done: hiding a form does nothing (the main window stays until the program ends); a main
//     form that is not maximised keeps the window's first size, the work area's; a joystick's hat
//     (POV) is never read, and reads as centred.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dx/Presenter.h"
#include "platform/help/HelpViewer.h"
#include "platform/sdl/devices/SdlDevices.h"
#include "platform/sdl/events/SdlEvents.h"
#include "platform/sdl/window/SdlWindow.h"
#include "platform/toolkit/Product.h"

class SdlMessages;
class TSessionRecorder;

class SdlPlatform : public SdlDevices, public IDXPresenter {
public:
    // The window takes the program's title, class, scale variable and icon from `product`.
    explicit SdlPlatform(TProduct product = {});
    ~SdlPlatform() override;

    // Opens the window and its GL context; on failure returns false with a plain message.
    bool Open(std::string& error);
    // Writes the player's session down as it is played (--record): keys, mouse, joystick,
    // activation, window size and menu commands as they reach the game.
    void Record(TSessionRecorder* recorder);

    void WaitMessage(TApplication& app, int timeoutMs) override;
    TRect DesktopUsableRect() override;
    void ShowForm(TForm& form) override;
    void HideForm(TForm& form) override;
    void PrepareDraw(TDXDraw& draw) override;
    void Present(TDXDraw& draw) override;
    void GetKeyboardState(std::uint8_t table[256]) override;
    bool IsForeground(const TForm& form) override;
    bool InMenuLoop() override;
    void SetCursorPos(int x, int y) override;
    void HelpCommand(const std::string& file, int command, int data) override;
    void ShowErrorBox(const std::string& title, const std::string& message) override;

    // For a script run in the real window (ScriptedInput.cpp): the player's hands as the SDL
    // events a real keyboard and mouse make, queued for the backend's own event handling; the
    // events queued so far handled, without waiting or drawing; and the whole window as drawn,
    // read back from GL (pixels 0x00RRGGBB, top row first).
    void PushInput(const TInputEvent& e) { events_.Push(e); }
    // A recorded session's message box, shown again with its text laid out at the recorded size.
    void ShowMessageBox(const std::string& title, const std::string& text, int textWidth,
                        int textHeight);
    void HandlePendingEvents(TApplication& app) { events_.HandlePending(app); }
    bool ReadWindow(int& width, int& height, std::vector<std::uint32_t>& pixels) {
        return window_.ReadBack(width, height, pixels);
    }

    // The window and what presents it.
    SdlWindow& Window() { return window_; }

private:
    // Undone in the reverse of this order: the message boxes, the events, the window and its
    // chrome (which shows the help viewer, so the viewer goes after it), and last the devices
    // and SDL itself.
    //
    // While the help window is open it has the keyboard and the main window is not active.
    TProduct product_;
    HelpViewer help_;
    SdlWindow window_;
    SdlEvents events_{window_, help_, *this};
    std::unique_ptr<SdlMessages> messages_; // once the window is open
};
