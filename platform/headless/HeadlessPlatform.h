// The scripted backend: no window, a fake clock that only the script advances, devices set by the
// script, and a record of every effect, help call, link and pointer move. What it does for each of
// the game's demands on a platform:
//   implemented: the millisecond clock and sleeping, on the fake clock; the desktop's usable
//     bounds, the keyboard table, the foreground test and one joystick (number 0), as the script
//     sets them; the help viewer's answers, as the real one gives them; a sound device whose
//     voices sound for their waves' lengths on the fake clock.
//   stands in: the message loop's wait runs the script (OnWait), and ends the program when there
//     is none; presenting counts the presents, the surfaces being the very ones the real backend
//     shows; a drawing component that cannot be made is the script's choice (FailPrepareDraw);
//     help calls, links, pointer moves and error boxes are recorded (an error also written on
//     standard error), and every voice started.
//   not done: no window: showing or hiding a form does nothing; the help viewer takes no
//     activation of its own; the game's own error boxes and help messages are records only, and
//     a message box is shown only when the script shows one (ShowMessageBox, for a recorded
//     session's box): then, as in the window, it takes the keys and the game stands still.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dx/Presenter.h"
#include "platform/help/HelpViewer.h"
#include "platform/toolkit/Platform.h"

class HeadlessAudio;
class TMessageForm;

class HeadlessPlatform : public IPlatform, public IDXPresenter {
public:
    // Called whenever the message loop would wait: the script feeds the next messages or time.
    std::function<void(TApplication&, int timeoutMs)> OnWait;

    std::uint32_t Clock = 0;
    TRect Desktop{0, 0, 1280, 1024};
    std::uint8_t Keys[256] = {};
    bool Foreground = true;
    bool JoystickPresent = false;
    JoyCaps Joystick{0, 65535, 0, 65535, 0, 65535, 32};
    JoyPos JoystickPos{32767, 32767, 32767, 0, 0xFFFF};
    bool FailPrepareDraw = false;  // a play area that cannot be made
    bool SoundDevice = true;       // false: the machine has no sound device
    IAudioDevice* Audio = nullptr; // a device of the test's own, used instead of the recorder
    // What each recorded effect is stamped with (the replay gives the frame timer's count); unset,
    // every effect is stamped 0.
    std::function<std::uint64_t()> EffectStamp;

    struct HelpCall {
        std::string File;
        int Command = 0, Data = 0;
    };
    std::vector<HelpCall> Help;
    // The viewer answers every help call as the real one does, but takes no activation of its
    // own: a script says `deactivate` where it wants the game to stand still.
    HelpViewer Viewer;
    std::vector<std::string> Links;
    std::vector<TPoint> Cursor;
    std::vector<std::string> Errors;
    int Presents = 0;

    std::uint32_t GetTickCount() override { return Clock; }
    void WaitMessage(TApplication& app, int timeoutMs) override;
    TRect DesktopUsableRect() override { return Desktop; }
    void ShowForm(TForm&) override {}
    void HideForm(TForm&) override {}
    void PrepareDraw(TDXDraw& draw) override;
    void Present(TDXDraw&) override { ++Presents; }
    void GetKeyboardState(std::uint8_t table[256]) override;
    bool IsForeground(const TForm&) override { return Foreground; }
    bool JoyGetDevCaps(int id, JoyCaps& caps) override;
    bool JoyGetPosEx(int id, JoyPos& pos) override;
    // A recording device: every voice started is kept with the frame timer's tick.
    IAudioDevice* OpenAudio() override;
    HeadlessAudio* Recorder() const { return audio_.get(); }
    void Sleep(int ms) override { Clock += std::uint32_t(ms); }
    void SetCursorPos(int x, int y) override { Cursor.push_back({x, y}); }
    void OpenLink(const std::string& address) override { Links.push_back(address); }
    void HelpCommand(const std::string& file, int command, int data) override {
        Help.push_back({file, command, data});
        Viewer.Command(file, command, data);
    }
    void ShowErrorBox(const std::string& title, const std::string& message) override;
    // A message box in front of every window, its text laid out at the size given: it has the
    // keyboard, blocks the other windows and holds idle work until the player closes it.
    virtual void ShowMessageBox(const std::string& title, const std::string& text, int textWidth,
                                int textHeight);
    bool InMenuLoop() override;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

private:
    std::unique_ptr<HeadlessAudio> audio_;
    std::vector<std::unique_ptr<TMessageForm>> boxes_;
};
