#include "tools/synth/Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// Fixed-seed generator of our own: the standard distributions differ between libraries, and the
// sounds must come out byte-identical on every build machine.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next() { // uniform in -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state_;
};

double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Exponential glide from v.From to v.To over `time` seconds, then held.
double GlideAt(const Value& v, double time, double t) {
    if (v.From == v.To || time <= 0) return v.To;
    const double x = std::min(t / time, 1.0);
    return v.From * std::pow(v.To / v.From, x);
}

// Two-pole state-variable filter in trapezoidal form: it stays well-behaved while its cutoff
// sweeps, which a plain biquad does not.
struct Svf {
    double Ic1 = 0, Ic2 = 0;
    double Step(double in, double cutoff, double q, int rate, const std::string& kind) {
        const double fc = std::min(cutoff, 0.45 * rate);
        const double g = std::tan(std::numbers::pi * fc / rate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v3 = in - Ic2;
        const double v1 = a1 * Ic1 + a2 * v3;
        const double v2 = Ic2 + a2 * Ic1 + a3 * v3;
        Ic1 = 2 * v1 - Ic1;
        Ic2 = 2 * v2 - Ic2;
        if (kind == "lowpass") return v2;
        if (kind == "highpass") return in - k * v1 - v2;
        return k * v1; // band-pass scaled to unity gain at the centre
    }
};

void Filter(std::vector<double>& buf, const Stage& s, int rate) {
    const Value cutoff = s.Glide("cutoff", 1000);
    const double glide = s.Number("glide", 0);
    const double q = s.Number("q", std::numbers::sqrt2 / 2);
    const int order = static_cast<int>(s.Number("order", 2));
    if (cutoff.From <= 0 || cutoff.To <= 0 || q <= 0 || order < 2 || order > 8 || order % 2)
        throw std::runtime_error(s.Where + ":" + std::to_string(s.Line) + ": bad filter");
    std::vector<Svf> sections(static_cast<std::size_t>(order / 2));
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double fc = GlideAt(cutoff, glide, static_cast<double>(i) / rate);
        for (Svf& f : sections)
            buf[i] = f.Step(buf[i], fc, q, rate, s.Kind);
    }
}

void AddSine(std::vector<double>& buf, const Stage& s, int rate) {
    const Value freq = s.Glide("freq", 440);
    const double glide = s.Number("glide", 0);
    const double gain = DbToGain(s.Number("gain", 0));
    double phase = 0; // starts at a zero crossing, so no step at the onset
    for (std::size_t i = 0; i < buf.size(); ++i) {
        buf[i] += gain * std::sin(phase);
        phase += 2 * std::numbers::pi * GlideAt(freq, glide, static_cast<double>(i) / rate) / rate;
    }
}

void AddNoise(std::vector<double>& buf, const Stage& s, Noise& noise) {
    const double gain = DbToGain(s.Number("gain", 0));
    for (double& x : buf)
        x += gain * noise.Next();
}

// Attack (linear), hold, then a release that is either linear or exponential. The exponential
// falls to `floor` and is bent to land exactly on zero, so the tail never ends in a step.
void Envelope(std::vector<double>& buf, const Stage& s, int rate) {
    const double attack = s.Number("attack", 0.005), hold = s.Number("hold", 0);
    const double release = s.Number("release", 0.05);
    const bool exponential = s.Word("curve", "exp") == "exp";
    const double a = -std::log(DbToGain(s.Number("floor", -60)));
    for (std::size_t i = 0; i < buf.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double g = 0;
        if (t < attack) {
            g = t / attack;
        } else if (t < attack + hold) {
            g = 1;
        } else if (t < attack + hold + release) {
            const double x = (t - attack - hold) / release;
            g = exponential ? (std::exp(-a * x) - std::exp(-a)) / (1 - std::exp(-a)) : 1 - x;
        }
        buf[i] *= g;
    }
}

std::vector<double> RenderVoice(const Voice& voice, const Recipe& r, Noise& noise) {
    std::vector<double> buf(static_cast<std::size_t>(r.Samples), 0.0);
    for (const Stage& s : voice.Stages) {
        if (s.Kind == "noise")
            AddNoise(buf, s, noise);
        else if (s.Kind == "sine")
            AddSine(buf, s, r.Rate);
        else if (s.Kind == "envelope")
            Envelope(buf, s, r.Rate);
        else
            Filter(buf, s, r.Rate);
    }
    return buf;
}

// Raised-cosine fades over the first and last `fade` seconds of the whole sound.
void FadeEnds(std::vector<double>& mix, double fade, int rate) {
    const std::size_t n = std::min(mix.size() / 2, static_cast<std::size_t>(fade * rate));
    for (std::size_t i = 0; i < n; ++i) {
        const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / n);
        mix[i] *= g;
        mix[mix.size() - 1 - i] *= g;
    }
}

double Peak(const std::vector<double>& mix) {
    double peak = 0;
    for (const double x : mix)
        peak = std::max(peak, std::abs(x));
    return peak;
}

// Soft saturation: the mix at full scale is pushed `driveDb` into a tanh curve. Rare noise peaks
// are rounded off while the body keeps its level, so the sound is louder for the same peak.
void Drive(std::vector<double>& mix, double driveDb) {
    const double peak = Peak(mix);
    if (driveDb <= 0 || peak <= 0) return;
    const double gain = DbToGain(driveDb) / peak;
    for (double& x : mix)
        x = std::tanh(gain * x);
}

} // namespace

std::vector<double> Render(const Recipe& recipe) {
    Noise noise(recipe.Seed);
    std::vector<double> mix(static_cast<std::size_t>(recipe.Samples), 0.0);
    for (const Voice& v : recipe.Voices) {
        const std::vector<double> buf = RenderVoice(v, recipe, noise);
        const double gain = DbToGain(v.GainDb);
        for (std::size_t i = 0; i < mix.size(); ++i)
            mix[i] += gain * buf[i];
    }
    Drive(mix, recipe.DriveDb);
    FadeEnds(mix, recipe.Fade, recipe.Rate);
    const double peak = Peak(mix);
    if (peak > 0) {
        const double scale = DbToGain(recipe.PeakDb) / peak;
        for (double& x : mix)
            x *= scale;
    }
    return mix;
}

std::vector<std::uint8_t> EncodePcm(const std::vector<double>& signal, int bits) {
    std::vector<std::uint8_t> out;
    out.reserve(signal.size() * static_cast<std::size_t>(bits / 8));
    for (const double x : signal) {
        const double c = std::clamp(x, -1.0, 1.0);
        if (bits == 8) {
            out.push_back(static_cast<std::uint8_t>(128 + std::lround(c * 127)));
        } else {
            const auto v =
                static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767)));
            out.push_back(static_cast<std::uint8_t>(v & 0xff));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return out;
}
