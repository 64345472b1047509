// The sound device on SDL2_mixer: each wave converted once into a chunk, each voice a channel,
// the sum limited on its way to the device.
#include "platform/sdl/devices/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <optional>

#include "platform/dx/MixLevel.h"
#include "platform/sdl/devices/AlsaQuiet.h"

namespace {

// The voice gain on the mixer's 128-step channel volume; it must land on a step exactly, or the
// player would hear another level than the one the mix is staged for.
constexpr int kVoiceVolume = int(kVoiceGain * MIX_MAX_VOLUME);
static_assert(kVoiceVolume == kVoiceGain * MIX_MAX_VOLUME);

std::optional<std::vector<float>> ConvertWave(const WaveFormatInfo& format,
                                              std::span<const std::uint8_t> samples, int frequency,
                                              int channels) {
    const SDL_AudioFormat source = format.BitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, Uint8(format.Channels), int(format.SamplesPerSec),
                          AUDIO_F32SYS, Uint8(channels), frequency) < 0)
        return std::nullopt;
    // SDL converts in place and needs room for len_mult times the input on the way.
    const std::size_t room = samples.size() * std::size_t(cvt.len_mult);
    std::vector<float> out((room + sizeof(float) - 1) / sizeof(float));
    if (!samples.empty()) std::memcpy(out.data(), samples.data(), samples.size());
    cvt.buf = reinterpret_cast<Uint8*>(out.data());
    cvt.len = int(samples.size());
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    out.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float));
    return out;
}

// The open mixer as its buffers and voices see it. They may outlive the device object; once it
// has closed they leave SDL alone.
struct Mixer {
    bool Open = true;
    int Allocated = 0;               // channels the mixer has
    int Used = 0;                    // channels handed out so far
    std::vector<int> Free;           // channels given back by dropped voices
    int Frequency = 0, Channels = 0; // the mixer's, its samples always float

    int TakeChannel() {
        if (!Free.empty()) {
            const int channel = Free.back();
            Free.pop_back();
            return channel;
        }
        if (Used == Allocated) {
            // Grows by doubling: there is no cap on voices, and no realloc on every new one.
            const int wanted = Allocated ? Allocated * 2 : 8;
            if (Mix_AllocateChannels(wanted) != wanted) return -1;
            Allocated = wanted;
        }
        return Used++;
    }
};

// A wave in the mixer's format. The chunk points into the samples; both go when the buffer and
// its last voice are gone, and every voice has halted its channel by then.
struct Chunk {
    Mix_Chunk Mix{};
    std::vector<float> Samples;
};
using ChunkPtr = std::shared_ptr<Chunk>;

class SdlVoice : public ISoundVoice {
public:
    SdlVoice(std::shared_ptr<Mixer> mixer, ChunkPtr chunk, int channel)
        : mixer_(std::move(mixer)), chunk_(std::move(chunk)), channel_(channel) {
        Mix_Volume(channel_, kVoiceVolume);
    }
    ~SdlVoice() override {
        if (!mixer_->Open) return;
        Mix_HaltChannel(channel_);
        mixer_->Free.push_back(channel_);
    }

    void Restart() override { Play(0); }
    void RestartLooped() override { Play(-1); }
    bool Playing() const override { return mixer_->Open && Mix_Playing(channel_) != 0; }

private:
    void Play(int loops) {
        if (!mixer_->Open) return;
        // The sample rate is already the device's and panning stays centred: nothing to set.
        Mix_HaltChannel(channel_);
        Mix_PlayChannel(channel_, &chunk_->Mix, loops);
    }

    std::shared_ptr<Mixer> mixer_;
    ChunkPtr chunk_;
    int channel_;
};

class SdlBuffer : public ISoundBuffer {
public:
    SdlBuffer(std::shared_ptr<Mixer> mixer, ChunkPtr chunk)
        : mixer_(std::move(mixer)), chunk_(std::move(chunk)) {}

    std::unique_ptr<ISoundVoice> Duplicate() override {
        if (!mixer_->Open) return nullptr;
        const int channel = mixer_->TakeChannel();
        if (channel < 0) return nullptr;
        return std::make_unique<SdlVoice>(mixer_, chunk_, channel);
    }

private:
    std::shared_ptr<Mixer> mixer_;
    ChunkPtr chunk_;
};

class SdlAudio : public IAudioDevice {
public:
    SdlAudio(std::shared_ptr<Mixer> mixer, std::unique_ptr<PeakLimiter> limiter)
        : mixer_(std::move(mixer)), limiter_(std::move(limiter)) {}
    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_->Open = false;
    }

    std::unique_ptr<ISoundBuffer> CreateBuffer(const std::string&, const WaveFormatInfo& format,
                                               std::span<const std::uint8_t> samples) override;

private:
    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<PeakLimiter> limiter_; // run by the mixer after each buffer is summed
};

std::unique_ptr<ISoundBuffer> SdlAudio::CreateBuffer(const std::string&,
                                                     const WaveFormatInfo& format,
                                                     std::span<const std::uint8_t> samples) {
    std::optional<std::vector<float>> converted =
        ConvertWave(format, samples, mixer_->Frequency, mixer_->Channels);
    if (!converted) return nullptr;
    auto chunk = std::make_shared<Chunk>();
    chunk->Samples = std::move(*converted);
    chunk->Mix.allocated = 0; // the samples belong to the chunk, not to the mixer
    chunk->Mix.abuf = reinterpret_cast<Uint8*>(chunk->Samples.data());
    chunk->Mix.alen = Uint32(chunk->Samples.size() * sizeof(float));
    chunk->Mix.volume = MIX_MAX_VOLUME;
    return std::make_unique<SdlBuffer>(mixer_, std::move(chunk));
}

// The mixer's post-mix hook, on the audio thread: the summed buffer goes through the limiter.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    auto& l = *static_cast<PeakLimiter*>(limiter);
    l.Process(reinterpret_cast<float*>(stream),
              std::size_t(bytes) / (sizeof(float) * std::size_t(l.Channels())));
}

} // namespace

std::vector<float> ConvertForMixer(const WaveFormatInfo& format,
                                   std::span<const std::uint8_t> samples, int frequency,
                                   int channels) {
    return ConvertWave(format, samples, frequency, channels).value_or(std::vector<float>{});
}

std::unique_ptr<IAudioDevice> OpenSdlAudio() {
    // Any failure is "no device": the game then runs silently, and says nothing about it.
    QuietAlsaMissingCard();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // The mixer sums in float, so a pile-up of voices goes past full scale without clipping or
    // wrapping, and the limiter brings it back under its ceiling before the device sees it. SDL
    // converts to whatever the device itself takes.
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_F32SYS, kMixerChannels, kMixerChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    Uint16 format = 0;
    if (Mix_QuerySpec(&mixer->Frequency, &format, &mixer->Channels) == 0 ||
        format != AUDIO_F32SYS) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->Allocated = Mix_AllocateChannels(-1);
    auto limiter = std::make_unique<PeakLimiter>(mixer->Frequency, mixer->Channels);
    Mix_SetPostMix(LimitMix, limiter.get());
    return std::make_unique<SdlAudio>(std::move(mixer), std::move(limiter));
}
