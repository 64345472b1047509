// vantorel-synth RECIPE OUT.wav: renders a sound recipe into a mono PCM RIFF WAVE file.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"
#include "tools/synth/Render.h"

namespace {

// Appends the low 16 bits of v, low byte first, as WAVE fields are little-endian; any higher bits
// are dropped.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    // The low half goes first, so the whole 32-bit value comes out little-endian.
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

void PutId(std::vector<std::uint8_t>& b, const char* id) {
    // Copies exactly four characters; the string's terminator is not written.
    b.insert(b.end(), id, id + 4);
}

// "RIFF" header, a 16-byte "fmt " chunk and the "data" chunk. The game's reader takes chunks
// back to back, so an odd data size gets no pad byte.
std::vector<std::uint8_t> WaveFile(const std::vector<std::uint8_t>& pcm, int rate, int bits) {
    const auto blockAlign = static_cast<std::uint32_t>(bits / 8);
    const auto dataSize = static_cast<std::uint32_t>(pcm.size());
    std::vector<std::uint8_t> b;
    PutId(b, "RIFF");
    // The RIFF size counts every byte after this field: "WAVE" (4), the fmt chunk's header (8) and
    // body (16), the data header (8), then the samples; 1000 PCM bytes give 1036.
    Put32(b, 4 + 8 + 16 + 8 + dataSize);
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, static_cast<std::uint32_t>(rate));
    // Byte rate is the sample rate times the bytes per mono sample, e.g. 11025 × 2 = 22050 at 16
    // bits.
    Put32(b, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(b, blockAlign);
    Put16(b, static_cast<std::uint32_t>(bits));
    PutId(b, "data");
    Put32(b, dataSize);
    b.insert(b.end(), pcm.begin(), pcm.end());
    return b;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means bad usage, and 1 means any failure caught below.
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantorel-synth RECIPE OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        // Reads the whole file in binary mode, so the parser gets its bytes unchanged.
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const Recipe recipe = ParseRecipe(text, argv[1]);
        const auto file =
            WaveFile(EncodePcm(Render(recipe), recipe.Bits), recipe.Rate, recipe.Bits);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        // A failed open or write leaves the stream failed, so this one check covers them all.
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantorel-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
