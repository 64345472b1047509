/*
 * A sound device for the headless backend that plays nothing. CreateBuffer turns a format and a
 * sample span into one shared record holding the name, frame count and rate. Each buffer's
 * Duplicate hands that record to new voices. A voice's Restart or RestartLooped stamps the
 * device's clock and reports the start to the device, which appends the name and tick to its
 * effects. Playing compares the elapsed fake time with the wave's length. The record keeps a raw
 * pointer back to the device, so the device has to outlive every voice.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/headless/HeadlessPlatform.h"

namespace {

// What every voice of one buffer shares: the wave's name and length, never its samples.
struct HeadlessWave {
    std::string Name;
    std::uint64_t Frames = 0;
    // Kept nonzero because CreateBuffer replaces a zero rate with 1.
    std::uint64_t SamplesPerSec = 1;
    HeadlessAudio* Device = nullptr;
};

class HeadlessVoice : public ISoundVoice {
public:
    explicit HeadlessVoice(std::shared_ptr<const HeadlessWave> wave) : wave_(std::move(wave)) {}

    void Restart() override { Start(false); }
    void RestartLooped() override { Start(true); }

    bool Playing() const override {
        if (!started_) return false;
        if (looped_) return true;
        // Exact in whole samples: elapsed ms * rate < frames * 1000, on the wrapping clock.
        const std::uint64_t elapsed = static_cast<std::uint32_t>(wave_->Device->Now() - start_);
        // For example, 11025 frames at 22050 per second play while elapsed * 22050 < 11025000,
        // that is for the first 500 ms.
        return elapsed * wave_->SamplesPerSec < wave_->Frames * 1000;
    }

private:
    void Start(bool looped) {
        started_ = true;
        looped_ = looped;
        start_ = wave_->Device->Now();
        wave_->Device->Started(wave_->Name);
    }

    std::shared_ptr<const HeadlessWave> wave_;
    bool started_ = false, looped_ = false;
    std::uint32_t start_ = 0;
};

class HeadlessBuffer : public ISoundBuffer {
public:
    explicit HeadlessBuffer(std::shared_ptr<const HeadlessWave> wave) : wave_(std::move(wave)) {}
    std::unique_ptr<ISoundVoice> Duplicate() override {
        return std::make_unique<HeadlessVoice>(wave_);
    }

private:
    std::shared_ptr<const HeadlessWave> wave_;
};

} // namespace

std::unique_ptr<ISoundBuffer> HeadlessAudio::CreateBuffer(const std::string& name,
                                                          const WaveFormatInfo& format,
                                                          std::span<const std::uint8_t> samples) {
    auto wave = std::make_shared<HeadlessWave>();
    wave->Name = name;
    const std::uint64_t blockAlign = std::uint64_t(format.Channels) * format.BitsPerSample / 8;
    // Block align comes from channels and bits, not from the stored format's field. A zero result
    // (no channels, or under 8 bits) gives zero frames, so an unlooped voice is never playing.
    wave->Frames = blockAlign ? samples.size() / blockAlign : 0;
    // With a zero rate taken as 1, a wave lasts frames * 1000 ms.
    wave->SamplesPerSec = format.SamplesPerSec ? format.SamplesPerSec : 1;
    wave->Device = this;
    ++buffers_made_;
    return std::make_unique<HeadlessBuffer>(std::move(wave));
}

std::uint32_t HeadlessAudio::Now() const {
    return platform_.Clock;
}

void HeadlessAudio::Started(const std::string& name) {
    effects_.push_back({name, Tick ? Tick() : 0});
}
