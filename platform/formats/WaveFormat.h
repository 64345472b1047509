// Reader for the RIFF WAVE files the game carries inside the executable.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Exception.h"

// A wave as stored: its format and a view of its sample bytes inside the stored file.
struct WaveData {
    std::uint16_t FormatTag = 0, Channels = 0;
    std::uint32_t SamplesPerSec = 0, AvgBytesPerSec = 0;
    std::uint16_t BlockAlign = 0, BitsPerSample = 0;
    std::span<const std::uint8_t> Samples; // points into the input, nothing copied
};

// Parses a stored RIFF WAVE file. Throws EInvalidData("Wave is invalid") unless it begins with
// "RIFF" and "WAVE"; throws EInvalidData with a message naming the fault for a truncated or
// inconsistent file (a chunk past the end, no or a short "fmt " chunk, no "data" chunk, zero
// channels, block align or sample rate, PCM that is not 8 or 16 bits, a PCM block align that
// does not match channels and bits). Chunks follow one another with no pad byte after an odd
// size; unknown chunks are skipped. A data size that is not a whole number of blocks is cut
// down to whole blocks. Never allocates and never reads outside `file`.
WaveData ReadWave(std::span<const std::uint8_t> file);
