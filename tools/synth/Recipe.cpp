/*
 * Parses a line-oriented recipe text into a Recipe of voices, each holding a list of stages. Each
 * line, with '#' comments stripped, names a stage kind followed by key=value words checked against
 * that kind's allowed keys. Values become numbers with optional unit suffixes, "a..b" glides, or
 * words. The single output line must come before the voices and fills the recipe-wide settings; a
 * voice line starts a new voice, and every other stage joins the latest voice. Stage's Number,
 * Glide and Word accessors check a value's form when it is read, and every error names the source
 * and line.
 */
#include "tools/synth/Recipe.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

// The keys each stage takes; anything else is a typo we want to hear about.
const std::map<std::string, std::set<std::string>> kStageKeys = {
    {"output", {"rate", "bits", "samples", "peak", "fade", "seed", "drive"}},
    {"voice", {"gain"}},
    {"noise", {"gain"}},
    {"sine", {"freq", "glide", "gain"}},
    {"lowpass", {"cutoff", "glide", "q", "order"}},
    {"highpass", {"cutoff", "glide", "q", "order"}},
    {"bandpass", {"cutoff", "glide", "q", "order"}},
    {"envelope", {"attack", "hold", "release", "curve", "floor"}},
};

// Pairs a unit suffix with the factor it multiplies the number by.
struct Unit {
    const char* Suffix;
    double Scale;
};
// Longest suffixes first so "ms" is not read as "s".
const Unit kUnits[] = {{"kHz", 1000}, {"Hz", 1}, {"ms", 0.001}, {"dB", 1}, {"s", 1}};

[[noreturn]] void Fail(const std::string& where, int line, const std::string& why) {
    throw std::runtime_error(where + ":" + std::to_string(line) + ": " + why);
}

// strtod reads the leading number, and what follows must be empty or exactly one suffix from
// kUnits, compared as a whole string. Example: "20ms" gives 0.02, "2kHz" gives 2000 and "-6dB"
// gives -6, while "20msec" fails.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.c_str();
    char* rest = nullptr;
    out = std::strtod(begin, &rest);
    if (rest == begin) return false;
    const std::string unit = rest;
    if (unit.empty()) return true;
    for (const Unit& u : kUnits)
        if (unit == u.Suffix) {
            out *= u.Scale;
            return true;
        }
    return false;
}

// Reads "a..b" as a glide from a to b, each side parsed on its own: "1kHz..200" gives From 1000
// and To 200. A plain number sets From and To alike, and anything else is kept as a word.
Value ParseValue(const std::string& text) {
    Value v;
    const auto dots = text.find("..");
    if (dots != std::string::npos) {
        if (!ParseNumber(text.substr(0, dots), v.From) || !ParseNumber(text.substr(dots + 2), v.To))
            throw std::invalid_argument("bad glide '" + text + "'");
        return v;
    }
    if (ParseNumber(text, v.From)) {
        v.To = v.From;
        return v;
    }
    v.Word = text;
    return v;
}

// Checks each key=value word against the kind's allowed keys, and a repeated key overwrites the
// earlier value. A single bare word is allowed only on a voice line, where it is passed back
// through name as the voice's name.
Stage ParseStage(std::istringstream& words, const std::string& kind, int line,
                 const std::string& where, std::string& name) {
    const auto keys = kStageKeys.find(kind);
    if (keys == kStageKeys.end()) Fail(where, line, "unknown stage '" + kind + "'");
    Stage stage{kind, {}, line, where};
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) {
            if (kind != "voice" || !name.empty()) Fail(where, line, "expected key=value: " + word);
            name = word;
            continue;
        }
        const std::string key = word.substr(0, eq);
        if (!keys->second.count(key)) Fail(where, line, kind + " takes no '" + key + "'");
        // Turns ParseValue's invalid_argument into a runtime_error that carries the source and
        // line.
        try {
            stage.Params[key] = ParseValue(word.substr(eq + 1));
        } catch (const std::invalid_argument& e) {
            Fail(where, line, e.what());
        }
    }
    return stage;
}

// Each field keeps its Recipe default unless the output line sets it. samples may cover at most
// ten seconds: at rate 22050 that is 220500.
void ApplyOutput(const Stage& s, Recipe& r, const std::string& where) {
    r.Rate = static_cast<int>(s.Number("rate", r.Rate));
    r.Bits = static_cast<int>(s.Number("bits", r.Bits));
    r.Samples = static_cast<int>(s.Number("samples", r.Samples));
    r.PeakDb = s.Number("peak", r.PeakDb);
    r.Fade = s.Number("fade", r.Fade);
    r.Seed = static_cast<std::uint32_t>(s.Number("seed", r.Seed));
    r.DriveDb = s.Number("drive", r.DriveDb);
    if (r.Rate < 1000 || r.Rate > 192000) Fail(where, s.Line, "rate out of range");
    if (r.Bits != 8 && r.Bits != 16) Fail(where, s.Line, "bits must be 8 or 16");
    if (r.Samples <= 0 || r.Samples > 10 * r.Rate) Fail(where, s.Line, "samples out of range");
    if (r.PeakDb > 0) Fail(where, s.Line, "peak must be at or below 0 dB");
    if (r.DriveDb < 0 || r.DriveDb > 24) Fail(where, s.Line, "drive must be 0 to 24 dB");
}

} // namespace

// Accepts only a plain number or a glide whose two ends are equal.
double Stage::Number(const std::string& key, double fallback) const {
    const auto it = Params.find(key);
    if (it == Params.end()) return fallback;
    if (!it->second.Word.empty() || it->second.From != it->second.To)
        Fail(Where, Line, "'" + key + "' wants a single number");
    return it->second.From;
}

// An unset key yields a constant glide at the fallback; a set value is returned as parsed, whether
// a single number or a glide.
Value Stage::Glide(const std::string& key, double fallback) const {
    const auto it = Params.find(key);
    if (it == Params.end()) return {fallback, fallback, {}};
    if (!it->second.Word.empty()) Fail(Where, Line, "'" + key + "' wants a number");
    return it->second;
}

std::string Stage::Word(const std::string& key, const std::string& fallback) const {
    const auto it = Params.find(key);
    if (it == Params.end()) return fallback;
    if (it->second.Word.empty()) Fail(Where, Line, "'" + key + "' wants a word");
    return it->second.Word;
}

// Counts lines from 1, drops text after '#' before splitting into words, and skips empty lines.
// Stages other than output and voice attach to the most recent voice, so line order decides which
// voice they belong to.
Recipe ParseRecipe(const std::string& text, const std::string& where) {
    Recipe recipe;
    bool haveOutput = false;
    std::istringstream lines(text);
    std::string raw;
    for (int line = 1; std::getline(lines, raw); ++line) {
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::string kind, name;
        if (!(words >> kind)) continue;
        const Stage stage = ParseStage(words, kind, line, where, name);
        if (kind == "output") {
            if (haveOutput || !recipe.Voices.empty())
                Fail(where, line, "one output line, before the voices");
            ApplyOutput(stage, recipe, where);
            haveOutput = true;
        } else if (kind == "voice") {
            // A voice's gain is 0 when the line does not give one.
            recipe.Voices.push_back({name, stage.Number("gain", 0), {}});
        } else {
            if (recipe.Voices.empty()) Fail(where, line, kind + " before any voice");
            recipe.Voices.back().Stages.push_back(stage);
        }
    }
    if (!haveOutput) Fail(where, 1, "no output line");
    if (recipe.Voices.empty()) Fail(where, 1, "no voice");
    return recipe;
}
