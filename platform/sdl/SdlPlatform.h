// The real backend: one SDL window with an OpenGL context; the forms' components are drawn with
// Dear ImGui each frame and the drawing surfaces are uploaded as textures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HelpViewer.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/PlayerInput.h"

class Chrome;
class TMessageForm;
class SdlPads;
class SubBufferPresenter;
class TSessionRecorder;
// SDL's own types, named here so that including this header does not bring in SDL.
struct SDL_Window;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;
union SDL_Event;

class SdlPlatform : public IPlatform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    // Opens the window and its GL context; on failure returns false with a plain message.
    bool Open(std::string& error);
    // Writes the player's session down as it is played (--record): keys, mouse, joystick,
    // activation, window size and menu commands as they reach the game.
    void Record(TSessionRecorder* recorder);

    std::uint32_t GetTickCount() override;
    void WaitMessage(TApplication& app, int timeoutMs) override;
    TRect DesktopUsableRect() override;
    void ShowForm(TForm& form) override;
    void HideForm(TForm& form) override;
    void PrepareDraw(TDXDraw& draw) override;
    void Present(TDXDraw& draw) override;
    void GetKeyboardState(std::uint8_t table[256]) override;
    bool IsForeground(const TForm& form) override;
    bool JoyGetDevCaps(int id, JoyCaps& caps) override;
    bool JoyGetPosEx(int id, JoyPos& pos) override;
    IAudioDevice* OpenAudio() override;
    void Sleep(int ms) override;
    bool InMenuLoop() override;
    void SetCursorPos(int x, int y) override;
    void OpenLink(const std::string& address) override;
    void HelpCommand(const std::string& file, int command, int data) override;
    void ShowErrorBox(const std::string& title, const std::string& message) override;

    // Presents `draw` as Present does; the swap is left out when `swap` is false (what the
    // presentation benchmark measures), and GL is then waited for.
    void DrawFrame(TDXDraw& draw, bool swap);
    // For the benchmark's bare frame beside it: the drawable's size, a wait for GL to finish, and
    // what one surface upload took in each layout when the backend chose between them (us).
    void DrawableSize(int& width, int& height) const;
    void FinishDrawing();
    void UploadTimes(double& bgraBytes, double& rgbaBytes) const;

    // For a script run in the real window (ScriptedInput.cpp): the player's hands as the SDL
    // events a real keyboard and mouse make, queued for the backend's own event handling; the
    // events queued so far handled, without waiting or drawing; and the whole window as drawn,
    // read back from GL (pixels 0x00RRGGBB, top row first).
    void PushInput(const TInputEvent& e);
    void HandlePendingEvents(TApplication& app);
    bool ReadWindow(int& width, int& height, std::vector<std::uint32_t>& pixels);

private:
    void HandleEvent(TApplication& app, const SDL_Event& e);
    void KeyEvent(TApplication& app, const SDL_KeyboardEvent& key, bool down);
    void MouseEvent(TApplication& app, const SDL_Event& e);
    void WindowEvent(TApplication& app, const SDL_WindowEvent& w);
    void SyncMainFormSize();
    void SetActive(TApplication& app, bool active);
    // A message box over every window; boxes the player closed are released once nothing
    // queued can still reach them.
    void ShowMessage(const std::string& title, const std::string& text);
    void ReleaseClosedMessages(const TApplication& app);
    void PlaceMaximised();
    void RenderFrame();
    void SetWindowIcon(const TPicture& formIcon);

    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr; // the SDL_GLContext
    std::unique_ptr<Chrome> chrome_;
    std::unique_ptr<SubBufferPresenter> sub_buffer_;
    TForm* main_form_ = nullptr;
    bool window_shown_ = false;
    std::uint8_t keys_[256] = {};
    TPlayerInput input_{keys_}; // the player's keys and mouse, into the toolkit's routing
    int scale_ = 1;             // screen pixels (SDL's window units) per logical pixel of the game
    bool focused_ = true;
    std::uint32_t last_event_ = 0;
    bool settle_render_ = false;
    // The sizes the last frame was drawn at: SDL's, and the X server's where it can be asked.
    int drawn_w_ = -1, drawn_h_ = -1, drawn_server_w_ = -1, drawn_server_h_ = -1;
    bool mouse_pressed_ = false; // a button went down since the last frame was built
    std::unique_ptr<SdlPads> pads_;
    std::vector<std::unique_ptr<TMessageForm>> messages_;
    std::unique_ptr<IAudioDevice> audio_;
    bool audio_tried_ = false;
    // While the help window is open it has the keyboard and the main window is not active.
    HelpViewer help_;
    TSessionRecorder* recorder_ = nullptr;
};
