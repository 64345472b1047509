// Packer core: keying, palette reduction and the stored forms, checked through the game's reader.
#include "tools/pack/PackCore.h"

#include "platform/formats/Dib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

using pack::Colour;

// Builds a w by h picture by calling argb for each pixel, row by row with x running fastest, and
// stores four bytes per pixel in the order red, green, blue, alpha; 0x80123456 becomes 0x12, 0x34,
// 0x56, 0x80.
pack::RgbaImage MakeImage(int w, int h, const std::function<std::uint32_t(int, int)>& argb) {
    pack::RgbaImage image{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = argb(x, y); // 0xAARRGGBB
            image.Rgba.insert(image.Rgba.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8),
                                                 std::uint8_t(c), std::uint8_t(c >> 24)});
        }
    }
    return image;
}

// Picks the game's reader for the class the packer wrote, so that each stored form is checked by
// the code that will load it.
DecodedPicture Decode(const std::vector<std::uint8_t>& bytes, pack::PictureClass cls) {
    switch (cls) {
    case pack::PictureClass::Dib:
        return ReadDibPicture(bytes);
    case pack::PictureClass::Bitmap:
        return ReadBitmapPicture(bytes);
    case pack::PictureClass::Glyph:
        return ReadGlyph(bytes);
    }
    // Reached only for a value outside the three enumerators, and yields an empty picture that
    // fails any pixel comparison.
    return {};
}

// Alpha below 0x80 makes a pixel transparent and sets it to the key colour, while 0x80 and above
// keeps the pixel's own RGB. An opaque pixel equal to the key moves one step in blue: down when
// the key has blue (0x0000FF to 0x0000FE), up when it has none (0x000000 to 0x000001). With no key
// the pixel is never transparent.
TEST(PackKey, AlphaThresholdStraightColourAndNudge) {
    struct Case {
        std::uint32_t argb;
        std::optional<Colour> key;
        bool transparent;
        Colour expected;
    };
    const Case cases[] = {
        {0x00123456, 0x0000FF, true, 0x0000FF},  // fully clear
        {0x7F123456, 0x0000FF, true, 0x0000FF},  // just below the threshold
        {0x80123456, 0x0000FF, false, 0x123456}, // at it: own colour, not darkened by alpha
        {0xFF0000FF, 0x0000FF, false, 0x0000FE}, // opaque but equal to the key: moved off it
        {0xFF000000, 0x000000, false, 0x000001}, // a key with no blue moves up instead
        {0xC0008080, 0x008080, false, 0x00807F},
        {0x00123456, std::nullopt, false, 0x123456}, // no key: alpha ignored
    };
    for (const auto& c : cases) {
        // Labels any failure with the case's colour in hex, because the loop runs all cases in one
        // test.
        SCOPED_TRACE(testing::Message() << std::hex << c.argb);
        const auto keyed = pack::ApplyKey(MakeImage(1, 1, [&](int, int) { return c.argb; }), c.key);
        EXPECT_EQ(keyed.Transparent[0] != 0, c.transparent);
        EXPECT_EQ(keyed.Pixels[0], c.expected);
    }
}

// Entry 0 must be the key, no other entry may equal it, and index 0 must mark exactly the
// transparent pixels.
TEST(PackQuantise, KeyEntryIsOnlyUsedByTransparentPixels) {
    // Opaque colours on both sides of the key, more of them than there are entries, so that a
    // cluster centre lands on the key colour and has to be moved off it.
    struct Case {
        Colour key;
        int maxColours;
        std::function<std::uint32_t(int, int)> argb;
    };
    const Case cases[] = {
        {0x008080, 2, [](int x, int) { return x % 2 ? 0xFF00807Fu : 0xFF008081u; }},
        {0x0000FF, 16,
         [](int x, int y) -> std::uint32_t {
             if (x < 24) {
                 // For x below 24, the pixels are the key and its one-step neighbours, mixed by (x
                 // + 3y) % 4.
                 const std::uint32_t near[] = {0xFF0001FF, 0xFF0100FF, 0xFF0000FE, 0xFF0000FF};
                 return near[(x + 3 * y) % 4];
             }
             // Past x = 24 the colours form a red and green ramp with blue 0x80, so the palette
             // must also cover colours far from the key.
             return 0xFF000000 | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x80;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxColours);
        const auto keyed = pack::ApplyKey(
            MakeImage(64, 64, [&](int x, int y) { return (x + y) % 7 ? c.argb(x, y) : 0u; }),
            c.key);
        const auto indexed = pack::Quantise(keyed, c.maxColours, false);
        ASSERT_LE(indexed.Palette.size(), std::size_t(c.maxColours));
        ASSERT_FALSE(indexed.Palette.empty());
        EXPECT_EQ(indexed.Palette[0], c.key);
        for (std::size_t i = 1; i < indexed.Palette.size(); ++i)
            EXPECT_NE(indexed.Palette[i], c.key);
        for (std::size_t i = 0; i < keyed.Pixels.size(); ++i)
            ASSERT_EQ(indexed.Indices[i] == 0, keyed.Transparent[i] != 0) << "pixel " << i;
    }
}

TEST(PackQuantise, PicturesThatFitStayExact) {
    struct Case {
        int bpp;
        std::optional<Colour> key;
        int colours;
    };
    // With a key, one entry is held for transparency, so 15 or 255 opaque colours plus the key
    // fill exactly 16 or 256 entries. Without a key, all 16 or 256 entries hold colours.
    for (const Case c : {Case{4, 0x0000FF, 15}, Case{4, std::nullopt, 16}, Case{8, 0xFF00FF, 255},
                         Case{8, std::nullopt, 256}}) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, " << c.colours << " colours");
        const auto image = MakeImage(32, 32, [&](int x, int y) -> std::uint32_t {
            if (c.key && x == 0) return 0; // a transparent column
            // Blue equals n, so each of the c.colours values of n gives a distinct colour, and the
            // picture needs exactly that many entries.
            const std::uint32_t n = std::uint32_t(x + 32 * y) % c.colours;
            return 0xFF000000 | (n * 37 % 256) << 16 | (n * 101 % 256) << 8 | n;
        });
        pack::PackOptions options;
        options.BitsPerPixel = c.bpp;
        options.Key = c.key;
        const auto pic = ReadDibPicture(pack::PackPicture(image, options));
        // Expects the keyed pixels, so transparent pixels must read back as the key colour with
        // nothing rounded.
        EXPECT_EQ(pic.Pixels, pack::ApplyKey(image, c.key).Pixels);
    }
}

TEST(PackQuantise, SmoothGradientStaysClose) {
    // 16384 distinct colours over most of the colour cube into 256 entries: a broken cut or
    // refinement shows up as a large average error long before it is visible in the game.
    const auto image = MakeImage(128, 128, [](int x, int y) -> std::uint32_t {
        // Red is 2x and green is 2y, so each (x, y) gives its own colour. Blue adds the diagonal
        // (x + y) % 256.
        return 0xFF000000 | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2) << 8 |
               std::uint32_t((x + y) % 256);
    });
    const auto keyed = pack::ApplyKey(image, std::nullopt);
    const auto indexed = pack::Quantise(keyed, 256, false);
    ASSERT_EQ(indexed.Palette.size(), 256u);
    double total = 0, worst = 0;
    for (std::size_t i = 0; i < keyed.Pixels.size(); ++i) {
        // The error is the Euclidean distance in RGB between the source pixel and its palette
        // entry, with alpha left out.
        const Colour a = keyed.Pixels[i], b = indexed.Palette[indexed.Indices[i]];
        double e = 0;
        for (int shift : {16, 8, 0}) {
            const double d = double(a >> shift & 0xFF) - double(b >> shift & 0xFF);
            e += d * d;
        }
        total += std::sqrt(e);
        worst = std::max(worst, std::sqrt(e));
    }
    EXPECT_LT(total / keyed.Pixels.size(), 12.0);
    EXPECT_LT(worst, 40.0);
}

TEST(PackWriter, EveryFormDecodesBackToTheSamePixels) {
    // Long runs (past 255), single pixels, short and long literal stretches of odd length,
    // alternating pairs, a fully clear row and clear tails that the end-of-line code covers.
    const auto image = MakeImage(301, 9, [](int x, int y) -> std::uint32_t {
        const std::uint32_t colours[] = {0xFFC03020, 0xFF20C030, 0xFF2030C0, 0xFFE0E0E0};
        switch (y) {
        case 0:
            return colours[0];
        case 1:
            return x < 280 ? colours[1] : 0;
        case 2:
            return colours[x % 4];
        case 3:
            return colours[(x / 3) % 2 + (x % 5 == 0 ? 2 : 0)];
        case 4:
            return 0;
        case 5:
            return x % 2 ? colours[3] : colours[0];
        case 6:
            return x == 150 ? colours[2] : 0;
        case 7:
            return colours[x * x % 7 % 4];
        default:
            return x < 5 || x > 297 ? colours[x % 3] : 0;
        }
    });
    // None of the four colours equals this key. The zero-alpha pixels of rows 1, 4, 6 and 8 become
    // the key, which tests the clear runs and the end-of-line tails.
    const Colour key = 0x0000FF;
    const auto expected = pack::ApplyKey(image, key).Pixels;
    struct Case {
        pack::PictureClass cls;
        int bpp;
        pack::Compression compression;
    };
    using PC = pack::PictureClass;
    using C = pack::Compression;
    for (const Case c :
         {Case{PC::Dib, 8, C::Rle8}, Case{PC::Bitmap, 8, C::Rle8}, Case{PC::Glyph, 4, C::Rle4},
          Case{PC::Dib, 4, C::Rle4}, Case{PC::Glyph, 4, C::None}, Case{PC::Bitmap, 8, C::None}}) {
        SCOPED_TRACE(testing::Message() << "class " << int(c.cls) << ", " << c.bpp
                                        << " bits, compression " << int(c.compression));
        pack::PackOptions options{c.cls, c.bpp, c.compression, key};
        const auto bytes = pack::PackPicture(image, options);
        const auto pic = Decode(bytes, c.cls);
        EXPECT_EQ(pic.BitCount, c.bpp);
        EXPECT_EQ(pic.Pixels, expected);
        if (c.cls == PC::Dib) {
            // The header alone must say where the picture ends (biSizeImage for RLE).
            std::size_t consumed = 0;
            // The packed DIB is read from five bytes in, and the bytes it reports as consumed must
            // reach exactly the end of the output.
            ReadPackedDib(std::span(bytes).subspan(5), &consumed);
            EXPECT_EQ(consumed, bytes.size() - 5);
        }
        // For this picture each compressed form must be strictly smaller than the same options
        // with no compression.
        if (c.compression != C::None) {
            options.Compress = C::None;
            EXPECT_LT(bytes.size(), pack::PackPicture(image, options).size());
        }
    }
}

TEST(PackOptions, BadCombinationsAndKeysAreRejected) {
    const auto image = MakeImage(4, 4, [](int, int) { return 0xFF000000u; });
    // RLE8 with 4 bits, RLE4 with 8 bits, and a depth of 2 are each rejected with
    // invalid_argument.
    for (const auto& [bpp, compression] :
         {std::pair{4, pack::Compression::Rle8}, std::pair{8, pack::Compression::Rle4},
          std::pair{2, pack::Compression::None}}) {
        pack::PackOptions options;
        options.BitsPerPixel = bpp;
        options.Compress = compression;
        EXPECT_THROW(pack::PackPicture(image, options), std::invalid_argument) << bpp;
    }
    // "r,g,b" in decimal packs to 0xRRGGBB, so 0,128,128 gives 0x008080, and "opaque" means no
    // key.
    EXPECT_EQ(pack::ParseKey("0,128,128"), std::optional<Colour>(0x008080));
    EXPECT_EQ(pack::ParseKey("opaque"), std::nullopt);
    // Rejected keys: a component above 255, too few components, trailing characters, a negative
    // value, an empty string, and "Opaque" with a capital letter.
    for (const char* bad : {"256,0,0", "1,2", "1,2,3x", "-1,0,0", "", "Opaque"})
        EXPECT_THROW(pack::ParseKey(bad), std::invalid_argument) << bad;
}

} // namespace
