// What the mix's peak limiter costs the audio thread: one mixing buffer (512 stereo frames at
// 44.1 kHz, 11.6 ms of sound) through it, while it holds a loud passage down and while the signal
// passes untouched. "per_s_of_sound" is the processor time the limiter takes for each second of
// sound: 1 ms there is 0.1 % of a buffer's duration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/dx/MixLevel.h"

namespace {

constexpr int kRate = 44100, kChannels = 2, kFrames = 512;

// A second of noise at the given peak, fixed seed, so every run limits the same signal.
std::vector<float> NoiseSecond(float peak) {
    std::vector<float> out(std::size_t(kRate * kChannels));
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (float& s : out) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        s = peak * float(double(state >> 11) / 4503599627370496.0 - 1.0);
    }
    return out;
}

void LimitBuffers(benchmark::State& state, float peak) {
    const std::vector<float> source = NoiseSecond(peak);
    std::vector<float> buffer(std::size_t(kFrames * kChannels));
    PeakLimiter limiter(kRate, kChannels);
    std::size_t at = 0;
    for (auto _ : state) {
        // The copy stands in for the mixer filling the buffer; it is a small part of the time.
        std::copy_n(source.begin() + std::ptrdiff_t(at), buffer.size(), buffer.begin());
        limiter.Process(buffer.data(), kFrames);
        benchmark::DoNotOptimize(buffer.data());
        at = (at + buffer.size()) % (source.size() - buffer.size());
    }
    const double bufferSeconds = double(kFrames) / kRate;
    state.counters["per_s_of_sound"] = benchmark::Counter(
        bufferSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["gain"] = limiter.Gain();
}

// Noise at +10 dBFS: the gain is held down all the time.
void BM_LimiterLoudBuffer(benchmark::State& state) {
    LimitBuffers(state, 3.2f);
}
BENCHMARK(BM_LimiterLoudBuffer);

// Noise at -6 dBFS, a lone effect's level: the gain stays 1.
void BM_LimiterQuietBuffer(benchmark::State& state) {
    LimitBuffers(state, 0.5f);
}
BENCHMARK(BM_LimiterQuietBuffer);

} // namespace
