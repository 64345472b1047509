// The mix's peak limiter on made-up signals: what stays under the ceiling passes untouched, what
// would cross it is brought under without a step of its own, the gain comes back afterwards, and
// the audio thread's buffers may be of any size without changing a sample or allocating.
#include "platform/dx/MixLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "tests/support/CountingNew.h"

namespace {

constexpr int kRate = 44100;
const float kCeiling = float(std::pow(10.0, -1.0 / 20.0));

// A fixed-seed noise source in -1..1, so every run limits the same signal.
class Noise {
public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return float(double(state_ >> 11) / 4503599627370496.0 - 1.0);
    }

private:
    std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// `seconds` of interleaved frames from f(frame, channel).
std::vector<float> Make(int channels, double seconds, const std::function<float(int, int)>& f) {
    const int frames = int(seconds * kRate);
    std::vector<float> out(std::size_t(frames * channels));
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c)
            out[std::size_t(n * channels + c)] = f(n, c);
    return out;
}

std::vector<float> Limit(PeakLimiter& limiter, std::vector<float> signal, std::size_t buffer) {
    const std::size_t channels = std::size_t(limiter.Channels());
    for (std::size_t at = 0; at < signal.size(); at += buffer * channels)
        limiter.Process(signal.data() + at, std::min(buffer, (signal.size() - at) / channels));
    return signal;
}

struct Measured {
    float Peak = 0;
    // The largest amount by which a step from one sample to the next in the output is larger
    // than the step the input made there: what the limiter's own gain changes add, its clicks.
    float AddedStep = 0;
};

Measured Measure(const std::vector<float>& in, const std::vector<float>& out, int channels,
                 std::size_t latency) {
    Measured m;
    const std::size_t shift = latency * std::size_t(channels), ch = std::size_t(channels);
    for (std::size_t i = 0; i < out.size(); ++i) {
        m.Peak = std::max(m.Peak, std::abs(out[i]));
        if (i < ch) continue;
        const float before = i >= shift + ch ? in[i - shift - ch] : 0.0f;
        const float now = i >= shift ? in[i - shift] : 0.0f;
        m.AddedStep =
            std::max(m.AddedStep, std::abs(out[i] - out[i - ch]) - std::abs(now - before));
    }
    return m;
}

TEST(PeakLimiter, UnderTheCeilingTheSignalOnlyComesLater) {
    PeakLimiter limiter(kRate, 2);
    EXPECT_EQ(limiter.Latency(), 88u); // 2 ms
    Noise noise;
    const std::vector<float> in = Make(2, 0.5, [&](int, int) { return 0.88f * noise.Next(); });
    const std::vector<float> out = Limit(limiter, in, 512);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], i < 2 * 88 ? 0.0f : in[i - 2 * 88]) << "sample " << i;
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(PeakLimiter, NothingCrossesTheCeilingAndTheGainAddsNoStep) {
    struct Case {
        const char* What;
        int Channels;
        std::function<float(int, int)> Signal;
    };
    Noise noise;
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"a lone spike four times full scale", 1,
         [](int n, int) { return n == 3000 ? 4.0f : 0.0f; }},
        {"a 60 Hz sine at +12 dB that starts at once", 2,
         [&](int n, int) {
             return n < 2000 ? 0.0f : 4.0f * float(std::sin(2 * pi * 60 * n / kRate));
         }},
        {"20 ms bursts of noise at +9 dB every 200 ms over a quiet tone", 2,
         [&](int n, int) {
             return (n % 8820) >= 4410 && (n % 8820) < 5292
                        ? 2.8f * noise.Next()
                        : 0.5f * float(std::sin(2 * pi * 200 * n / kRate));
         }},
        {"a swell from silence to +10 dB and back", 2,
         [&](int n, int c) {
             const double swell = 3.2 * std::sin(pi * n / (0.6 * kRate));
             return float(swell * std::sin(2 * pi * (c ? 220 : 330) * n / kRate));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        PeakLimiter limiter(kRate, c.Channels);
        const std::vector<float> in = Make(c.Channels, 0.6, c.Signal);
        const std::vector<float> out = Limit(limiter, in, 512);
        const Measured m = Measure(in, out, c.Channels, limiter.Latency());
        EXPECT_LE(m.Peak, kCeiling);
        EXPECT_GT(m.Peak, kCeiling * 0.9f); // limited, not pushed down below what was needed
        EXPECT_LT(m.AddedStep, 0.05f);
    }
}

TEST(PeakLimiter, BothChannelsShareOneGainSoTheImageStays) {
    PeakLimiter limiter(kRate, 2);
    const std::vector<float> in = Make(2, 0.3, [](int n, int c) {
        return (c ? 3.0f : 0.25f) * float(std::sin(2 * std::numbers::pi * 150 * n / kRate));
    });
    const std::vector<float> out = Limit(limiter, in, 512);
    EXPECT_LE(Measure(in, out, 2, limiter.Latency()).Peak, kCeiling);
    for (std::size_t i = 2 * 1000; i < out.size(); i += 2) {
        if (std::abs(out[i + 1]) < 0.05f) continue; // near a zero crossing the ratio says little
        ASSERT_NEAR(out[i] / out[i + 1], 0.25f / 3.0f, 1e-5) << "frame " << i / 2;
    }
}

TEST(PeakLimiter, TheGainComesBackAfterTheLoudPassage) {
    PeakLimiter limiter(kRate, 1);
    Noise noise;
    // 100 ms at +10 dB, then a quiet tone for a second.
    const std::vector<float> in = Make(1, 1.1, [&](int n, int) {
        return n < kRate / 10 ? 3.2f * noise.Next()
                              : 0.5f * float(std::sin(2 * std::numbers::pi * 440 * n / kRate));
    });
    const std::vector<float> out = Limit(limiter, in, 512);
    const std::size_t lat = limiter.Latency();
    const std::size_t loudEnds = kRate / 10 + lat;
    EXPECT_LT(std::abs(out[loudEnds + 50] / in[loudEnds + 50 - lat]), 0.5f); // still held down
    // Half a second on, six release times, the tone is back at its own level.
    for (std::size_t i = loudEnds + kRate / 2; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i - lat], 0.005f) << "sample " << i;
    EXPECT_LT(Measure(in, out, 1, lat).AddedStep, 0.05f);
}

TEST(PeakLimiter, BufferSizesChangeNoSampleAndAllocateNothing) {
    Noise noise;
    const std::vector<float> in = Make(2, 0.4, [&](int n, int) {
        return (n / 3000) % 2 ? 3.0f * noise.Next() : 0.4f * noise.Next();
    });
    PeakLimiter whole(kRate, 2);
    const std::vector<float> expected = Limit(whole, in, in.size());

    PeakLimiter pieces(kRate, 2);
    std::vector<float> out = in;
    const std::size_t sizes[] = {1, 7, 512, 88, 89, 1024, 3, 256};
    const long allocations = g_allocations.load();
    for (std::size_t at = 0, i = 0; at < out.size(); ++i) {
        const std::size_t frames = std::min(sizes[i % std::size(sizes)], (out.size() - at) / 2);
        pieces.Process(out.data() + at, frames);
        at += frames * 2;
    }
    EXPECT_EQ(g_allocations.load(), allocations);
    EXPECT_EQ(out, expected);
}

} // namespace
