// Start-up cost of decoding a full-screen 640x480 8-bit image-list picture.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/formats/Dib.h"

namespace {

// Both benchmarks decode a picture of this size, so their items per second compare directly.
constexpr int kWidth = 640, kHeight = 480;

// Appends v little-endian, lowest byte first: 40 becomes 40, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// "TDIB", a 40-byte header and a 256-entry table; the bits follow.
std::vector<std::uint8_t> Head(std::uint32_t compression, std::uint32_t sizeImage) {
    // A length byte of 4 comes before the four letters.
    std::vector<std::uint8_t> b = {4, 'T', 'D', 'I', 'B'};
    for (std::uint32_t v : {40u, std::uint32_t(kWidth), std::uint32_t(kHeight)})
        Put32(b, v);
    // Planes 1 and 8 bits per pixel, as two 16-bit little-endian fields.
    b.insert(b.end(), {1, 0, 8, 0});
    // Compression, image size, two zero resolutions, 256 colours used and zero important.
    for (std::uint32_t v : {compression, sizeImage, 0u, 0u, 256u, 0u})
        Put32(b, v);
    for (std::uint32_t i = 0; i < 256; ++i)
        Put32(b, i * 0x010203u & 0xFFFFFF);
    return b;
}

// Busy scenery: every pixel differs from its neighbour.
std::vector<std::uint8_t> Uncompressed() {
    // One byte per pixel; 640-byte rows already end on a 4-byte boundary, so no padding.
    auto b = Head(0, kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            b.push_back(static_cast<std::uint8_t>(x * 7 + y * 13));
    return b;
}

// Sprite-like rows: runs of 16 pixels, then an end-of-line code.
std::vector<std::uint8_t> Rle8() {
    std::vector<std::uint8_t> bits;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 16)
            bits.insert(bits.end(), {16, std::uint8_t(x + y)});
        // Each row ends with 0, 0 (end of line), the last with 0, 1 (end of bitmap).
        bits.insert(bits.end(), {0, std::uint8_t(y + 1 == kHeight ? 1 : 0)});
    }
    // 480 rows of 40 runs at 2 bytes plus a 2-byte end code give 39360 bytes.
    auto b = Head(1, static_cast<std::uint32_t>(bits.size()));
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

void BM_ReadDibPicture(benchmark::State& state, const std::vector<std::uint8_t>& data) {
    for (auto _ : state) {
        DecodedPicture pic = ReadDibPicture(data);
        benchmark::DoNotOptimize(pic.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

BENCHMARK_CAPTURE(BM_ReadDibPicture, uncompressed_640x480x8, Uncompressed());
BENCHMARK_CAPTURE(BM_ReadDibPicture, rle8_640x480x8, Rle8());

} // namespace
