// The mixer device for real, on SDL's file-writing driver: an effect's samples reach the output at
// the level the mix is staged for, a pile-up of voices comes out limited, and a machine without a
// usable driver gets no device and no error.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "assets/Resources.h"
#include "platform/formats/WaveFormat.h"
#include "platform/sdl/devices/SdlAudio.h"
#include "platform/toolkit/Audio.h"

namespace {

// SDL's file-writing driver, run faster than real time: what the mixer hands the device, as
// float samples, lands in a file.
class DiskDevice : public ::testing::Test {
protected:
    void SetUp() override {
        std::remove(file_.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        device_ = OpenSdlAudio();
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        device_.reset();
        unsetenv("SDL_AUDIODRIVER");
        std::remove(file_.c_str());
    }

    std::unique_ptr<ISoundBuffer> Buffer(const char* name) {
        const WaveData w = ReadWave(FindResource(std::string("DXWaveList1.") + name));
        return device_->CreateBuffer(name, {w.Channels, w.SamplesPerSec, w.BitsPerSample},
                                     w.Samples);
    }
    static void WaitUntilQuiet(const std::vector<std::unique_ptr<ISoundVoice>>& voices) {
        for (int i = 0; i < 500; ++i) {
            if (std::none_of(voices.begin(), voices.end(), [](auto& v) { return v->Playing(); }))
                return;
            SDL_Delay(10);
        }
        ADD_FAILURE() << "the voices never finished";
    }
    // Closes the device and reads what it wrote.
    std::vector<float> Output() {
        device_.reset();
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes.size() % sizeof(float), 0u);
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    static double PeakDb(const std::vector<float>& samples) {
        float peak = 0;
        for (const float s : samples)
            peak = std::max(peak, std::abs(s));
        return 20 * std::log10(std::max(peak, 1e-9f));
    }

    std::string file_ =
        ::testing::TempDir() + "vantorel_audio_" + std::to_string(getpid()) + ".raw";
    std::unique_ptr<IAudioDevice> device_;
};

TEST_F(DiskDevice, AnEffectsSamplesReachTheOutputAtTheirStagedLevel) {
    // The knock: the loudest of the short effects, so the level is told apart from the silence.
    auto buffer = Buffer("Stuk");
    ASSERT_NE(buffer, nullptr);
    std::vector<std::unique_ptr<ISoundVoice>> voices;
    voices.push_back(buffer->Duplicate());
    ASSERT_NE(voices[0], nullptr);
    voices[0]->Restart();
    EXPECT_TRUE(voices[0]->Playing());
    WaitUntilQuiet(voices);
    EXPECT_FALSE(voices[0]->Playing());
    const std::vector<float> out = Output();
    // About 10 ms of knock among the silence written around it: some 100 of its 287 samples
    // sound, at a quarter of the rate, two channels. The device writes silence as fast as it can
    // until the voice starts, so the knock is counted, not its share of the file.
    EXPECT_GT(std::count_if(out.begin(), out.end(), [](float s) { return s != 0; }), 100 * 4);
    EXPECT_GE(PeakDb(out), -8.0);
    EXPECT_LE(PeakDb(out), -4.0);
}

TEST_F(DiskDevice, FortyExplosionsAtOnceReachTheOutputLimitedUnderTheCeiling) {
    auto buffer = Buffer("Eksplozja");
    ASSERT_NE(buffer, nullptr);
    std::vector<std::unique_ptr<ISoundVoice>> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(buffer->Duplicate());
        ASSERT_NE(voices.back(), nullptr);
        voices.back()->Restart();
    }
    WaitUntilQuiet(voices);
    const std::vector<float> out = Output();
    // Forty voices at -6 dBFS each sum far past full scale; the limiter holds them at -1 dBFS.
    EXPECT_LE(PeakDb(out), -1.0);
    EXPECT_GT(PeakDb(out), -2.0);
}

TEST(SdlAudio, NoUsableDriverMeansNoDeviceAndNothingLeftOpen) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(OpenSdlAudio(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
