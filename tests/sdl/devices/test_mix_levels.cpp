// The game's mix rendered offline, with no device: the embedded waves converted as the device
// converts them, summed at the voice gain in mixing buffers as the mixer sums them (a voice starts
// at the next buffer after its tick), and run through the limiter the device runs. One effect
// alone passes untouched; the raider's explosion, a new voice on every tick, never goes over
// -1 dBFS, never clips and gets no click from the limiter. The balance is judged as the ear
// hears it, A-weighted: the explosion is the loudest effect and hits at once, the hiss that ends
// every shell's flight sits well under it, and the knock is about as loud as the hiss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "assets/Resources.h"
#include "platform/dx/MixLevel.h"
#include "platform/formats/WaveFormat.h"
#include "platform/sdl/devices/SdlAudio.h"

namespace {

struct Start {
    double Ms;
    const char* Wave;
};

struct Levels {
    double PeakDb, InputPeakDb, ReductionDb;
    double RmsDb;          // over the whole event, from its first sample to its last
    double EventDbA;       // A-weighted level of the loudest 100 ms: the ear sums a short sound
                           // over about a tenth of a second, so this is how loud the event sounds
    double FirstDbA;       // A-weighted level of the first 400 ms (the explosion's loud part)
    double LoudestAtMs;    // where the loudest 10 ms window ends, from the first sound
    long Clipped;          // output samples at or beyond full scale
    float AddedStep;       // how much a step of the output exceeds the input's step there
    float Untouched;       // the largest difference between the output and the delayed input
    float Step, InputStep; // the largest step from one sample to the next, out and in
};

double Db(double x) {
    return 20 * std::log10(std::max(x, 1e-12));
}

// One section of the A-weighting filter: the analogue (n2 s^2 + n1 s + n0) / (s^2 + d1 s + d0)
// through the bilinear transform.
struct Biquad {
    double B0, B1, B2, A1, A2, Z1 = 0, Z2 = 0;
    Biquad(double n2, double n1, double n0, double d1, double d0, double rate) {
        const double k = 2 * rate, k2 = k * k, a0 = k2 + d1 * k + d0;
        B0 = (n2 * k2 + n1 * k + n0) / a0;
        B1 = (2 * n0 - 2 * n2 * k2) / a0;
        B2 = (n2 * k2 - n1 * k + n0) / a0;
        A1 = (2 * d0 - 2 * k2) / a0;
        A2 = (k2 - d1 * k + d0) / a0;
    }
    double Step(double x) {
        const double y = B0 * x + Z1;
        Z1 = B1 * x - A1 * y + Z2;
        Z2 = B2 * x - A2 * y;
        return y;
    }
    double GainAt(double hz, double rate) const {
        const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hz / rate);
        return std::abs((B0 + B1 * z + B2 * z * z) / (1.0 + A1 * z + A2 * z * z));
    }
};

// The standard A curve (poles at 20.6, 107.7, 737.9 and 12194 Hz), 0 dB at 1 kHz.
std::vector<double> AWeighted(const std::vector<double>& x, double rate) {
    const double w1 = 2 * std::numbers::pi * 20.598997, w2 = 2 * std::numbers::pi * 107.65265;
    const double w3 = 2 * std::numbers::pi * 737.86223, w4 = 2 * std::numbers::pi * 12194.217;
    Biquad low(1, 0, 0, 2 * w1, w1 * w1, rate), mid(1, 0, 0, w2 + w3, w2 * w3, rate);
    Biquad high(0, 0, w4 * w4, 2 * w4, w4 * w4, rate);
    const double norm =
        1 / (low.GainAt(1000, rate) * mid.GainAt(1000, rate) * high.GainAt(1000, rate));
    std::vector<double> y(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        y[i] = norm * high.Step(mid.Step(low.Step(x[i])));
    return y;
}

// The largest mean square over any `window` consecutive samples, and where that window ends.
std::pair<double, std::size_t> LoudestWindow(const std::vector<double>& x, std::size_t window) {
    double sum = 0, best = 0;
    std::size_t end = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += x[i] * x[i];
        if (i >= window) sum -= x[i - window] * x[i - window];
        if (sum > best) best = sum, end = i;
    }
    return {best / double(window), end};
}

double MeanSquare(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
        sum += x[i] * x[i];
    return to > from ? sum / double(to - from) : 0;
}

// The ear's measures of the output: its left channel (the effects are mono) from the first
// sample that is not silence.
void MeasureLoudness(const std::vector<float>& out, Levels& l) {
    std::vector<double> mono;
    for (std::size_t i = 0; i < out.size(); i += kMixerChannels)
        mono.push_back(out[i]);
    const auto first = std::find_if(mono.begin(), mono.end(), [](double x) { return x != 0; });
    const auto last = std::find_if(mono.rbegin(), mono.rend(), [](double x) { return x != 0; });
    mono.erase(last.base(), mono.end());
    mono.erase(mono.begin(), first);
    const std::vector<double> a = AWeighted(mono, kMixerFrequency);
    const std::size_t ms = kMixerFrequency / 1000;
    l.RmsDb = 10 * std::log10(std::max(MeanSquare(mono, 0, mono.size()), 1e-24));
    l.EventDbA = 10 * std::log10(std::max(LoudestWindow(a, 100 * ms).first, 1e-24));
    l.FirstDbA = 10 * std::log10(std::max(MeanSquare(a, 0, 400 * ms), 1e-24));
    l.LoudestAtMs = double(LoudestWindow(mono, 10 * ms).second) / double(ms);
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
        MeasureLoudness(out, l);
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

void ReportEar(const char* what, const Levels& l) {
    std::printf("[ levels ] %s: peak %.2f dBFS, RMS %.2f dBFS, A-weighted %.2f dB (loudest "
                "100 ms), %.2f dB (first 400 ms); loudest 10 ms ends %.1f ms in\n",
                what, l.PeakDb, l.RmsDb, l.EventDbA, l.FirstDbA, l.LoudestAtMs);
}

TEST(MixLevels, OneEffectAlonePassesTheLimiterUntouched) {
    // The explosion and the knock use the headroom a lone voice has; the hiss is made softer.
    OfflineMix mix;
    for (const auto& [wave, loudest] :
         {std::pair{"Shot", -10.0}, {"Eksplozja", -4.0}, {"Stuk", -4.0}}) {
        SCOPED_TRACE(wave);
        const Levels l = mix.Render({{0, wave}}, 1.2);
        Report(wave, l);
        ReportEar(wave, l);
        EXPECT_GE(l.PeakDb, -20.0);
        EXPECT_LE(l.PeakDb, loudest);
        EXPECT_EQ(l.Untouched, 0.0f);
    }
}

TEST(MixLevels, TheExplosionIsLoudestToTheEarTheHissWellUnderItAndTheKnockBesideTheHiss) {
    OfflineMix mix;
    const Levels boom = mix.Render({{0, "Eksplozja"}}, 1.2);
    const Levels hiss = mix.Render({{0, "Shot"}}, 0.4);
    const Levels knock = mix.Render({{0, "Stuk"}}, 0.2);
    ReportEar("Eksplozja", boom);
    ReportEar("Shot", hiss);
    ReportEar("Stuk", knock);
    EXPECT_GT(boom.EventDbA, hiss.EventDbA);
    EXPECT_GT(boom.EventDbA, knock.EventDbA);
    // Heard many times a minute, the hiss stays at least 6 dB under the explosion's loud part.
    EXPECT_LE(hiss.EventDbA, boom.FirstDbA - 6.0);
    // The knock, short as it is, is heard about as loud as the hiss.
    EXPECT_NEAR(knock.EventDbA, hiss.EventDbA, 3.0);
    // The blast hits at once: its loudest moment is its onset, not a swell after it.
    EXPECT_LE(boom.LoudestAtMs, 20.0);
    // Loud for about 0.4 s and silent by about 1 s: the loud part carries the event's level.
    EXPECT_GE(boom.FirstDbA, boom.EventDbA - 4.0);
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
