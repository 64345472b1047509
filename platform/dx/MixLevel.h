// The levels of the sound mix: the gain every voice plays at, and the look-ahead peak limiter on
// the summed output that keeps any pile-up of voices under its ceiling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Every wave is made with its peak at -1.5 dBFS; at this gain (-4.5 dB) one effect alone peaks
// near -6 dBFS, loud enough to be heard at a normal volume setting, and the limiter only works
// when many voices sound at once. 76/128 exactly, so a mixer with 128 volume steps plays it
// unrounded and an offline mix at this gain is the one the player hears.
inline constexpr float kVoiceGain = 76.0f / 128.0f;

// A stereo-linked peak limiter with look-ahead. The output is the input delayed by Latency()
// frames, multiplied by a gain that is 1 while the signal stays under the ceiling. Before a peak
// that would cross the ceiling the gain ramps down in a straight line over the look-ahead, so it
// reaches the peak's need exactly when the peak does: nothing crosses the ceiling and no step is
// added to the signal. Afterwards it returns to 1 exponentially.
//
// All memory is taken by the constructor; Process allocates nothing and takes no lock, so it may
// run on the audio thread.
class PeakLimiter {
public:
    struct Settings {
        double CeilingDb = -1.0;
        double LookaheadSeconds = 0.002; // also the latency
        double ReleaseSeconds = 0.08;    // time constant of the return to unity gain
    };

    PeakLimiter(int sampleRate, int channels, const Settings& settings);
    PeakLimiter(int sampleRate, int channels) : PeakLimiter(sampleRate, channels, Settings{}) {}

    // Limits `frames` frames of interleaved samples in place.
    void Process(float* samples, std::size_t frames);

    std::size_t Latency() const { return window_ - 1; }
    int Channels() const { return channels_; }
    float Ceiling() const { return ceiling_; }
    // The gain applied to the frame that came out last.
    float Gain() const { return gain_; }

private:
    float NeedOf(const float* frame) const;
    float HoldMinimum(float need);

    int channels_;
    std::size_t window_; // look-ahead frames + 1: the span of the hold and of the ramp
    float ceiling_;
    float releaseKeep_; // per frame, how much of the distance to the held gain is still to go
    std::uint64_t frame_ = 0;

    std::vector<float> delay_; // window_ frames of input, interleaved
    // The smallest need of the last window_ frames: a queue of rising needs with their frames.
    std::vector<float> minNeed_;
    std::vector<std::uint64_t> minFrame_;
    std::size_t minHead_ = 0, minSize_ = 0;
    float envelope_ = 1;
    // The ramp: the running mean of the envelope's last window_ values.
    std::vector<float> ramp_;
    double rampSum_;
    float gain_ = 1;
};
