// Readers for the stored bitmap forms every picture of the game is embedded in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Exception.h"

// A picture decoded from its stored form: 32-bit pixels 0x00RRGGBB (top byte 0), top row first.
struct DecodedPicture {
    int Width = 0, Height = 0, BitCount = 0;
    std::vector<std::uint32_t> Pixels;
};

// A packed device-independent bitmap (header, masks, colour table, bits, no file header);
// *consumed receives the bytes it occupied. A pixel naming a colour-table entry that the table
// does not hold is an error (EInvalidData), never silently mapped to some colour.
DecodedPicture ReadPackedDib(std::span<const std::uint8_t> data, std::size_t* consumed = nullptr);

// Image-list pictures: a short string (1 length byte + chars) holding the class name "TDIB", then
// a packed DIB.
DecodedPicture ReadDibPicture(std::span<const std::uint8_t> data);

// Pictures of image controls: the short string "TBitmap", a 32-bit LE byte count, then a complete
// BMP file ("BM" file header + DIB).
DecodedPicture ReadBitmapPicture(std::span<const std::uint8_t> data);

// Button glyphs, toolbar images, the icon: a 32-bit LE byte count, then a complete BMP file.
DecodedPicture ReadGlyph(std::span<const std::uint8_t> data);
