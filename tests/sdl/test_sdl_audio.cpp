// The mixer device for real, on SDL's file-writing driver: an effect's samples reach the output,
// and a machine without a usable driver gets no device and no error.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/Resources.h"
#include "assets/WaveFormat.h"
#include "platform/Audio.h"

std::unique_ptr<IAudioDevice> OpenSdlAudio();

namespace {

TEST(SdlAudio, AnEffectsSamplesReachTheDevicesOutput) {
    const std::string file = ::testing::TempDir() + "vantorel_audio_" + std::to_string(getpid()) + ".raw";
    std::remove(file.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::size_t shotBytes = 0;
    {
        std::unique_ptr<IAudioDevice> device = OpenSdlAudio();
        ASSERT_NE(device, nullptr);
        const WaveData shot = ReadWave(FindResource("DXWaveList1.Shot"));
        shotBytes = shot.Samples.size();
        auto buffer = device->CreateBuffer(
            "Shot", {shot.Channels, shot.SamplesPerSec, shot.BitsPerSample}, shot.Samples);
        ASSERT_NE(buffer, nullptr);
        auto voice = buffer->Duplicate();
        ASSERT_NE(voice, nullptr);
        voice->Restart();
        EXPECT_TRUE(voice->Playing());
        for (int i = 0; i < 300 && voice->Playing(); ++i)
            SDL_Delay(10);
        EXPECT_FALSE(voice->Playing());
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 1000u);
    std::size_t loud = 0;
    for (char b : bytes)
        loud += b != 0;
    // About 0.15 s of hiss among the silence written around it. The device writes silence as
    // fast as it can until the voice starts, so the hiss is counted, not its share of the file.
    EXPECT_GT(loud, shotBytes / 4);
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, NoUsableDriverMeansNoDeviceAndNothingLeftOpen) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(OpenSdlAudio(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
