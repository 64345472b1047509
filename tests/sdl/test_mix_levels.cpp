// The game's mix rendered offline, with no device: the embedded waves converted as the device
// converts them, summed at the voice gain in mixing buffers as the mixer sums them (a voice starts
// at the next buffer after its tick), and run through the limiter the device runs. One effect
// alone is heard near -6 dBFS and untouched; the raider's explosion, a new voice on every tick,
// never goes over -1 dBFS, never clips and gets no click from the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "assets/Resources.h"
#include "platform/dx/MixLevel.h"
#include "platform/formats/WaveFormat.h"
#include "platform/sdl/SdlAudio.h"

namespace {

struct Start {
    double Ms;
    const char* Wave;
};

struct Levels {
    double PeakDb, InputPeakDb, ReductionDb;
    long Clipped;          // output samples at or beyond full scale
    float AddedStep;       // how much a step of the output exceeds the input's step there
    float Untouched;       // the largest difference between the output and the delayed input
    float Step, InputStep; // the largest step from one sample to the next, out and in
};

double Db(double x) {
    return 20 * std::log10(std::max(x, 1e-12));
}

class OfflineMix {
public:
    OfflineMix() {
        for (const char* name : {"Eksplozja", "Shot", "Stuk"}) {
            const WaveData w = ReadWave(FindResource(std::string("DXWaveList1.") + name));
            waves_[name] = ConvertForMixer({w.Channels, w.SamplesPerSec, w.BitsPerSample},
                                           w.Samples, kMixerFrequency, kMixerChannels);
        }
    }

    Levels Render(const std::vector<Start>& starts, double seconds) {
        const std::size_t ch = kMixerChannels, chunk = kMixerChunkFrames;
        const std::size_t buffers = std::size_t(std::ceil(seconds * kMixerFrequency / chunk));
        std::vector<float> in(buffers * chunk * ch, 0.0f), out;
        for (const Start& s : starts) {
            const std::vector<float>& wave = waves_.at(s.Wave);
            const double at = s.Ms / 1000 * kMixerFrequency;
            const std::size_t first = std::size_t(std::ceil(at / double(chunk))) * chunk * ch;
            for (std::size_t i = 0; i < wave.size() && first + i < in.size(); ++i)
                in[first + i] += kVoiceGain * wave[i];
        }
        out = in;
        PeakLimiter limiter(kMixerFrequency, kMixerChannels);
        for (std::size_t b = 0; b < buffers; ++b)
            limiter.Process(out.data() + b * chunk * ch, chunk);

        Levels l{};
        const std::size_t shift = limiter.Latency() * ch;
        float peak = 0, inPeak = 0, reduction = 1;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float x = i >= shift ? in[i - shift] : 0.0f;
            const float xBefore = i >= shift + ch ? in[i - shift - ch] : 0.0f;
            peak = std::max(peak, std::abs(out[i]));
            inPeak = std::max(inPeak, std::abs(in[i]));
            l.Clipped += std::abs(out[i]) >= 1.0f;
            if (std::abs(x) > 0.01f) reduction = std::min(reduction, std::abs(out[i] / x));
            l.Untouched = std::max(l.Untouched, std::abs(out[i] - x));
            if (i < ch) continue;
            const float step = std::abs(out[i] - out[i - ch]), inStep = std::abs(x - xBefore);
            l.AddedStep = std::max(l.AddedStep, step - inStep);
            l.Step = std::max(l.Step, step);
            l.InputStep = std::max(l.InputStep, inStep);
        }
        l.PeakDb = Db(peak);
        l.InputPeakDb = Db(inPeak);
        l.ReductionDb = reduction < 1 ? -Db(reduction) : 0.0;
        return l;
    }

private:
    std::map<std::string, std::vector<float>> waves_;
};

void Report(const char* what, const Levels& l) {
    std::printf("[ levels ] %s: peak %.2f dBFS (mix before the limiter %.2f dBFS), gain "
                "reduction up to %.2f dB, %ld clipped; largest step %.4f (before the limiter "
                "%.4f), added step %.4f\n",
                what, l.PeakDb, l.InputPeakDb, l.ReductionDb, l.Clipped, l.Step, l.InputStep,
                l.AddedStep);
}

TEST(MixLevels, OneEffectAlonePeaksNearMinusSixAndPassesTheLimiterUntouched) {
    OfflineMix mix;
    for (const char* wave : {"Shot", "Eksplozja", "Stuk"}) {
        SCOPED_TRACE(wave);
        const Levels l = mix.Render({{0, wave}}, 1.2);
        Report(wave, l);
        EXPECT_GE(l.PeakDb, -8.0);
        EXPECT_LE(l.PeakDb, -4.0);
        EXPECT_EQ(l.Untouched, 0.0f);
    }
}

TEST(MixLevels, TheRaidersExplosionNeverGoesOverTheCeilingNorClicks) {
    // A new "Eksplozja" on each of the 126 ticks of the raider's explosion, the gun's "Shot" at
    // the end of each 300 ms flight; rendered on until the last voice has died away.
    std::vector<Start> starts;
    for (int tick = 0; tick < 126; ++tick)
        starts.push_back({tick * 10.0, "Eksplozja"});
    for (int ms = 0; ms <= 1260; ms += 300)
        starts.push_back({double(ms), "Shot"});
    const Levels l = OfflineMix().Render(starts, 2.6);
    Report("raider's explosion and shots", l);
    EXPECT_GT(l.InputPeakDb, 0.0); // the moment really is one that would clip without the limiter
    EXPECT_LE(l.PeakDb, -1.0);
    EXPECT_EQ(l.Clipped, 0);
    EXPECT_LT(l.AddedStep, 0.05f);
}

} // namespace
