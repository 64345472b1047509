// The headless sound device: a voice sounds for its wave's length on the fake clock, and every
// voice start is recorded as the wave's name and the tick it started on (the dump's "effects").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/toolkit/Audio.h"

class HeadlessPlatform;

class HeadlessAudio : public IAudioDevice {
public:
    // Reads the platform's Clock; the platform must outlive the device, and the device every
    // buffer and voice made from it.
    explicit HeadlessAudio(const HeadlessPlatform& platform) : platform_(platform) {}

    struct Effect {
        std::string Name;
        std::uint64_t Tick = 0;
        bool operator==(const Effect&) const = default;
    };

    // The owner's tick counter, read at every voice start; ticks are recorded as 0 while unset.
    std::function<std::uint64_t()> Tick;

    // The voice starts since the last clear, oldest first.
    const std::vector<Effect>& Effects() const { return effects_; }
    void ClearEffects() { effects_.clear(); }
    // How many master buffers have been made: each wave is loaded once per opening.
    int BuffersMade() const { return buffers_made_; }

    std::unique_ptr<ISoundBuffer> CreateBuffer(const std::string& name,
                                               const WaveFormatInfo& format,
                                               std::span<const std::uint8_t> samples) override;

    // Called by voices.
    std::uint32_t Now() const;
    void Started(const std::string& name);

private:
    const HeadlessPlatform& platform_;
    std::vector<Effect> effects_;
    int buffers_made_ = 0;
};
