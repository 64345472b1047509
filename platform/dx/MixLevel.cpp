#include "platform/dx/MixLevel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

PeakLimiter::PeakLimiter(int sampleRate, int channels, const Settings& settings)
    : channels_(channels) {
    if (sampleRate <= 0 || channels <= 0)
        throw std::invalid_argument("PeakLimiter needs a sample rate and channels");
    window_ = std::size_t(std::max(0L, std::lround(settings.LookaheadSeconds * sampleRate))) + 1;
    // A hair under the ceiling, so that rounding in the ramp and the multiply cannot lift a peak
    // over it.
    ceiling_ = float(std::pow(10.0, settings.CeilingDb / 20.0) * (1 - 1e-6));
    releaseKeep_ = settings.ReleaseSeconds > 0
                       ? float(std::exp(-1.0 / (settings.ReleaseSeconds * sampleRate)))
                       : 0.0f;
    delay_.assign(window_ * std::size_t(channels), 0.0f);
    minNeed_.assign(window_, 1.0f);
    minFrame_.assign(window_, 0);
    ramp_.assign(window_, 1.0f);
    rampSum_ = double(window_);
}

// The gain this frame needs to stay under the ceiling; the channels share one gain, so the
// stereo image does not move while the limiter works.
float PeakLimiter::NeedOf(const float* frame) const {
    float peak = 0;
    for (int c = 0; c < channels_; ++c)
        peak = std::max(peak, std::abs(frame[c]));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

// The smallest need among the last window_ frames, this one included. The queue keeps only needs
// that could still become that minimum, rising from front to back, so each frame costs a few
// steps however long the window is.
float PeakLimiter::HoldMinimum(float need) {
    if (minSize_ && minFrame_[minHead_] + window_ <= frame_) {
        minHead_ = (minHead_ + 1) % window_;
        --minSize_;
    }
    while (minSize_ && minNeed_[(minHead_ + minSize_ - 1) % window_] >= need)
        --minSize_;
    const std::size_t back = (minHead_ + minSize_) % window_;
    minNeed_[back] = need;
    minFrame_[back] = frame_;
    ++minSize_;
    return minNeed_[minHead_];
}

void PeakLimiter::Process(float* samples, std::size_t frames) {
    const std::size_t channels = std::size_t(channels_);
    for (std::size_t f = 0; f < frames; ++f, ++frame_) {
        float* x = samples + f * channels;
        const std::size_t slot = std::size_t(frame_ % window_);

        // Down at once to the held need, which every frame of the window shares; back up slowly.
        const float hold = HoldMinimum(NeedOf(x));
        envelope_ = hold < envelope_ ? hold : hold - (hold - envelope_) * releaseKeep_;

        // The mean over the window turns each drop of the envelope into a straight ramp that ends
        // on the frame whose peak asked for it, by which time that frame is leaving the delay.
        rampSum_ += double(envelope_) - double(ramp_[slot]);
        ramp_[slot] = envelope_;
        if (slot == window_ - 1) { // sum afresh once a window so rounding never builds up
            rampSum_ = 0;
            for (const float g : ramp_)
                rampSum_ += g;
        }
        gain_ = float(rampSum_ / double(window_));

        float* in = delay_.data() + slot * channels;
        std::copy(x, x + channels, in);
        const float* out = delay_.data() + ((slot + 1) % window_) * channels;
        for (std::size_t c = 0; c < channels; ++c)
            x[c] = out[c] * gain_;
    }
}
