// The picture packer's core: colour keying, palette reduction and the stored bitmap forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pack {

// Straight (not premultiplied) RGBA, 4 bytes a pixel, top row first.
struct RgbaImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Colours are 0x00RRGGBB throughout.
using Colour = std::uint32_t;

// Pixels after keying: transparent ones hold the key exactly, opaque ones never do.
struct KeyedImage {
    int Width = 0, Height = 0;
    std::vector<Colour> Pixels;
    std::vector<std::uint8_t> Transparent; // 1 where the pixel stands for the key
    std::optional<Colour> Key;
};

// A palette picture; with a key, entry 0 is the key and only transparent pixels use it.
struct IndexedImage {
    int Width = 0, Height = 0;
    std::vector<Colour> Palette;
    std::vector<std::uint8_t> Indices; // top row first
};

enum class PictureClass { Dib, Bitmap, Glyph };
enum class Compression { None, Rle8, Rle4 };

struct PackOptions {
    PictureClass Class = PictureClass::Dib;
    int BitsPerPixel = 8; // 4 or 8
    Compression Compress = Compression::None;
    std::optional<Colour> Key; // none: every pixel opaque
    // Light error diffusion; only ever applied to pictures without a key.
    bool Dither = false;
};

// Keys the image: alpha >= 128 is opaque with its own colour, below that the key colour.
// Opaque pixels that happen to equal the key are moved one step so that they stay opaque.
KeyedImage ApplyKey(const RgbaImage& image, std::optional<Colour> key);

// The colour an opaque pixel equal to `key` is moved to.
Colour NudgeOffKey(Colour key);

// Reduces to at most `maxColours` entries (the key, if any, being one of them). Pictures that
// already fit are kept exact.
IndexedImage Quantise(const KeyedImage& image, int maxColours, bool dither);

// A packed DIB: 40-byte header, colour table of the entries used, bottom-up rows.
std::vector<std::uint8_t> WritePackedDib(const IndexedImage& image, int bitsPerPixel,
                                         Compression compression);

// The whole stored form of a picture in the chosen class. Throws std::invalid_argument on
// options that do not fit together.
std::vector<std::uint8_t> PackPicture(const RgbaImage& image, const PackOptions& options);

// "R,G,B" -> colour, or nothing for "opaque"; throws std::invalid_argument otherwise.
std::optional<Colour> ParseKey(const std::string& text);

} // namespace pack
