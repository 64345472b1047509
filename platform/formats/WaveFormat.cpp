#include "platform/formats/WaveFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kHeaderSize = 12;     // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8; // id, size
constexpr std::size_t kFmtSize = 16;        // the PCM part of "fmt "
constexpr std::uint16_t kFormatPcm = 1;

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IsId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// Chunk ids come from the file, so anything unprintable is shown as '?' in messages.
std::string IdText(const std::uint8_t* p) {
    std::string s(4, '?');
    for (int i = 0; i < 4; ++i)
        if (p[i] >= 0x20 && p[i] < 0x7f) s[i] = static_cast<char>(p[i]);
    return s;
}

[[noreturn]] void Fail(const std::string& why) {
    throw EInvalidData("Wave is invalid: " + why);
}

void ReadFmt(std::span<const std::uint8_t> body, WaveData& wave) {
    if (body.size() < kFmtSize)
        Fail("\"fmt \" chunk is " + std::to_string(body.size()) + " bytes, needs 16");
    const std::uint8_t* p = body.data();
    wave.FormatTag = U16(p);
    wave.Channels = U16(p + 2);
    wave.SamplesPerSec = U32(p + 4);
    wave.AvgBytesPerSec = U32(p + 8);
    wave.BlockAlign = U16(p + 12);
    wave.BitsPerSample = U16(p + 14);
}

void CheckFormat(const WaveData& wave) {
    if (wave.Channels == 0) Fail("zero channels");
    if (wave.BlockAlign == 0) Fail("zero block align");
    if (wave.SamplesPerSec == 0) Fail("zero sample rate");
    if (wave.FormatTag != kFormatPcm) return; // the mixer decides what to do with other tags
    if (wave.BitsPerSample != 8 && wave.BitsPerSample != 16)
        Fail("PCM with " + std::to_string(wave.BitsPerSample) + " bits per sample");
    if (wave.BlockAlign != wave.Channels * (wave.BitsPerSample / 8))
        Fail("block align " + std::to_string(wave.BlockAlign) + " does not fit " +
             std::to_string(wave.Channels) + " channels of " + std::to_string(wave.BitsPerSample) +
             " bits");
}

} // namespace

WaveData ReadWave(std::span<const std::uint8_t> file) {
    if (file.size() < kHeaderSize || !IsId(file.data(), "RIFF") || !IsId(file.data() + 8, "WAVE"))
        throw EInvalidData("Wave is invalid");

    // The wave ends at the RIFF size or at the end of the file, whichever comes first. Bytes past
    // the RIFF size are not ours (the embedder may align or pad what it stores), and a RIFF size
    // beyond the file is a truncated file that the chunk checks below then report.
    const std::uint64_t declaredEnd = std::uint64_t{8} + U32(file.data() + 4);
    const std::size_t end =
        static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), declaredEnd));

    WaveData wave;
    bool haveFmt = false, haveData = false;
    std::size_t pos = kHeaderSize;
    // Up to 7 bytes left over after the last chunk are ignored: a writer that does pad an odd
    // final chunk leaves exactly one such byte, and it carries nothing we need.
    while (end >= kChunkHeaderSize && pos <= end - kChunkHeaderSize) {
        const std::uint8_t* header = file.data() + pos;
        const std::uint32_t size = U32(header + 4);
        pos += kChunkHeaderSize;
        if (size > end - pos)
            Fail("chunk \"" + IdText(header) + "\" of " + std::to_string(size) +
                 " bytes runs past the end");
        const auto body = file.subspan(pos, size);
        // The first "fmt " and "data" count; repeats are skipped like unknown chunks.
        if (!haveFmt && IsId(header, "fmt ")) {
            ReadFmt(body, wave);
            haveFmt = true;
        } else if (!haveData && IsId(header, "data")) {
            wave.Samples = body;
            haveData = true;
        }
        pos += size; // no pad byte after an odd size
    }

    if (!haveFmt) Fail("no \"fmt \" chunk");
    if (!haveData) Fail("no \"data\" chunk");
    CheckFormat(wave);
    // A partial block at the end cannot be played; drop it rather than refuse the whole sound.
    wave.Samples = wave.Samples.first(wave.Samples.size() - wave.Samples.size() % wave.BlockAlign);
    return wave;
}
