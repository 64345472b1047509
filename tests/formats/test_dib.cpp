// Reader tests on hand-assembled bytes, so that they do not share the packer's idea of the format.
#include "platform/formats/Dib.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of v least significant byte first, the byte order every multi-byte field
// in these tests uses; 0x1234 becomes 0x34, 0x12.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Writes the low half and then the high half, so 40 becomes 28 00 00 00.
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Concatenates the parts in order into a new vector and leaves the inputs untouched, so shared
// constants such as kTinyHead can be reused in many cases.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds a 40-byte info header: size, width, height, one plane, bit depth, compression, image
// size, two fixed resolution fields, colours used and a zero. The size argument changes only the
// stored field and never the number of bytes written, so 41 or 108 makes the header misstate its
// own length.
Bytes InfoHeader(std::int32_t w, std::int32_t h, int bpp, std::uint32_t compression,
                 std::uint32_t coloursUsed, std::uint32_t sizeImage = 0, std::uint32_t size = 40) {
    Bytes b;
    Put32(b, size);
    // Negative widths and heights are stored as their two's-complement bits, which is how the
    // top-down and negative-width cases reach the reader.
    Put32(b, static_cast<std::uint32_t>(w));
    Put32(b, static_cast<std::uint32_t>(h));
    Put16(b, 1);
    Put16(b, bpp);
    Put32(b, compression);
    Put32(b, sizeImage);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, coloursUsed);
    Put32(b, 0);
    return b;
}

// Colour-table entries as stored: B, G, R, reserved.
Bytes Table(std::initializer_list<std::uint32_t> rgb) {
    Bytes b;
    // Each entry takes four bytes: blue from the low byte, then green, then red, then a nonzero
    // reserved byte. Decoded pixels equal the value passed in, so the reserved byte must never
    // show up in them.
    for (auto c : rgb)
        b.insert(b.end(), {Bytes::value_type(c), Bytes::value_type(c >> 8),
                           Bytes::value_type(c >> 16), 0x5A});
    return b;
}

// Writes one length byte and then the characters. The class-name prefixes "TDIB" and "TBitmap" are
// built this way.
Bytes ShortString(const std::string& s) {
    Bytes b;
    b.reserve(s.size() + 1);
    b.push_back(static_cast<std::uint8_t>(s.size()));
    for (char c : s)
        b.push_back(static_cast<std::uint8_t>(c));
    return b;
}

// A u32 byte count and a BMP file around `dib`; `gap` bytes sit between table and bits.
Bytes CountedBmp(const Bytes& dibHead, const Bytes& bits, std::uint32_t gap = 0) {
    // The 14-byte file header holds "BM", the total file size, four reserved zero bytes and the
    // offset of the pixel bits from the start of the file.
    Bytes file{'B', 'M'};
    Put32(file, static_cast<std::uint32_t>(14 + dibHead.size() + gap + bits.size()));
    Put32(file, 0);
    // The bits offset covers the file header, the DIB header with its table, and the gap. For
    // kTinyHead (40 + 12 bytes) with a gap of 6, it is 14 + 52 + 6 = 72.
    Put32(file, static_cast<std::uint32_t>(14 + dibHead.size() + gap));
    file = Cat({file, dibHead, Bytes(gap, 0xEE), bits});
    Bytes out;
    // The outer u32 count covers the whole BMP. This puts "B" at index 4 and the bits offset at 4
    // + 10, the positions the BadCases lambdas patch.
    Put32(out, static_cast<std::uint32_t>(file.size()));
    return Cat({out, file});
}

// kOdd has a different value in each byte, so a swapped red and blue order would show up as a
// mismatch.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kOdd = 0x123456;

// 3x2, 8 bits, three table entries; rows bottom-up and padded to 4 bytes (padding is junk).
const Bytes kTinyHead = Cat({InfoHeader(3, 2, 8, 0, 3), Table({kRed, kGreen, kOdd})});
// The first stored row is the bottom one: 2, 1, 0 gives kOdd, green, red. The top row is 0, 0, 1,
// giving red, red, green. Each 3-byte row is padded to 4 with 0xEE.
const Bytes kTinyBits = {2, 1, 0, 0xEE, 0, 0, 1, 0xEE};
// Pixels come out top row first, which is why red, red, green leads.
const std::vector<std::uint32_t> kTinyPixels = {kRed, kRed, kGreen, kOdd, kGreen, kRed};

TEST(DibReader, Uncompressed8BitReportsPixelsAndBytesConsumed) {
    const Bytes data = Cat({kTinyHead, kTinyBits, {0x99, 0x99}}); // trailing bytes are not ours
    std::size_t consumed = 0;
    // ReadPackedDib reports through the optional out-parameter how far into the input it read.
    const auto pic = ReadPackedDib(data, &consumed);
    EXPECT_EQ(pic.Width, 3);
    EXPECT_EQ(pic.Height, 2);
    EXPECT_EQ(pic.BitCount, 8);
    EXPECT_EQ(pic.Pixels, kTinyPixels);
    // Reading stops where the pixel bits end: 40 header + 12 table + 8 bits = 60 bytes, leaving
    // the two 0x99 bytes uncounted.
    EXPECT_EQ(consumed, data.size() - 2);
}

TEST(DibReader, ContainersAllReachTheSamePicture) {
    // The three wrappers are a "TDIB" class name before a packed DIB, "TBitmap" before a counted
    // BMP, and a bare counted BMP for a glyph. All must decode to the same pixels.
    EXPECT_EQ(ReadDibPicture(Cat({ShortString("TDIB"), kTinyHead, kTinyBits})).Pixels, kTinyPixels);
    // The file header's bits offset is honoured, even when it leaves a gap after the table.
    EXPECT_EQ(ReadBitmapPicture(Cat({ShortString("TBitmap"), CountedBmp(kTinyHead, kTinyBits, 6)}))
                  .Pixels,
              kTinyPixels);
    // The glyph form has no class-name prefix and starts directly with the u32 byte count.
    EXPECT_EQ(ReadGlyph(CountedBmp(kTinyHead, kTinyBits)).Pixels, kTinyPixels);
}

TEST(DibReader, Rle8RunsAbsoluteDeltaAndClipping) {
    // Trace for the 6x3 picture: the bottom row gets a a a, then b c a from the absolute run. The
    // delta moves x by 2 and y by 1 from the next row, landing on the top row at x = 2. There c c
    // and then a b are written, and the 3 and 1 past x = 5 are dropped. The far delta leaves the
    // five 2s nowhere.
    const Bytes stream = {
        3, 1,             // bottom row: three of entry 1
        0, 3, 2, 3, 1, 0, // absolute 2 3 1, padded to a word
        0, 0,             // end of line
        0, 2, 2, 1,       // delta: skip the middle row, land at x=2 of the top row
        2, 3,             // two of entry 3
        0, 4, 1, 2, 3, 1, // absolute of four; the last two fall off the right edge
        0, 2, 0, 9,       // delta far above the picture ...
        5, 2,             // ... where writes are dropped
        0, 1};            // end of bitmap
    // Compression 1 is 8-bit RLE; four table entries are used, and the image size field is set to
    // the exact stream length.
    const Bytes head = Cat({InfoHeader(6, 3, 8, 1, 4, static_cast<std::uint32_t>(stream.size())),
                            Table({0x0A0B0C, 0x111111, 0x222222, 0x333333})});
    std::size_t consumed = 0;
    const auto pic = ReadPackedDib(Cat({head, stream, {7, 7}}), &consumed);
    // Table entry 0 is z, so pixels the RLE stream never writes read back as entry 0 and not as
    // black.
    const std::uint32_t z = 0x0A0B0C, a = 0x111111, b = 0x222222, c = 0x333333;
    const std::vector<std::uint32_t> expected = {z, z, c, c, a, b, //
                                                 z, z, z, z, z, z, // never written: entry 0
                                                 a, a, a, b, c, a};
    EXPECT_EQ(pic.Pixels, expected);
    // When the image size is given, consumed is the header plus table plus that size, so the two
    // trailing 7s stay unread.
    EXPECT_EQ(consumed, head.size() + stream.size());

    // Without biSizeImage the end-of-bitmap code marks where the data ends.
    const Bytes noSize = Cat({InfoHeader(6, 3, 8, 1, 4, 0), Table({z, a, b, c}), stream, {7}});
    EXPECT_EQ(ReadPackedDib(noSize, &consumed).Pixels, expected);
    // Here the end-of-bitmap code 0, 1 alone sets where reading stops, so only the final 7 is
    // left.
    EXPECT_EQ(consumed, noSize.size() - 1);
}

TEST(DibReader, Rle4AlternatingRunsAndPaddedAbsolute) {
    // Compression 2 packs two 4-bit indices per byte. A run of 5 with 0x12 alternates high and low
    // nibbles as 1 2 1 2 1. The absolute run of five nibbles fills three bytes and is padded to
    // four with 0x00.
    const Bytes stream = {5, 0x12,                         // 1 2 1 2 1
                          0, 0,                            // end of line
                          0, 5,    0x30, 0x21, 0x30, 0x00, // absolute 3 0 2 1 3, word padded
                          0, 1};
    const Bytes data = Cat({InfoHeader(5, 2, 4, 2, 4, static_cast<std::uint32_t>(stream.size())),
                            Table({0x000000, 0x0000FF, 0x00FF00, 0xFF0000}), stream});
    const auto pic = ReadPackedDib(data);
    // Top row first: nibbles 3 0 2 1 3 map through the table to FF0000, 0, 00FF00, 0000FF, FF0000.
    // The bottom row is 1 2 1 2 1.
    const std::vector<std::uint32_t> expected = {0xFF0000, 0,        0x00FF00, 0x0000FF, 0xFF0000,
                                                 0x0000FF, 0x00FF00, 0x0000FF, 0x00FF00, 0x0000FF};
    EXPECT_EQ(pic.Pixels, expected);
    EXPECT_EQ(pic.BitCount, 4);
}

TEST(DibReader, DirectColourDepths) {
    // 16 bits with 5-6-5 masks; three pixels make a padded row.
    Bytes masks;
    // With compression 3 the three masks follow the 40-byte header directly and the colour-used
    // count is zero.
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
        Put32(masks, m);
    Bytes bits565;
    // Three 2-byte pixels make 6 bytes, so the trailing 0 pads the row to 8. A blue value of 16
    // out of 31 is expected to become 0x84.
    for (std::uint32_t v : {0xF800u, 0x07E0u, 0x0010u, 0u})
        Put16(bits565, v);
    EXPECT_EQ(ReadPackedDib(Cat({InfoHeader(3, 1, 16, 3, 0), masks, bits565})).Pixels,
              (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x000084}));

    // 16 bits without masks is 5-5-5.
    Bytes bits555;
    // Two pixels fill exactly 4 bytes, so no padding is needed. Full 5-bit red gives 0xFF0000, and
    // blue 1 out of 31 is expected as 0x08.
    for (std::uint32_t v : {0x7C00u, 0x0001u})
        Put16(bits555, v);
    EXPECT_EQ(ReadPackedDib(Cat({InfoHeader(2, 1, 16, 0, 0), bits555})).Pixels,
              (std::vector<std::uint32_t>{0xFF0000, 0x000008}));

    // 32 bits: B, G, R and an ignored fourth byte.
    EXPECT_EQ(ReadPackedDib(Cat({InfoHeader(1, 1, 32, 0, 0), {0x11, 0x22, 0x33, 0xFF}})).Pixels,
              (std::vector<std::uint32_t>{0x332211}));
}

TEST(DibReader, CoreHeaderOneBitWithThreeByteTable) {
    Bytes head;
    // The 12-byte core header stores width, height, planes and bit depth as 16-bit fields: 10
    // wide, 2 high, one plane, 1 bit.
    Put32(head, 12);
    Put16(head, 10);
    Put16(head, 2);
    Put16(head, 1);
    Put16(head, 1);
    // Core tables use three bytes per entry with no reserved byte: entry 0 is 0x112233 (o) and
    // entry 1 is 0xAABBCC (l).
    head.insert(head.end(), {0x33, 0x22, 0x11, 0xCC, 0xBB, 0xAA}); // two B, G, R entries
    // A 10-bit row takes 2 bytes, padded to 4. The bottom row 0xA0 0xC0 reads from the most
    // significant bit as 1010000011, giving l o l o o o o o l l.
    const Bytes bits = {0xA0, 0xC0, 0, 0, 0xFF, 0xFF, 0, 0};       // bottom row, then top
    const auto pic = ReadPackedDib(Cat({head, bits}));
    const std::uint32_t o = 0x112233, l = 0xAABBCC;
    const std::vector<std::uint32_t> expected = {l, l, l, l, l, l, l, l, l, l,
                                                 l, o, l, o, o, o, o, o, l, l};
    EXPECT_EQ(pic.Pixels, expected);
}

TEST(DibReader, NegativeHeightIsTopDown) {
    // 24-bit pixels are stored B, G, R, so two per row take 6 bytes plus 2 of padding. Bytes 1, 2,
    // 3 decode as 0x030201.
    const Bytes bits = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    const auto pic = ReadPackedDib(Cat({InfoHeader(2, -2, 24, 0, 0), bits}));
    // A negative stored height makes the first stored row the top one, and the reported Height is
    // still positive.
    EXPECT_EQ(pic.Height, 2);
    EXPECT_EQ(pic.Pixels, (std::vector<std::uint32_t>{0x030201, 0x060504, 0x090807, 0x0C0B0A}));
}

// Selects which of the four readers a malformed case is fed to.
enum class Via { Packed, Dib, Bitmap, Glyph };

struct BadCase {
    const char* name;
    Via via;
    Bytes data;
    std::string message; // the whole message when exact, else a part of it
    // When false, the message only has to appear somewhere in the exception text.
    bool exact = false;
};

// Builds an 8-bit RLE picture with a two-entry table and an image size equal to the stream length,
// so only the stream decides the outcome.
Bytes Rle8(std::int32_t w, std::int32_t h, const Bytes& stream) {
    return Cat({InfoHeader(w, h, 8, 1, 2, static_cast<std::uint32_t>(stream.size())),
                Table({0, 0xFFFFFF}), stream});
}

// Removes the last drop bytes; drop must not exceed the size.
Bytes Truncated(Bytes b, std::size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

std::vector<BadCase> BadCases() {
    const Bytes tiny = Cat({kTinyHead, kTinyBits});
    Bytes hugeCount;
    // A byte count of 1000 followed by only 20 bytes, for the counted-BMP overrun case.
    Put32(hugeCount, 1000);
    // Unsupported header sizes and compression codes must produce exactly "DIB is invalid". Every
    // other case is matched by a fragment naming the field or structure that failed, such as a
    // range, a table size or a class name.
    return {
        {"header size 41", Via::Packed, Cat({InfoHeader(3, 2, 8, 0, 3, 0, 41), Bytes(64)}),
         "DIB is invalid", true},
        {"header size 108", Via::Packed, Cat({InfoHeader(3, 2, 8, 0, 3, 0, 108), Bytes(200)}),
         "DIB is invalid", true},
        {"compression 4", Via::Packed, Cat({InfoHeader(3, 2, 8, 4, 3), Bytes(64)}),
         "DIB is invalid", true},
        {"compression 5 in a file", Via::Glyph,
         CountedBmp(Cat({InfoHeader(3, 2, 8, 5, 3), Bytes(12)}), Bytes(8)), "DIB is invalid", true},
        {"empty", Via::Packed, {}, "DIB header runs past the end"},
        {"short header", Via::Packed, Truncated(InfoHeader(3, 2, 8, 0, 3), 10),
         "DIB header runs past the end"},
        {"short colour table", Via::Packed, Truncated(kTinyHead, 1), "colour table runs past"},
        {"short bits", Via::Packed, Truncated(tiny, 1), "pixel data runs past"},
        {"short masks", Via::Packed, Cat({InfoHeader(1, 1, 16, 3, 0), {0, 0xF8, 0, 0}}),
         "colour masks runs past"},
        {"index past table", Via::Packed, Cat({kTinyHead, {0, 1, 2, 0, 0, 5, 0, 0}}),
         "colour index 5 but its table has 3 entries"},
        {"RLE index past table", Via::Packed, Rle8(4, 1, {2, 9, 0, 1}), "colour index 9"},
        {"RLE without end code", Via::Packed, Rle8(4, 1, {2, 1, 0, 0}), "run past the end"},
        {"RLE absolute short of its pad", Via::Packed, Rle8(4, 1, {0, 3, 1, 1, 1}),
         "run past the end"},
        {"RLE size past data", Via::Packed, Truncated(Rle8(4, 1, {2, 1, 0, 1}), 1),
         "pixel data runs past"},
        {"top-down RLE", Via::Packed, Rle8(4, -1, {0, 1}), "top-down"},
        {"zero width", Via::Packed, Cat({InfoHeader(0, 2, 8, 0, 3), Bytes(64)}), "out of range"},
        {"negative width", Via::Packed, Cat({InfoHeader(-3, 2, 8, 0, 3), Bytes(64)}),
         "out of range"},
        {"zero height", Via::Packed, Cat({InfoHeader(3, 0, 8, 0, 3), Bytes(64)}), "out of range"},
        {"side too long", Via::Packed, Rle8(16385, 1, {0, 1}), "out of range"},
        {"too many pixels", Via::Packed, Rle8(16384, 16384, {0, 1}), "out of range"},
        {"most negative height", Via::Packed, Cat({InfoHeader(3, INT32_MIN, 8, 0, 3), Bytes(64)}),
         "out of range"},
        {"bit depth 5", Via::Packed, Cat({InfoHeader(3, 2, 5, 0, 3), Bytes(64)}), "bit depth 5"},
        {"bit fields at 24 bits", Via::Packed, Cat({InfoHeader(1, 1, 24, 3, 0), Bytes(16)}),
         "does not suit"},
        {"RLE8 at 4 bits", Via::Packed, Cat({InfoHeader(1, 1, 4, 1, 2), Bytes(16)}),
         "does not suit"},
        {"257 colours", Via::Packed, Cat({InfoHeader(1, 1, 8, 0, 257), Bytes(2048)}),
         "at most 256"},
        {"wrong class name", Via::Dib, Cat({ShortString("TDIX"), tiny}),
         "class is \"TDIX\", expected \"TDIB\""},
        {"class name past end", Via::Dib, {200, 'T', 'D'}, "class name runs past"},
        {"TBitmap read as image-list picture", Via::Bitmap, Cat({ShortString("TDIB"), tiny}),
         "expected \"TBitmap\""},
        {"byte count past end", Via::Bitmap,
         Cat({ShortString("TBitmap"), hugeCount, Bytes(20, 'B')}), "byte count 1000 runs past"},
        {"file without BM", Via::Glyph,
         [&] {
             Bytes b = CountedBmp(kTinyHead, kTinyBits);
             // Index 4 is the "B" of "BM", just after the 4-byte outer count.
             b[4] = 'X';
             return b;
         }(),
         "does not start with \"BM\""},
        {"bits offset inside the header", Via::Glyph,
         [&] {
             Bytes b = CountedBmp(kTinyHead, kTinyBits);
             // 4 + 10 is the low byte of the bits offset. Setting it to 20 places the bits inside
             // the 40-byte DIB header.
             b[4 + 10] = 20;
             return b;
         }(),
         "bits offset 20"},
        {"bits offset past the file", Via::Glyph,
         [&] {
             Bytes b = CountedBmp(kTinyHead, kTinyBits);
             // 4 + 11 is the second byte of the bits offset. 0x10 there turns 66 into 0x1042 =
             // 4162, far past the 74-byte file.
             b[4 + 11] = 0x10;
             return b;
         }(),
         "bits offset"},
        {"short file header", Via::Glyph, {5, 0, 0, 0, 'B', 'M', 0, 0, 0}, "file header runs past"},
    };
}

TEST(DibReader, MalformedInputsThrowTheMatchingError) {
    for (const auto& c : BadCases()) {
        // Tags any failure with the case name, since every case runs inside one test.
        SCOPED_TRACE(c.name);
        try {
            switch (c.via) {
            case Via::Packed:
                ReadPackedDib(c.data);
                break;
            case Via::Dib:
                ReadDibPicture(c.data);
                break;
            case Via::Bitmap:
                ReadBitmapPicture(c.data);
                break;
            case Via::Glyph:
                ReadGlyph(c.data);
                break;
            }
            // Reached only when the reader returned normally. Exceptions other than EInvalidData
            // are not caught here and fail the whole test.
            ADD_FAILURE() << "no error raised";
        } catch (const EInvalidData& e) {
            const std::string what = e.what();
            if (c.exact)
                EXPECT_EQ(what, c.message);
            else
                EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

} // namespace
