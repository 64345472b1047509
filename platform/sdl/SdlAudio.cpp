// The sound device on SDL2_mixer: each wave converted once into a chunk, each voice a channel.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/AlsaQuiet.h"

namespace {

// Six full-scale voices at this level still sum below full scale, so overlapping effects never
// clip however they line up.
constexpr int kVoiceVolume = MIX_MAX_VOLUME / 6;
// About 12 ms at 44.1 kHz: short enough that a shot is heard on the tick that fires it.
constexpr int kMixerChunkFrames = 512;

// The open mixer as its buffers and voices see it. They may outlive the device object; once it
// has closed they leave SDL alone.
struct Mixer {
    bool Open = true;
    int Allocated = 0;     // channels the mixer has
    int Used = 0;          // channels handed out so far
    std::vector<int> Free; // channels given back by dropped voices
    int Frequency = 0, Channels = 0;
    SDL_AudioFormat Format = 0;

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

using ChunkPtr = std::shared_ptr<Mix_Chunk>;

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
        Mix_PlayChannel(channel_, chunk_.get(), loops);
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
    explicit SdlAudio(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixer_->Open = false;
    }

    std::unique_ptr<ISoundBuffer> CreateBuffer(const std::string&, const WaveFormatInfo& format,
                                               std::span<const std::uint8_t> samples) override;

private:
    std::shared_ptr<Mixer> mixer_;
};

std::unique_ptr<ISoundBuffer> SdlAudio::CreateBuffer(const std::string&,
                                                     const WaveFormatInfo& format,
                                                     std::span<const std::uint8_t> samples) {
    const SDL_AudioFormat source = format.BitsPerSample == 16 ? AUDIO_S16LSB : AUDIO_U8;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source, Uint8(format.Channels), int(format.SamplesPerSec),
                          mixer_->Format, Uint8(mixer_->Channels), mixer_->Frequency) < 0)
        return nullptr;
    cvt.len = int(samples.size());
    auto* data = static_cast<Uint8*>(SDL_malloc(std::size_t(cvt.len) * std::size_t(cvt.len_mult)));
    if (!data) return nullptr;
    if (!samples.empty()) std::memcpy(data, samples.data(), samples.size());
    cvt.buf = data;
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SDL_free(data);
        return nullptr;
    }
    Mix_Chunk* raw = Mix_QuickLoad_RAW(data, Uint32(cvt.needed ? cvt.len_cvt : cvt.len));
    if (!raw) {
        SDL_free(data);
        return nullptr;
    }
    raw->allocated = 1; // the chunk owns the converted samples from here on
    // Freed when the buffer and its last voice are gone; freeing also halts any channel on it.
    ChunkPtr chunk(raw, [mixer = mixer_](Mix_Chunk* c) {
        if (mixer->Open) return Mix_FreeChunk(c);
        SDL_free(c->abuf);
        SDL_free(c);
    });
    return std::make_unique<SdlBuffer>(mixer_, std::move(chunk));
}

} // namespace

std::unique_ptr<IAudioDevice> OpenSdlAudio() {
    // Any failure is "no device": the game then runs silently, and says nothing about it.
    QuietAlsaMissingCard();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kMixerChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    Uint16 format = 0;
    if (Mix_QuerySpec(&mixer->Frequency, &format, &mixer->Channels) == 0) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->Format = format;
    mixer->Allocated = Mix_AllocateChannels(-1);
    return std::make_unique<SdlAudio>(std::move(mixer));
}
