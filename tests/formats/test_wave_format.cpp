// Tests for ReadWave on small hand-built RIFF WAVE files.
#include "platform/formats/WaveFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, low byte first, matching the RIFF byte order.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// Writes a 4-character id, a u32 body size and then the body. No pad byte is added after an odd
// body, which the odd-size tests depend on.
Bytes Chunk(const char* id, const Bytes& body) {
    Bytes b(id, id + 4);
    Put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The average bytes per second is derived as rate times block align, so Mono16 gives 11025 * 2 =
// 22050.
Bytes Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
          std::uint16_t blockAlign) {
    Bytes b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * blockAlign);
    Put16(b, blockAlign);
    Put16(b, bits);
    return Chunk("fmt ", b);
}

Bytes Mono8() {
    return Fmt(1, 1, 11025, 8, 1);
}
Bytes Mono16() {
    return Fmt(1, 1, 11025, 16, 2);
}

// "RIFF" size "WAVE" followed by the chunks; the RIFF size is the true one unless given.
Bytes Riff(const std::vector<Bytes>& chunks, std::int64_t riffSize = -1) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    // The RIFF size counts "WAVE" and the chunks but not the 8-byte "RIFF" header. Passing
    // riffSize lets a case misstate it.
    Put32(b, riffSize < 0 ? static_cast<std::uint32_t>(body.size())
                          : static_cast<std::uint32_t>(riffSize));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes SamplesOf(const WaveData& w) {
    // Copies the sample view into a vector so it can be compared with expected bytes.
    return Bytes(w.Samples.begin(), w.Samples.end());
}

TEST(ReadWave, ReadsFormatAndPointsIntoTheFile) {
    const Bytes file = Riff({Mono16(), Chunk("data", {0x01, 0x80, 0xff, 0x7f})});
    const WaveData w = ReadWave(file);
    EXPECT_EQ(w.FormatTag, 1);
    EXPECT_EQ(w.Channels, 1);
    EXPECT_EQ(w.SamplesPerSec, 11025u);
    EXPECT_EQ(w.AvgBytesPerSec, 22050u);
    EXPECT_EQ(w.BlockAlign, 2);
    EXPECT_EQ(w.BitsPerSample, 16);
    ASSERT_EQ(w.Samples.size(), 4u);
    // The data chunk is last and holds 4 bytes, so the view must start exactly 4 bytes before the
    // end of the file.
    EXPECT_EQ(w.Samples.data(), file.data() + file.size() - 4); // a view, not a copy
}

TEST(ReadWave, OddDataChunkHasNoPadByte) {
    // An odd 8-bit data chunk with a chunk straight after it, and one as the very last chunk.
    const Bytes followed = Riff({Mono8(), Chunk("data", {1, 2, 3}), Chunk("LIST", {9, 9})});
    EXPECT_EQ(SamplesOf(ReadWave(followed)), (Bytes{1, 2, 3}));
    const Bytes last = Riff({Mono8(), Chunk("data", {128, 200, 50})});
    // 12 bytes of RIFF header and "WAVE", 24 of fmt chunk, 8 of data header and 3 samples, with no
    // pad byte after the odd chunk.
    EXPECT_EQ(last.size(), 12u + 24u + 8u + 3u);
    EXPECT_EQ(SamplesOf(ReadWave(last)), (Bytes{128, 200, 50}));
}

TEST(ReadWave, SkipsUnknownChunksAnywhere) {
    const Bytes file = Riff({Chunk("junk", {7}), Mono8(), Chunk("fact", {1, 0, 0, 0, 5}),
                             Chunk("data", {10, 20}), Chunk("cue ", {})});
    EXPECT_EQ(SamplesOf(ReadWave(file)), (Bytes{10, 20}));
    // A repeated "data" chunk is skipped too: the first one is the sound.
    const Bytes twice = Riff({Mono8(), Chunk("data", {1}), Chunk("data", {2, 2})});
    EXPECT_EQ(SamplesOf(ReadWave(twice)), (Bytes{1}));
}

TEST(ReadWave, StopsAtTheRiffSizeOrTheFileEndWhicheverIsFirst) {
    // Bytes past the RIFF size are ignored, even if they look like a chunk.
    Bytes padded = Riff({Mono8(), Chunk("data", {5, 6})});
    const Bytes extra = Chunk("data", {1, 1, 1});
    padded.insert(padded.end(), extra.begin(), extra.end());
    EXPECT_EQ(SamplesOf(ReadWave(padded)), (Bytes{5, 6}));

    // A RIFF size beyond the file is fine as long as every chunk fits in the file.
    const Bytes shortFile = Riff({Mono8(), Chunk("data", {5, 6})}, 1000);
    EXPECT_EQ(SamplesOf(ReadWave(shortFile)), (Bytes{5, 6}));

    // A single pad byte left after an odd final chunk is tolerated.
    Bytes withPad = Riff({Mono8(), Chunk("data", {1, 2, 3})});
    withPad.push_back(0);
    EXPECT_EQ(SamplesOf(ReadWave(withPad)), (Bytes{1, 2, 3}));
}

TEST(ReadWave, CutsDataDownToWholeBlocks) {
    const Bytes file = Riff({Mono16(), Chunk("data", {1, 2, 3, 4, 5})});
    // With a block align of 2, five bytes keep only two whole blocks (4 bytes), and a single byte
    // keeps none.
    EXPECT_EQ(SamplesOf(ReadWave(file)), (Bytes{1, 2, 3, 4}));
    const Bytes one = Riff({Mono16(), Chunk("data", {1})});
    EXPECT_TRUE(ReadWave(one).Samples.empty());
}

TEST(ReadWave, AcceptsNonPcmTagsAsStored) {
    // Tag 3 with 32 bits and a block align of 8 passes, so bit-depth checks apply only to tag 1 in
    // the cases below.
    const Bytes file = Riff({Fmt(3, 2, 44100, 32, 8), Chunk("data", Bytes(16, 0))});
    const WaveData w = ReadWave(file);
    EXPECT_EQ(w.FormatTag, 3);
    EXPECT_EQ(w.Samples.size(), 16u);
}

struct Malformed {
    const char* name;
    Bytes file;
    std::string message; // exact for a bad header, a fragment otherwise
};

std::vector<Malformed> MalformedFiles() {
    const Bytes data = Chunk("data", {1, 2});
    Bytes badWave = Riff({Mono8(), data});
    // Byte 8 is the "W" of "WAVE"; a lowercase letter makes the form type wrong.
    badWave[8] = 'w';
    Bytes truncatedChunk = Riff({Mono8(), Chunk("data", {1, 2, 3, 4})});
    // Dropping one byte leaves the 4-byte data chunk only 3 bytes in the file.
    truncatedChunk.resize(truncatedChunk.size() - 1);
    Bytes hugeChunk = Riff({Mono8(), data});
    // The last three bytes are the top byte of the data size and the two samples, so the size
    // becomes 0xFF000002.
    hugeChunk[hugeChunk.size() - 3] = 0xff; // top byte of the data size
    Bytes shortFmtBody = Mono8();
    shortFmtBody.resize(8 + 14);
    // Cuts the fmt body to 14 bytes and writes 14 into the low byte of its size field, so the
    // chunk is well formed but short.
    shortFmtBody[4] = 14;
    // Cases whose message is "Wave is invalid" must match it exactly. The RIFF-size case allows
    // WAVE, fmt, the data header and just one of the two data bytes.
    return {
        {"empty", {}, "Wave is invalid"},
        {"shorter than the header",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'},
         "Wave is invalid"},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, "Wave is invalid"},
        {"not WAVE", badWave, "Wave is invalid"},
        {"chunk past the file end", truncatedChunk, "\"data\" of 4 bytes runs past the end"},
        {"chunk size near 4 GiB", hugeChunk, "runs past the end"},
        {"chunk past the RIFF size", Riff({Mono8(), data}, 4 + 24 + 8 + 1), "runs past the end"},
        {"short fmt", Riff({shortFmtBody, data}), "\"fmt \" chunk is 14 bytes"},
        {"no fmt", Riff({data}), "no \"fmt \" chunk"},
        {"no data", Riff({Mono8(), Chunk("LIST", {1, 2})}), "no \"data\" chunk"},
        {"half a chunk header", Riff({Mono8(), Bytes{'d', 'a', 't', 'a', 2}}), "no \"data\""},
        {"RIFF size too small for any chunk", Riff({Mono8(), data}, 4), "no \"fmt \" chunk"},
        {"zero channels", Riff({Fmt(1, 0, 11025, 8, 1), data}), "zero channels"},
        {"zero block align", Riff({Fmt(1, 1, 11025, 8, 0), data}), "zero block align"},
        {"zero rate", Riff({Fmt(1, 1, 0, 8, 1), data}), "zero sample rate"},
        {"12-bit PCM", Riff({Fmt(1, 1, 11025, 12, 2), data}), "PCM with 12 bits"},
        {"block align off", Riff({Fmt(1, 2, 11025, 16, 2), data}), "block align 2 does not fit"},
    };
}

TEST(ReadWave, RejectsMalformedFilesWithAClearMessage) {
    for (const auto& c : MalformedFiles()) {
        SCOPED_TRACE(c.name);
        try {
            ReadWave(c.file);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidData& e) {
            const std::string what = e.what();
            // Exactness is decided by the message text itself: only the generic header error is
            // compared whole.
            if (c.message == "Wave is invalid")
                EXPECT_EQ(what, c.message);
            else
                EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(ReadWave, EveryTruncationOfAGoodFileThrows) {
    // The odd 3-byte junk chunk is followed straight away by fmt. Every proper prefix, from empty
    // up to one byte short, must throw.
    const Bytes file = Riff({Chunk("junk", {1, 2, 3}), Mono16(), Chunk("data", {1, 2, 3, 4})});
    for (std::size_t n = 0; n < file.size(); ++n) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(ReadWave(cut), EInvalidData) << "length " << n;
    }
}

} // namespace
