// The sound recipe: a short text of named stages that the synthesiser renders into a wave.
//
// One stage a line, a name then key=value parameters; '#' starts a comment. Numbers may carry a
// unit (Hz, kHz, s, ms, dB) and a glide "from..to". Stages:
//   output  rate= bits=8|16 samples= peak=dB fade=time seed=   once, before any voice
//           drive=dB                                           soft saturation of the mix
//   voice   NAME gain=dB                                       starts a voice; the voices are mixed
//   noise   gain=dB                                            adds white noise to the voice
//   sine    freq=Hz[..Hz] glide=time gain=dB                   adds a sine, pitch gliding
//   lowpass|highpass|bandpass  cutoff=Hz[..Hz] glide=time q= order=2|4|6|8
//   envelope attack=time hold=time release=time curve=lin|exp floor=dB
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A parameter value: one number, or a glide between two (both in base units: Hz, s, dB).
struct Value {
    double From = 0, To = 0;
    std::string Word; // set instead of the numbers for words like "exp"
};

struct Stage {
    std::string Kind;
    std::map<std::string, Value> Params;
    int Line = 0;
    std::string Where; // the recipe file, for messages

    double Number(const std::string& key, double fallback) const;
    Value Glide(const std::string& key, double fallback) const;
    std::string Word(const std::string& key, const std::string& fallback) const;
};

struct Voice {
    std::string Name;
    double GainDb = 0;
    std::vector<Stage> Stages;
};

struct Recipe {
    int Rate = 11025;
    int Bits = 16;
    int Samples = 0;
    double PeakDb = -1.5;
    double Fade = 0.003;
    std::uint32_t Seed = 1;
    double DriveDb = 0; // 0: the mix is only scaled to its peak
    std::vector<Voice> Voices;
};

// Parses recipe text; throws std::runtime_error naming `where` and the line for any fault.
Recipe ParseRecipe(const std::string& text, const std::string& where);
