// What the explosion carries, measured on the embedded wave: its weight sits in the band that
// laptop and phone speakers play, and its sub-bass thump is still there beneath.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

#include "assets/Resources.h"
#include "platform/formats/WaveFormat.h"

namespace {

// The share of the signal's energy in the DFT bins from `low` to `high` Hz, each bin's power by
// the Goertzel recurrence (a sum over the samples, no transform of the whole signal).
double BandShare(const std::vector<double>& x, double rate, double low, double high) {
    const double n = double(x.size());
    double total = 0, band = 0;
    for (const double s : x)
        total += s * s;
    for (int k = int(std::ceil(low * n / rate)); k <= int(high * n / rate); ++k) {
        const double c = 2 * std::cos(2 * std::numbers::pi * k / n);
        double s1 = 0, s2 = 0;
        for (const double s : x) {
            const double s0 = s + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // |X_k|^2, doubled for the mirrored bin, over n: Parseval's share of sum x^2.
        band += 2 * (s1 * s1 + s2 * s2 - c * s1 * s2) / n;
    }
    return band / total;
}

TEST(ExplosionSound, ItsEnergySitsWhereSmallSpeakersPlayWithTheThumpBeneath) {
    const WaveData wave = ReadWave(FindResource("DXWaveList1.Eksplozja"));
    ASSERT_EQ(wave.BitsPerSample, 16);
    std::vector<double> x;
    for (std::size_t i = 0; i + 1 < wave.Samples.size(); i += 2)
        x.push_back(double(std::int16_t(wave.Samples[i] | wave.Samples[i + 1] << 8)) / 32768);
    const double thump = BandShare(x, wave.SamplesPerSec, 43, 86);
    const double body = BandShare(x, wave.SamplesPerSec, 150, 800);
    std::printf("[ bands ] Eksplozja: %.1f%% of its energy in 43-86 Hz, %.1f%% in 150-800 Hz\n",
                100 * thump, 100 * body);
    EXPECT_GT(body, 0.5);
    EXPECT_GT(thump, 0.05);
    EXPECT_LT(thump, 0.3);
}

} // namespace
