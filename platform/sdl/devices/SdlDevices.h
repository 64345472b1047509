// What the real backend does for the game without its window: the millisecond clock, sleeping,
// opening a link, the joysticks and the sound device. SdlPlatform adds the window to it.
#pragma once

#include <memory>

#include "platform/toolkit/Platform.h"

class SdlPads;
class TSessionRecorder;
union SDL_Event;

class SdlDevices : public IPlatform {
public:
    ~SdlDevices() override;

    std::uint32_t GetTickCount() override;
    void Sleep(int ms) override;
    void OpenLink(const std::string& address) override;
    bool JoyGetDevCaps(int id, JoyCaps& caps) override;
    bool JoyGetPosEx(int id, JoyPos& pos) override;
    // The sound device, opened on the first call; nullptr when there is none that works.
    IAudioDevice* OpenAudio() override;
    // Where the joystick's readings are written down (--record); none by default.
    TSessionRecorder* Recorder = nullptr;
    // A joystick arrived or went away (other events are ignored).
    void PadEvent(const SDL_Event& e);

protected:
    SdlDevices();
    // The joysticks, once SDL's video is up: a joystick is a luxury, the game runs without one.
    void OpenPads();

private:
    struct Sound {
        std::unique_ptr<IAudioDevice> Device;
        bool Tried = false;
    };

    std::unique_ptr<SdlPads> pads_;
    Sound sound_;
};
