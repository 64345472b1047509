// The sound device as the wave list uses it: buffers of one wave's samples, and voices that share
// a buffer's samples and play them once, independently of each other.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct WaveFormatInfo {
    std::uint16_t Channels = 1;
    std::uint32_t SamplesPerSec = 11025;
    std::uint16_t BitsPerSample = 8;
};

class ISoundVoice {
public:
    virtual ~ISoundVoice() = default;
    // Stops, rewinds and plays once from the start at the wave's own rate, centred, full volume.
    virtual void Restart() = 0;
    // The same, but playing on from the start again each time it ends, until restarted.
    virtual void RestartLooped() = 0;
    virtual bool Playing() const = 0;
};

class ISoundBuffer {
public:
    virtual ~ISoundBuffer() = default;
    // A new voice sharing this buffer's samples; nothing is copied. nullptr when none can be made.
    virtual std::unique_ptr<ISoundVoice> Duplicate() = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // A master buffer holding the wave, converted once to the device's format.
    virtual std::unique_ptr<ISoundBuffer> CreateBuffer(const std::string& name,
                                                       const WaveFormatInfo& format,
                                                       std::span<const std::uint8_t> samples) = 0;
};
