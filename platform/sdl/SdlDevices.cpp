/*
 * Device services over SDL: the clock, sleeping, links, pads and sound. Joystick queries fail
 * until OpenPads creates the pads, and each successful read also goes to the recorder when one is
 * set. The audio device is opened on the first OpenAudio only, so after a failure every later call
 * returns null without retrying.
 */
#include "platform/sdl/SdlDevices.h"

#include <SDL.h>

#include "platform/sdl/Pads.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/toolkit/Audio.h"
#include "platform/toolkit/SessionRecorder.h"

SdlDevices::SdlDevices() = default;

// The last part of the backend to go takes SDL with it.
SdlDevices::~SdlDevices() {
    // Sound and pads are released before SDL_Quit, while SDL is still up for their own teardown.
    sound_.Device.reset();
    pads_.reset();
    SDL_Quit();
}

std::uint32_t SdlDevices::GetTickCount() {
    return SDL_GetTicks();
}

void SdlDevices::Sleep(int ms) {
    SDL_Delay(Uint32(ms));
}

void SdlDevices::OpenLink(const std::string& address) {
    SDL_OpenURL(address.c_str());
}

void SdlDevices::OpenPads() {
    pads_ = std::make_unique<SdlPads>();
}

bool SdlDevices::JoyGetDevCaps(int id, JoyCaps& caps) {
    return pads_ && pads_->Caps(id, caps);
}

bool SdlDevices::JoyGetPosEx(int id, JoyPos& pos) {
    const bool read = pads_ && pads_->Read(id, pos);
    if (read && Recorder) Recorder->Joystick(pos.X, pos.Y, pos.Buttons);
    return read;
}

void SdlDevices::PadEvent(const SDL_Event& e) {
    if (pads_) pads_->HandleEvent(e);
}

IAudioDevice* SdlDevices::OpenAudio() {
    if (!sound_.Tried) {
        sound_.Tried = true;
        sound_.Device = OpenSdlAudio();
    }
    return sound_.Device.get();
}
