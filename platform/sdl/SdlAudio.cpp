// The sound device on SDL2_mixer: one chunk per wave, channels as voices.
#include <memory>

#include "platform/Audio.h"

// FIXME: the mixer device comes with the sound effects; until then the game is silent.
std::unique_ptr<IAudioDevice> OpenSdlAudio() { return nullptr; }
