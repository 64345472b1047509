// Decoding of the stored bitmap forms. Every read is bounds-checked: the data comes from the
// executable today, but a damaged or hand-edited resource must end in EInvalidData, not a crash.
#include "platform/formats/Dib.h"

#include <array>
#include <bit>
#include <optional>
#include <string>
#include <string_view>

namespace {

// These are the same limits TDirectDrawSurface keeps (16384 a side, 1 << 26 pixels), so any
// picture that decodes also fits a surface.
constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 64ll * 1024 * 1024;
// These are the two header sizes the reader accepts: 40 is the BITMAPINFOHEADER layout and 12 is
// the older BITMAPCOREHEADER layout.
constexpr std::uint32_t kHeaderInfo = 40;
constexpr std::uint32_t kHeaderCore = 12;
// These are the biCompression codes BI_RGB, BI_RLE8, BI_RLE4 and BI_BITFIELDS; ReadHeader refuses
// any higher code.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;
// Lookup entries for indices the colour table does not hold carry this top byte (plus the index
// in the low byte), so that a whole row can be checked with one OR instead of a compare per pixel.
constexpr std::uint32_t kBadIndex = 0xFF000000u;

// Every decoding failure goes through here, so callers only ever see EInvalidData.
[[noreturn]] void Fail(const std::string& message) {
    throw EInvalidData(message);
}

// Little-endian cursor over the data; a read past the end throws with the name of what was read.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return data_.size() - pos_; }
    std::span<const std::uint8_t> Rest() const { return data_.subspan(pos_); }
    // The length is compared as a 64-bit count against what is left, before any narrowing to
    // size_t, so a huge count from a damaged header fails instead of wrapping; pos_ therefore
    // never exceeds the data size.
    std::span<const std::uint8_t> Take(std::uint64_t n, std::string_view what) {
        if (n > Remaining()) {
            Fail(std::string(what) + " runs past the end of the data (" + std::to_string(n) +
                 " bytes needed, " + std::to_string(Remaining()) + " left)");
        }
        const auto bytes = data_.subspan(pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return bytes;
    }
    // No check is made here: DecodeDib only passes positions it has already proved lie inside the
    // data.
    void SkipTo(std::size_t position) { pos_ = position; }
    std::uint8_t U8(std::string_view what) { return Take(1, what)[0]; }
    std::uint16_t U16(std::string_view what) { return Le16(Take(2, what).data()); }
    std::uint32_t U32(std::string_view what) { return Le32(Take(4, what).data()); }

    static std::uint16_t Le16(const std::uint8_t* p) {
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }
    // The top byte is widened before the shift so that a value of 0x80 or more is not shifted into
    // the sign bit of int.
    static std::uint32_t Le32(const std::uint8_t* p) {
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

struct Header {
    std::uint32_t Size = 0;
    std::int64_t Width = 0, Height = 0; // Height is positive; TopDown says which row comes first
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = kRgb;
    std::uint32_t SizeImage = 0;
    std::uint32_t ColoursUsed = 0;
};

// Field offsets are relative to the byte after Size: width at 0, height at 4, bit count at 10,
// compression at 12, image size at 16, colours used at 28. A core header has 16-bit unsigned sides
// and no compression field, so Compression stays kRgb.
Header ReadHeader(ByteReader& in) {
    Header h;
    h.Size = in.U32("DIB header");
    if (h.Size == kHeaderInfo) {
        const auto p = in.Take(kHeaderInfo - 4, "DIB header").data();
        h.Width = static_cast<std::int32_t>(ByteReader::Le32(p));
        // The height is kept in 64 bits so that negating INT32_MIN for a top-down picture cannot
        // overflow.
        const std::int64_t height = static_cast<std::int32_t>(ByteReader::Le32(p + 4));
        h.TopDown = height < 0;
        h.Height = height < 0 ? -height : height;
        h.BitCount = ByteReader::Le16(p + 10);
        h.Compression = ByteReader::Le32(p + 12);
        h.SizeImage = ByteReader::Le32(p + 16);
        h.ColoursUsed = ByteReader::Le32(p + 28);
    } else if (h.Size == kHeaderCore) {
        const auto p = in.Take(kHeaderCore - 4, "DIB header").data();
        h.Width = ByteReader::Le16(p);
        h.Height = ByteReader::Le16(p + 2);
        h.BitCount = ByteReader::Le16(p + 6);
    } else {
        Fail("DIB is invalid");
    }
    if (h.Compression > kBitFields) Fail("DIB is invalid");
    return h;
}

// The side limits are tested before the product, so Width * Height never exceeds 2^28 and cannot
// overflow in 64 bits. RLE8 needs 8 bits, RLE4 needs 4 bits, and bit fields need 16 or 32 bits.
void CheckHeader(const Header& h) {
    const int bpp = h.BitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        Fail("DIB bit depth " + std::to_string(bpp) + " is not supported");
    if ((h.Compression == kRle8 && bpp != 8) || (h.Compression == kRle4 && bpp != 4) ||
        (h.Compression == kBitFields && bpp != 16 && bpp != 32)) {
        Fail("DIB compression " + std::to_string(h.Compression) + " does not suit bit depth " +
             std::to_string(bpp));
    }
    if (h.Width <= 0 || h.Height <= 0 || h.Width > kMaxSide || h.Height > kMaxSide ||
        h.Width * h.Height > kMaxPixels) {
        Fail("DIB size " + std::to_string(h.Width) + "x" + std::to_string(h.Height) +
             " is out of range");
    }
    if (h.TopDown && (h.Compression == kRle8 || h.Compression == kRle4))
        Fail("DIB is top-down and RLE-compressed, which cannot be");
}

// How one colour channel sits in a 16- or 32-bit pixel; the value is scaled to 0..255.
struct Channel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint64_t Max = 0;

    // For example, mask 0x03E0 gives Shift 5 and Max 31. Extract then maps 31 to (31*255+15)/31 =
    // 255 and 16 to 132, with rounding to nearest. A zero mask leaves Max 0, and that channel
    // reads as 0.
    explicit Channel(std::uint32_t mask) : Mask(mask) {
        if (mask == 0) return;
        Shift = std::countr_zero(mask);
        Max = (std::uint64_t{1} << std::bit_width(mask >> Shift)) - 1;
    }
    std::uint32_t Extract(std::uint32_t v) const {
        if (Max == 0) return 0;
        const std::uint64_t x = (v & Mask) >> Shift;
        return static_cast<std::uint32_t>((x * 255 + Max / 2) / Max);
    }
};

struct Layout {
    Header H;
    std::array<std::uint32_t, 256> Lut{}; // index -> colour, or kBadIndex | index
    std::array<std::uint32_t, 3> Masks{};
};

// Without stored masks, 16 bits means 5-5-5 and 32 bits means 8-8-8. The table holds ColoursUsed
// entries, or 2^bpp when that is 0. Entries are BGR triples under a core header and BGR quads
// otherwise. A table read for a 16-, 24- or 32-bit picture is only skipped over.
void ReadMasksAndTable(ByteReader& in, Layout& l) {
    const Header& h = l.H;
    if (h.BitCount == 16) l.Masks = {0x7C00, 0x03E0, 0x001F};
    if (h.BitCount == 32) l.Masks = {0xFF0000, 0x00FF00, 0x0000FF};
    if (h.Compression == kBitFields && h.Size == kHeaderInfo) {
        for (auto& m : l.Masks)
            m = in.U32("DIB colour masks");
    }
    std::uint64_t count = h.Size == kHeaderInfo ? h.ColoursUsed : 0;
    if (count == 0 && h.BitCount <= 8) count = std::uint64_t{1} << h.BitCount;
    if (count > 256)
        Fail("DIB colour table has " + std::to_string(count) + " entries (at most 256)");
    const std::size_t entry = h.Size == kHeaderCore ? 3 : 4;
    const auto table = in.Take(count * entry, "DIB colour table");
    // Every index from count to 255 gets a marked entry. For a 4-bit picture with ColoursUsed 6,
    // indices 6 to 15 fail when a pixel uses them.
    for (std::size_t i = 0; i < 256; ++i) {
        if (i < count) {
            const auto* e = table.data() + i * entry;
            l.Lut[i] = static_cast<std::uint32_t>(e[2]) << 16 | e[1] << 8 | e[0];
        } else {
            l.Lut[i] = kBadIndex | static_cast<std::uint32_t>(i);
        }
    }
}

// The table size is recovered by scanning for the first marked entry. This works because real
// entries run contiguously from 0 and never have a top byte set.
[[noreturn]] void FailIndex(std::uint32_t badEntry, const Layout& l) {
    std::size_t count = 0;
    while (count < 256 && (l.Lut[count] & kBadIndex) == 0)
        ++count;
    Fail("DIB pixel uses colour index " + std::to_string(badEntry & 0xFF) + " but its table has " +
         std::to_string(count) + " entries");
}

// One stored row of an uncompressed or bit-field picture into `out` (Width pixels).
void DecodeRow(const std::uint8_t* src, const Layout& l, std::uint32_t* out) {
    const auto width = static_cast<std::size_t>(l.H.Width);
    switch (l.H.BitCount) {
    case 1:
    case 4:
    case 8: {
        const int bpp = l.H.BitCount;
        // For 1 and 4 bits the leftmost pixel sits in the high bits. At 4 bits, x = 0 gives shift
        // 4 and x = 1 gives shift 0. At 1 bit, x = 0 gives shift 7.
        const int perByte = 8 / bpp;
        const unsigned mask = (1u << bpp) - 1;
        // Every looked-up value is ORed in, so a single test after the row shows whether any
        // marked entry was hit. The second pass runs only then, to report the first bad index.
        std::uint32_t seen = 0;
        if (bpp == 8) { // the common case gets a loop without shifts
            for (std::size_t x = 0; x < width; ++x)
                seen |= out[x] = l.Lut[src[x]];
        } else {
            for (std::size_t x = 0; x < width; ++x) {
                const int shift = 8 - bpp * (1 + static_cast<int>(x % perByte));
                seen |= out[x] = l.Lut[(src[x / perByte] >> shift) & mask];
            }
        }
        if (seen & kBadIndex) {
            for (std::size_t x = 0; x < width; ++x)
                if (out[x] & kBadIndex) FailIndex(out[x], l);
        }
        break;
    }
    // Stored 24-bit pixels are blue, green, red in that byte order.
    case 24:
        for (std::size_t x = 0; x < width; ++x, src += 3)
            out[x] = static_cast<std::uint32_t>(src[2]) << 16 | src[1] << 8 | src[0];
        break;
    default: { // 16 and 32 bits, through the masks
        const Channel r(l.Masks[0]), g(l.Masks[1]), b(l.Masks[2]);
        const bool wide = l.H.BitCount == 32;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t v =
                wide ? ByteReader::Le32(src + 4 * x) : ByteReader::Le16(src + 2 * x);
            out[x] = r.Extract(v) << 16 | g.Extract(v) << 8 | b.Extract(v);
        }
    }
    }
}

// Rows are padded to whole 32-bit words. For example, width 3 at 24 bits gives 12 bytes, and width
// 10 at 1 bit gives 4 bytes.
std::uint64_t Stride(const Header& h) {
    return ((static_cast<std::uint64_t>(h.Width) * h.BitCount + 31) / 32) * 4;
}

void DecodeUncompressed(std::span<const std::uint8_t> bits, const Layout& l, DecodedPicture& pic) {
    const auto stride = static_cast<std::size_t>(Stride(l.H));
    const auto w = static_cast<std::size_t>(l.H.Width);
    const auto h = static_cast<std::size_t>(l.H.Height);
    for (std::size_t row = 0; row < h; ++row) {
        // Bottom-up pictures store the last screen row first, so stored row 0 lands at output row
        // h - 1.
        const std::size_t dest = l.H.TopDown ? row : h - 1 - row;
        // This stays in bounds because DecodeDib has already taken stride * height bytes for the
        // bits.
        DecodeRow(bits.data() + row * stride, l, pic.Pixels.data() + dest * w);
    }
}

// Run-length decoding shared by RLE8 and RLE4. Positions count from the bottom-left corner;
// anything that lands outside the picture is dropped, and pixels never written keep entry 0.
class RleDecoder {
public:
    RleDecoder(std::span<const std::uint8_t> stream, const Layout& l, DecodedPicture& pic)
        : s_(stream), l_(l), pic_(pic), nibbles_(l.H.Compression == kRle4) {}

    // Returns the number of stream bytes up to and including the end-of-bitmap code.
    std::size_t Run() {
        // Each code is two bytes. A nonzero first byte is a run. Otherwise the second byte
        // selects: 0 ends the line, 1 ends the bitmap, 2 is a delta followed by dx and dy bytes,
        // and 3 or more is an absolute run of that many pixels.
        for (;;) {
            Need(2);
            const std::uint8_t a = s_[p_], b = s_[p_ + 1];
            p_ += 2;
            if (a > 0) {
                Encoded(a, b);
            } else if (b == 0) {
                x_ = 0;
                ++y_;
            } else if (b == 1) {
                return p_;
            } else if (b == 2) {
                Need(2);
                x_ += s_[p_];
                y_ += s_[p_ + 1];
                p_ += 2;
            } else {
                Absolute(b);
            }
        }
    }

private:
    // Every advance of p_ is preceded by a Need for those bytes, so p_ never passes the stream end
    // and the subtraction cannot wrap.
    void Need(std::size_t n) const {
        if (s_.size() - p_ < n) Fail("RLE-compressed DIB bits run past the end of the data");
    }
    std::uint32_t Colour(unsigned index) const {
        const std::uint32_t c = l_.Lut[index];
        if (c & kBadIndex) FailIndex(c, l_);
        return c;
    }
    // y_ counts up from the bottom, so stream row 0 is output row Height - 1. Rows past the top
    // yield null, and their pixels are dropped.
    std::uint32_t* Row() const {
        if (y_ >= l_.H.Height) return nullptr;
        return pic_.Pixels.data() + (l_.H.Height - 1 - y_) * l_.H.Width;
    }
    void Encoded(unsigned count, std::uint8_t value) {
        // Both colours are checked even when the run lands outside the picture, so a bad index
        // fails wherever it appears. For RLE8 both colours are the same value.
        const std::uint32_t first = Colour(nibbles_ ? value >> 4 : value);
        const std::uint32_t second = Colour(nibbles_ ? value & 15 : value);
        if (auto* row = Row()) {
            // For example, RLE4 count 5 with value 0x12 writes 1, 2, 1, 2, 1. The run is clipped
            // at Width, but x_ still moves by the full count.
            const std::int64_t end = std::min<std::int64_t>(x_ + count, l_.H.Width);
            for (std::int64_t x = x_; x < end; ++x)
                row[x] = (x - x_) % 2 ? second : first;
        }
        x_ += count;
    }
    void Absolute(unsigned count) {
        // Absolute data is padded to an even byte count. For example, RLE4 with 5 pixels uses 3
        // bytes padded to 4, and RLE8 with 3 pixels uses 4 bytes. The whole padded span is checked
        // before any byte is read.
        const std::size_t bytes = nibbles_ ? (count + 1) / 2 : count;
        const std::size_t padded = (bytes + 1) & ~std::size_t{1};
        Need(padded);
        auto* row = Row();
        for (unsigned i = 0; i < count; ++i) {
            const std::uint8_t byte = s_[p_ + (nibbles_ ? i / 2 : i)];
            const std::uint32_t c = Colour(!nibbles_ ? byte : i % 2 ? byte & 15 : byte >> 4);
            if (row && x_ + i < l_.H.Width) row[x_ + i] = c;
        }
        x_ += count;
        p_ += padded;
    }

    std::span<const std::uint8_t> s_;
    const Layout& l_;
    DecodedPicture& pic_;
    bool nibbles_;
    std::size_t p_ = 0;
    std::int64_t x_ = 0, y_ = 0; // each code moves them by at most 255, so they cannot overflow
};

// `bitsOffset`, when known (from a file header), is where the bits start relative to `dib`.
DecodedPicture DecodeDib(std::span<const std::uint8_t> dib, std::optional<std::uint64_t> bitsOffset,
                         std::size_t* consumed) {
    // The order is header, checks, masks and table, optional jump to the bits, length-checked
    // bits, then pixel allocation and decoding.
    ByteReader in(dib);
    Layout l;
    l.H = ReadHeader(in);
    CheckHeader(l.H);
    ReadMasksAndTable(in, l);
    if (bitsOffset) {
        // The offset must not point back into the tables or past the data. The message adds 14
        // back so that it reports the offset as the file states it.
        if (*bitsOffset < in.Position() || *bitsOffset > dib.size())
            Fail("bitmap file's bits offset " + std::to_string(*bitsOffset + 14) +
                 " does not point past its colour table and inside the file");
        in.SkipTo(static_cast<std::size_t>(*bitsOffset));
    }
    const bool rle = l.H.Compression == kRle8 || l.H.Compression == kRle4;
    // The bits are length-checked before the pixels are allocated; writers set biSizeImage for
    // compressed bits, and when one did not, the end-of-bitmap code decides where they stop.
    const std::size_t bitsStart = in.Position();
    // For uncompressed bits the full length is at most 2^30 bytes, so the 64-bit product is exact
    // before Take compares it.
    const auto bits = !rle                 ? in.Take(Stride(l.H) * l.H.Height, "DIB pixel data")
                      : l.H.SizeImage != 0 ? in.Take(l.H.SizeImage, "DIB pixel data")
                                           : in.Rest();
    DecodedPicture pic;
    pic.Width = static_cast<int>(l.H.Width);
    pic.Height = static_cast<int>(l.H.Height);
    pic.BitCount = l.H.BitCount;
    // For RLE, Lut[0] is always a real colour, because a 4- or 8-bit table holds at least one
    // entry. Uncompressed pictures have every pixel overwritten.
    pic.Pixels.resize(static_cast<std::size_t>(l.H.Width * l.H.Height), rle ? l.Lut[0] : 0);
    if (!rle) {
        DecodeUncompressed(bits, l, pic);
    } else {
        const std::size_t used = RleDecoder(bits, l, pic).Run();
        // Without biSizeImage, consumption ends just after the end-of-bitmap code instead of at
        // the end of the data.
        if (l.H.SizeImage == 0) in.SkipTo(bitsStart + used);
    }
    if (consumed) *consumed = in.Position();
    return pic;
}

// Bytes outside printable ASCII become '?' so that error messages stay readable.
std::string Printable(std::span<const std::uint8_t> bytes) {
    std::string s;
    for (auto c : bytes)
        s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return s;
}

void ExpectClassName(ByteReader& in, std::string_view expected) {
    const auto length = in.U8("picture class name");
    const auto name = in.Take(length, "picture class name");
    // The comparison is exact and case-sensitive.
    if (std::string_view(reinterpret_cast<const char*>(name.data()), name.size()) != expected)
        Fail("picture class is \"" + Printable(name) + "\", expected \"" + std::string(expected) +
             "\"");
}

// A u32 LE byte count, then a BMP file of exactly that many bytes.
DecodedPicture ReadCountedBmp(ByteReader& in) {
    const std::uint32_t count = in.U32("bitmap byte count");
    if (count > in.Remaining())
        Fail("bitmap byte count " + std::to_string(count) + " runs past the end of the data (" +
             std::to_string(in.Remaining()) + " bytes left)");
    ByteReader file(in.Take(count, "bitmap"));
    const auto head = file.Take(14, "bitmap file header");
    // The 14-byte file header holds "BM", the file size, reserved fields, and the bits offset at
    // byte 10.
    if (head[0] != 'B' || head[1] != 'M') Fail("bitmap file does not start with \"BM\"");
    const std::uint32_t offBits = ByteReader::Le32(head.data() + 10);
    if (offBits != 0 && offBits < 14)
        Fail("bitmap file's bits offset " + std::to_string(offBits) + " points into its header");
    std::optional<std::uint64_t> bitsOffset;
    // An offset of 0 means the bits directly follow the tables. Any other offset is made relative
    // to the DIB by removing the file header's 14 bytes.
    if (offBits != 0) bitsOffset = offBits - 14;
    return DecodeDib(file.Rest(), bitsOffset, nullptr);
}

} // namespace

DecodedPicture ReadPackedDib(std::span<const std::uint8_t> data, std::size_t* consumed) {
    // With no file header there is no bits offset, so the bits are taken as following the colour
    // table directly.
    return DecodeDib(data, std::nullopt, consumed);
}

DecodedPicture ReadDibPicture(std::span<const std::uint8_t> data) {
    ByteReader in(data);
    ExpectClassName(in, "TDIB");
    return ReadPackedDib(in.Rest());
}

DecodedPicture ReadBitmapPicture(std::span<const std::uint8_t> data) {
    ByteReader in(data);
    ExpectClassName(in, "TBitmap");
    return ReadCountedBmp(in);
}

DecodedPicture ReadGlyph(std::span<const std::uint8_t> data) {
    // This is the same as ReadBitmapPicture, except that no class name comes first.
    ByteReader in(data);
    return ReadCountedBmp(in);
}
