// The sound device on SDL2_mixer, and the conversion of a wave into the samples the mixer adds up.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/toolkit/Audio.h"

// The mixer's own rate and channels and the frames of one mixing buffer: about 12 ms at 44.1 kHz,
// short enough that a shot is heard on the tick that fires it.
inline constexpr int kMixerFrequency = 44100;
inline constexpr int kMixerChannels = 2;
inline constexpr int kMixerChunkFrames = 512;

// Opens the default sound device; nullptr when there is none that works (the game then plays
// silently and says nothing).
std::unique_ptr<IAudioDevice> OpenSdlAudio();

// A wave's samples as the mixer plays them: 32-bit float, `channels` interleaved, at `frequency`,
// converted by SDL as every buffer is when the device opens. Empty when SDL cannot convert it.
std::vector<float> ConvertForMixer(const WaveFormatInfo& format,
                                   std::span<const std::uint8_t> samples, int frequency,
                                   int channels);
