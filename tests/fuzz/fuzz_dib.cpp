// Fuzz target for the stored-picture readers: any bytes must decode or raise EInvalidData.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/formats/Dib.h"

namespace {

template <typename Read> void Try(Read read, std::span<const std::uint8_t> data) {
    try {
        const DecodedPicture pic = read(data);
        // A decoded picture must be exactly as large as it claims, with the top byte clear.
        if (pic.Pixels.size() != static_cast<std::size_t>(pic.Width) * pic.Height) __builtin_trap();
        for (const auto p : pic.Pixels)
            if (p >> 24) __builtin_trap();
    } catch (const EInvalidData&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    Try(
        [](auto d) {
            std::size_t consumed = 0;
            auto pic = ReadPackedDib(d, &consumed);
            if (consumed > d.size()) __builtin_trap();
            return pic;
        },
        bytes);
    Try([](auto d) { return ReadDibPicture(d); }, bytes);
    Try([](auto d) { return ReadBitmapPicture(d); }, bytes);
    Try([](auto d) { return ReadGlyph(d); }, bytes);
    return 0;
}
