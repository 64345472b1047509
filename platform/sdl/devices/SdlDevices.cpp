#include "platform/sdl/devices/SdlDevices.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/sdl/devices/Pads.h"
#include "platform/sdl/devices/SdlAudio.h"
#include "platform/toolkit/Audio.h"
#include "platform/toolkit/SessionRecorder.h"

SdlDevices::SdlDevices() = default;

// The last part of the backend to go takes SDL with it.
SdlDevices::~SdlDevices() {
    sound_.Device.reset();
    pads_.reset();
    SDL_Quit();
}

std::uint32_t SdlDevices::GetTickCount() {
    return SDL_GetTicks();
}

void SdlDevices::Sleep(int ms) {
#ifdef __EMSCRIPTEN__
    // The page's sound and events run only while the program sleeps in the browser's loop.
    emscripten_sleep(unsigned(ms));
#else
    SDL_Delay(Uint32(ms));
#endif
}

void SdlDevices::OpenLink(const std::string& address) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The program that opens the link (a browser, a mail program) is not part of the game: it
    // runs in a session of its own, so that a signal to the game's process group (Ctrl+C in the
    // terminal) leaves it alone, and says what it says elsewhere than in the game's output. A
    // shell starts it and ends at once, so that nothing is left for the game to wait for.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd < 3; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char sh[] = "sh", c[] = "-c", script[] = "xdg-open \"$1\" &";
    char* argv[] = {sh, c, script, sh, const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sh", &files, &attributes, argv, environ) == 0) waitpid(pid, nullptr, 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
#else
    SDL_OpenURL(address.c_str());
#endif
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
