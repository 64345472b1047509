// What the game asks of the operating system, the display and the devices. Two backends
// implement it: platform/sdl (the real one) and platform/headless (scripted, for tests).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Types.h"
#include "platform/help/HelpCommands.h"

class TApplication;
class TForm;
class IAudioDevice;

// One joystick's reading: raw positions within the reported span, and the button mask.
struct JoyCaps {
    std::uint32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0, ZMin = 0, ZMax = 0;
    int NumButtons = 0;
};
struct JoyPos {
    std::uint32_t X = 0, Y = 0, Z = 0;
    std::uint32_t Buttons = 0;
    std::uint32_t Pov = 0xFFFF;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // The millisecond clock (wraps at 2^32; callers take unsigned differences).
    virtual std::uint32_t GetTickCount() = 0;
    // Turns pending device and window events into messages on the application's queue, waiting
    // at most `timeoutMs` for one to arrive (-1: until one does; 0: do not wait).
    virtual void WaitMessage(TApplication& app, int timeoutMs) = 0;

    // The desktop's usable bounds (without task bars): where a maximised window goes.
    virtual TRect DesktopUsableRect() = 0;
    // The main window appears (maximised) or a form is shown or hidden.
    virtual void ShowForm(TForm& form) = 0;
    virtual void HideForm(TForm& form) = 0;

    // Devices and system calls.
    virtual void GetKeyboardState(std::uint8_t table[256]) = 0;
    virtual bool IsForeground(const TForm& form) = 0;
    virtual bool JoyGetDevCaps(int id, JoyCaps& caps) = 0;
    virtual bool JoyGetPosEx(int id, JoyPos& pos) = 0;
    virtual IAudioDevice* OpenAudio() = 0; // nullptr: no device
    // Blocks the calling thread (a real sleep on the real backend; the headless clock moves).
    virtual void Sleep(int ms) = 0;
    // Moves the mouse pointer to a point of the main window, in logical pixels from the top left
    // corner of its outer bounds (those its Width and Height measure: the client area inside the
    // designed frame, caption and menu bar), wherever the window stands on the desktop.
    virtual void SetCursorPos(int x, int y) = 0;
    virtual void OpenLink(const std::string& address) = 0;
    // Help: command 1 (context, data = context number) or 11 (contents finder, data 0).
    virtual void HelpCommand(const std::string& file, int command, int data) = 0;
    virtual void ShowErrorBox(const std::string& title, const std::string& message) = 0;
    // While the player has a menu pulled down the window system runs its own loop, and idle work
    // (the frame timer) waits: the game stands still until the menu closes.
    virtual bool InMenuLoop() { return false; }
};

// The backend in use; chosen once by the program's entry before anything else runs. Asking for
// it before one is chosen ends the process with a message.
IPlatform& Platform();
void SetPlatform(IPlatform* platform);
