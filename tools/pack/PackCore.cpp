// Colour keying, palette reduction and encoding of the stored bitmap forms for the packer.
#include "tools/pack/PackCore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace pack {

namespace {

// Largest accepted width or height; PackPicture rejects anything above it, which keeps Width *
// Height * 4 at most 2^30 bytes.
constexpr int kMaxSide = 16384;

// ---- Perceptual colour space -------------------------------------------------------------
// Distances are taken in Oklab, where equal steps look about equally large; plain RGB distance
// wastes palette entries on greens and starves the dark blues of the sky scenes.

struct Lab {
    // A colour in Oklab, as produced by LinearToLab: L is lightness, A and B the two colour axes.
    float L = 0, A = 0, B = 0;
};

// Squared Euclidean distance in Oklab; callers only compare distances, so the square root is never
// taken.
float Distance2(const Lab& p, const Lab& q) {
    const float dl = p.L - q.L, da = p.A - q.A, db = p.B - q.B;
    return dl * dl + da * da + db * db;
}

// Maps an sRGB byte to linear light. The table is built once on first use, as a function-local
// static. Example: 128 gives ((0.502 + 0.055) / 1.055)^2.4, about 0.216.
const std::array<float, 256>& LinearTable() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double s = i / 255.0;
            t[i] =
                static_cast<float>(s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

// Converts linear-light RGB (0..1) to Oklab: a 3x3 mix into three intermediate responses, a cube
// root of each, then a second 3x3 mix. ToLab and the dithering path in MapPixels both feed it from
// LinearTable.
Lab LinearToLab(float r, float g, float b) {
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Unpacks 0x00RRGGBB, decodes each byte through LinearTable and converts; for example 0x0080FF
// uses lin[0], lin[128] and lin[255].
Lab ToLab(Colour c) {
    const auto& lin = LinearTable();
    return LinearToLab(lin[c >> 16 & 0xFF], lin[c >> 8 & 0xFF], lin[c & 0xFF]);
}

// Inverse of LinearTable for one channel. It clamps to 0..1 first, so out-of-gamut results from
// FromLab land on 0 or 255 instead of going out of byte range.
int ToSrgb8(float linear) {
    const float v = std::clamp(linear, 0.0f, 1.0f);
    const double s = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(s * 255));
}

// Converts Oklab back to 0x00RRGGBB: the inverse of LinearToLab (mix, cube, mix), then ToSrgb8 per
// channel. Rounding to bytes can turn two nearby centres into the same colour, which Quantise
// later removes.
Colour FromLab(const Lab& c) {
    const float l = c.L + 0.3963377774f * c.A + 0.2158037573f * c.B;
    const float m = c.L - 0.1055613458f * c.A - 0.0638541728f * c.B;
    const float s = c.L - 0.0894841775f * c.A - 1.2914855480f * c.B;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    const int r = ToSrgb8(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3);
    const int g = ToSrgb8(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3);
    const int b = ToSrgb8(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3);
    return static_cast<Colour>(r << 16 | g << 8 | b);
}

// ---- Nearest palette entry ---------------------------------------------------------------

// Entries sorted by lightness, so that a search can stop once lightness alone is too far off.
class NearestFinder {
public:
    // Copies each palette colour with its position, then sorts by L. Index keeps the caller's
    // numbering, so Find returns positions in the original palette, not in the sorted order.
    explicit NearestFinder(const std::vector<Lab>& palette) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            entries_.push_back({palette[i], i});
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.C.L < b.C.L; });
    }
    // Starts at the first entry whose L is not below q.L and walks outward in both directions.
    // Entries are sorted by L, so once the squared lightness gap alone reaches the best full
    // distance, every entry further out in that direction is at least as far and the walk stops.
    // An empty palette gives 0.
    std::size_t Find(const Lab& q) const {
        const auto start = std::lower_bound(entries_.begin(), entries_.end(), q.L,
                                            [](const Entry& e, float l) { return e.C.L < l; }) -
                           entries_.begin();
        float best = std::numeric_limits<float>::max();
        std::size_t bestIndex = 0;
        auto visit = [&](std::ptrdiff_t k) {
            const float dl = entries_[k].C.L - q.L;
            // Pruning test; returning false ends the walk in the current direction.
            if (dl * dl >= best) return false;
            const float d = Distance2(entries_[k].C, q);
            // Equal distances go to the smaller original index, so the result does not depend on
            // how the unstable sort ordered entries with the same L.
            if (d < best || (d == best && entries_[k].Index < bestIndex)) {
                best = d;
                bestIndex = entries_[k].Index;
            }
            return true;
        };
        const auto n = static_cast<std::ptrdiff_t>(entries_.size());
        // Walks up from start (entries with equal or greater L), then down from start - 1. best
        // carries over, so the second walk is pruned by what the first one found.
        for (std::ptrdiff_t k = start; k < n && visit(k); ++k) {
        }
        for (std::ptrdiff_t k = start - 1; k >= 0 && visit(k); --k) {
        }
        return bestIndex;
    }

private:
    struct Entry {
        Lab C;
        std::size_t Index;
    };
    std::vector<Entry> entries_;
};

// ---- Median cut and k-means --------------------------------------------------------------

struct Sample {
    Lab C;
    double Weight; // how many pixels have this colour
};

// Reads L, A or B for axis 0, 1 or 2, letting MeasureBox and MedianCut treat the three channels
// alike.
float Axis(const Lab& c, int axis) {
    return axis == 0 ? c.L : axis == 1 ? c.A : c.B;
}

struct Box {
    std::size_t Begin, End; // range of samples
    double Score = 0;       // weighted squared spread along Axis: what splitting it would gain
    int SplitAxis = 0;
};

// For each axis, computes the weighted sum of squares about the weighted mean, sum2 - sum^2 / w.
// It keeps the axis with the largest value as SplitAxis and that value as Score. Example: weights
// 1 and 1 at L = 0.2 and 0.6 give 0.4 - 0.64 / 2 = 0.08 on the L axis.
Box MeasureBox(const std::vector<Sample>& s, std::size_t begin, std::size_t end) {
    Box box{begin, end};
    // A range of one sample (or none) cannot be split: Score stays 0, which MedianCut treats as
    // finished.
    if (end - begin < 2) return box;
    for (int axis = 0; axis < 3; ++axis) {
        double w = 0, sum = 0, sum2 = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const double v = Axis(s[i].C, axis);
            w += s[i].Weight;
            sum += s[i].Weight * v;
            sum2 += s[i].Weight * v * v;
        }
        const double spread = sum2 - sum * sum / w;
        // The test is strictly greater, so a box with zero spread on every axis (all samples the
        // same Lab) keeps Score 0 and is never chosen for splitting.
        if (spread > box.Score) box = {begin, end, spread, axis};
    }
    return box;
}

// Splits the samples into `count` boxes, each time cutting the box with the largest weighted
// spread at its weighted median.
std::vector<Box> MedianCut(std::vector<Sample>& s, std::size_t count) {
    // Starts with one box over every sample. Each pass replaces the widest box with its lower part
    // and appends its upper part, so the boxes always tile s as contiguous ranges.
    std::vector<Box> boxes{MeasureBox(s, 0, s.size())};
    while (boxes.size() < count) {
        const auto it =
            std::max_element(boxes.begin(), boxes.end(),
                             [](const Box& a, const Box& b) { return a.Score < b.Score; });
        // Stops early when no box has positive spread, so fewer than count boxes can come back.
        if (it->Score <= 0) break;
        const Box box = *it;
        // Reorders only this box's range along its split axis; the ranges of the other boxes are
        // untouched, so their Begin and End stay valid.
        std::sort(s.begin() + box.Begin, s.begin() + box.End,
                  [&](const Sample& a, const Sample& b) {
                      return Axis(a.C, box.SplitAxis) < Axis(b.C, box.SplitAxis);
                  });
        double total = 0, seen = 0;
        for (std::size_t i = box.Begin; i < box.End; ++i)
            total += s[i].Weight;
        // mid is the first position where the running weight reaches half the box's total, held
        // within Begin + 1 .. End - 1 so both halves keep a sample. Example: weights 1, 1, 10 give
        // running sums 1 and 2, both below 6, and the loop ends with mid = Begin + 2. The heavy
        // sample then forms the upper box alone.
        std::size_t mid = box.Begin + 1;
        for (std::size_t i = box.Begin; i + 1 < box.End; ++i) {
            seen += s[i].Weight;
            mid = i + 1;
            if (seen >= total / 2) break;
        }
        *it = MeasureBox(s, box.Begin, mid);
        boxes.push_back(MeasureBox(s, mid, box.End));
    }
    return boxes;
}

// Returns the weighted mean colour of a range. w is positive here because every box that MedianCut
// produces holds at least one sample, and every weight is a pixel count.
Lab Mean(const std::vector<Sample>& s, std::size_t begin, std::size_t end) {
    double w = 0, l = 0, a = 0, b = 0;
    for (std::size_t i = begin; i < end; ++i) {
        w += s[i].Weight;
        l += s[i].Weight * s[i].C.L;
        a += s[i].Weight * s[i].C.A;
        b += s[i].Weight * s[i].C.B;
    }
    return {static_cast<float>(l / w), static_cast<float>(a / w), static_cast<float>(b / w)};
}

// A few Lloyd passes: move each centre to the mean of the colours nearest to it.
void Refine(const std::vector<Sample>& s, std::vector<Lab>& centres, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        // Rebuilt every pass because the centres have moved; Find then assigns each sample to its
        // nearest current centre.
        const NearestFinder finder(centres);
        // Holds per centre the total weight, then the weighted sums of L, A and B.
        std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
        for (const auto& sample : s) {
            auto& sum = sums[finder.Find(sample.C)];
            sum[0] += sample.Weight;
            sum[1] += sample.Weight * sample.C.L;
            sum[2] += sample.Weight * sample.C.A;
            sum[3] += sample.Weight * sample.C.B;
        }
        for (std::size_t k = 0; k < centres.size(); ++k) {
            if (sums[k][0] > 0) // an empty centre keeps its place
                centres[k] = {static_cast<float>(sums[k][1] / sums[k][0]),
                              static_cast<float>(sums[k][2] / sums[k][0]),
                              static_cast<float>(sums[k][3] / sums[k][0])};
        }
    }
}

// Distinct opaque colours, sorted, with how often each occurs.
std::vector<std::pair<Colour, std::size_t>> Histogram(const KeyedImage& image) {
    // Counts only opaque pixels, so the key never competes for a palette slot.
    std::vector<Colour> colours;
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        if (!image.Transparent[i]) colours.push_back(image.Pixels[i]);
    // Sorting puts equal colours side by side, so one pass that counts runs yields each distinct
    // colour with its count, in ascending colour order.
    std::sort(colours.begin(), colours.end());
    std::vector<std::pair<Colour, std::size_t>> hist;
    for (const Colour c : colours) {
        if (hist.empty() || hist.back().first != c)
            hist.push_back({c, 1});
        else
            ++hist.back().second;
    }
    return hist;
}

std::vector<Colour> ChoosePalette(const std::vector<std::pair<Colour, std::size_t>>& hist,
                                  std::size_t slots) {
    std::vector<Colour> palette;
    // With few enough distinct colours, they are used exactly, in ascending order, with no colour
    // space round trip.
    if (hist.size() <= slots) {
        for (const auto& h : hist)
            palette.push_back(h.first);
        return palette;
    }
    std::vector<Sample> samples;
    for (const auto& h : hist)
        samples.push_back({ToLab(h.first), static_cast<double>(h.second)});
    std::vector<Lab> centres;
    // With more colours than slots, median cut gives one starting centre per box (at most slots of
    // them), and six Lloyd passes then refine them.
    for (const Box& box : MedianCut(samples, slots))
        centres.push_back(Mean(samples, box.Begin, box.End));
    Refine(samples, centres, 6);
    for (const Lab& c : centres)
        palette.push_back(FromLab(c));
    return palette;
}

// Maps opaque pixels to the nearest palette entry; with `dither`, carries part of each pixel's
// error to its neighbours (Floyd-Steinberg, damped so that flat areas stay flat).
void MapPixels(const KeyedImage& image, const std::vector<Colour>& palette, std::size_t first,
               bool dither, std::vector<std::uint8_t>& indices) {
    // Converts the palette once. Find returns a position in palette, which is offset by first (1
    // when entry 0 holds the key).
    std::vector<Lab> labs;
    for (const Colour c : palette)
        labs.push_back(ToLab(c));
    const NearestFinder finder(labs);
    const auto w = static_cast<std::size_t>(image.Width);
    // Passes on only this fraction of each pixel's error, so small errors do not spread through
    // flat areas.
    constexpr float kStrength = 0.75f;
    // Two rows of carried error, each with a spare cell at either end: pixel x's cell is x + 1.
    std::vector<std::array<float, 3>> err(dither ? 2 * (w + 2) : 0, {0, 0, 0});
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.Height); ++y) {
        std::array<float, 3>* cur = nullptr;
        std::array<float, 3>* next = nullptr;
        if (dither) {
            // The two halves of err swap roles each row. next is cleared because it still holds
            // the error carried into the previous row.
            cur = err.data() + (y % 2) * (w + 2);
            next = err.data() + ((y + 1) % 2) * (w + 2);
            std::fill(next, next + w + 2, std::array<float, 3>{0, 0, 0});
        }
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t i = y * w + x;
            if (image.Transparent[i]) continue; // keyed pictures are never dithered anyway
            const Colour c = image.Pixels[i];
            if (!dither) {
                indices[i] = static_cast<std::uint8_t>(first + finder.Find(ToLab(c)));
                continue;
            }
            // Error is diffused in sRGB byte units, not in Oklab. The wanted value is the pixel's
            // channel plus what earlier pixels carried here, clamped to 0..255.
            const std::array<int, 3> want = {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF),
                                             int(c & 0xFF)};
            std::array<float, 3> v{};
            for (int k = 0; k < 3; ++k)
                v[k] = std::clamp(want[k] + cur[x + 1][k], 0.0f, 255.0f);
            const auto& lin = LinearTable();
            // Rounds the carried value back to a byte so it can go through LinearTable; v is
            // clamped, so the index stays within 0..255.
            const auto pick = finder.Find(
                LinearToLab(lin[int(v[0] + 0.5f)], lin[int(v[1] + 0.5f)], lin[int(v[2] + 0.5f)]));
            indices[i] = static_cast<std::uint8_t>(first + pick);
            const Colour got = palette[pick];
            for (int k = 0; k < 3; ++k) {
                // k = 0, 1 and 2 shift by 16, 8 and 0, picking R, G and B of the chosen entry.
                // Example: v = 200 on red with a chosen red of 180 gives e = 0.75 * 20 = 15, which
                // is sent on as 6.56, 2.81, 4.69 and 0.94.
                const float e = kStrength * (v[k] - float(got >> (16 - 8 * k) & 0xFF));
                // With pixel x at cell x + 1, the right neighbour is x + 2 on this row; below-left
                // is x, below is x + 1 and below-right is x + 2 on the next row. The spare end
                // cells absorb the error from the first and last columns.
                cur[x + 2][k] += e * 7 / 16;
                next[x][k] += e * 3 / 16;
                next[x + 1][k] += e * 5 / 16;
                next[x + 2][k] += e * 1 / 16;
            }
        }
    }
}

// ---- Stored forms ------------------------------------------------------------------------

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian, low byte first, as the BMP structures need; Put32 is two Put16 calls, low
// half first.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Pixels past the last non-zero one are left to the end-of-line code: the reader leaves
// unwritten pixels at entry 0, which for keyed pictures is the key.
std::size_t TrimmedLength(const std::uint8_t* row, std::size_t n) {
    while (n > 0 && row[n - 1] == 0)
        --n;
    return n;
}

// Encodes one RLE8 row. Encoded runs are a count byte and an index byte. A 0 byte starts an
// escape, where 0, 1 and 2 are reserved (end of line, end of bitmap, delta) and 3..255 begin an
// absolute block of that many indices, padded to even length. Example: 5,5,5,7,8,9 gives 3,5 then
// 0,3,7,8,9,0.
void EncodeRle8Row(const std::uint8_t* row, std::size_t n, Bytes& out) {
    n = TrimmedLength(row, n);
    for (std::size_t i = 0; i < n;) {
        std::size_t run = 1;
        // Caps runs at 255, the largest count byte.
        while (i + run < n && run < 255 && row[i + run] == row[i])
            ++run;
        // A run of two costs 2 bytes as one encoded pair against 4 bytes as two single pixels, so
        // any run of two or more is encoded.
        if (run >= 2) {
            out.insert(out.end(), {static_cast<std::uint8_t>(run), row[i]});
            i += run;
            continue;
        }
        // Absolute mode pays off for three or more pixels and stops where a run of three starts.
        std::size_t j = i;
        // j stops at the row end, after 255 literals, or where three equal pixels begin, so that
        // run is encoded on the next pass.
        while (j < n && j - i < 255 && !(j + 2 < n && row[j] == row[j + 1] && row[j] == row[j + 2]))
            ++j;
        // One or two literals cannot use absolute mode, whose counts 1 and 2 are escape codes, so
        // each one becomes an encoded run of 1.
        if (j - i < 3) {
            for (; i < j; ++i)
                out.insert(out.end(), {1, row[i]});
            continue;
        }
        out.insert(out.end(), {0, static_cast<std::uint8_t>(j - i)});
        out.insert(out.end(), row + i, row + j);
        // Pads odd absolute blocks to a 16-bit boundary.
        if ((j - i) % 2) out.push_back(0);
        i = j;
    }
}

// Length of the alternating run a, b, a, b, ... starting at i (any two pixels make one).
std::size_t AlternatingRun(const std::uint8_t* row, std::size_t i, std::size_t n) {
    // Compares each pixel with the first or second of the pair, chosen by the parity of its
    // offset: offset 2 is checked against row[i], offset 3 against row[i + 1]. Offset 1 compares
    // row[i + 1] with itself, which is why any two pixels count. Example: 3,4,3,4,3,1 from i = 0
    // gives 5.
    std::size_t run = 1;
    while (i + run < n && run < 255 && row[i + run] == row[i + run % 2])
        ++run;
    return run;
}

// Encodes one RLE4 row. An encoded run is a count and one byte holding two 4-bit indices that
// alternate, high nibble first, so a single colour has both nibbles equal. Absolute blocks pack
// two indices per byte and are padded to an even byte count.
void EncodeRle4Row(const std::uint8_t* row, std::size_t n, Bytes& out) {
    n = TrimmedLength(row, n);
    for (std::size_t i = 0; i < n;) {
        std::size_t run = AlternatingRun(row, i, n);
        std::size_t j = i;
        // For a short alternating run, looks ahead for the stretch where no run of four or more
        // starts, capped at 254 pixels, to write as one absolute block.
        if (run < 4) {
            while (j < n && j - i < 254 && AlternatingRun(row, j, n) < 4)
                ++j;
            if (j - i < 3) run = j - i; // too short for absolute mode: one encoded run
        }
        // Encodes when the run is long enough, or when a literal stretch of 1 or 2 pixels was
        // folded into run; a run of 1 puts 0 in the low nibble.
        if (run >= 4 || j - i < 3) {
            const std::uint8_t second = run > 1 ? row[i + 1] : 0;
            out.insert(out.end(), {static_cast<std::uint8_t>(run),
                                   static_cast<std::uint8_t>(row[i] << 4 | second)});
            i += run;
            continue;
        }
        out.insert(out.end(), {0, static_cast<std::uint8_t>(j - i)});
        // Packs two pixels per byte, and an odd count leaves the last low nibble 0. Example: 5
        // pixels need 3 bytes plus one pad byte.
        const std::size_t bytes = (j - i + 1) / 2;
        for (std::size_t k = 0; k < bytes; ++k) {
            const std::uint8_t lo = i + 2 * k + 1 < j ? row[i + 2 * k + 1] : 0;
            out.push_back(static_cast<std::uint8_t>(row[i + 2 * k] << 4 | lo));
        }
        if (bytes % 2) out.push_back(0);
        i = j;
    }
}

// Builds the pixel data. Uncompressed rows are zero-padded to a 4-byte stride. Compressed rows end
// with 0, 0, except the last, which ends with 0, 1 (end of bitmap).
Bytes EncodeBits(const IndexedImage& image, int bpp, Compression compression) {
    const auto w = static_cast<std::size_t>(image.Width);
    const auto h = static_cast<std::size_t>(image.Height);
    Bytes out;
    for (std::size_t r = 0; r < h; ++r) { // bottom row first
        const std::uint8_t* row = image.Indices.data() + (h - 1 - r) * w;
        if (compression == Compression::None) {
            // Rounds the row's bit count up to a multiple of 32: 5 pixels at 4 bpp are 20 bits,
            // stored in 4 bytes; at 8 bpp they are 40 bits, stored in 8.
            const std::size_t stride = (w * bpp + 31) / 32 * 4;
            const std::size_t start = out.size();
            out.resize(start + stride, 0);
            // At 4 bpp the even pixel goes in the high nibble. resize has already zeroed the
            // bytes, so OR-ing is enough.
            for (std::size_t x = 0; x < w; ++x) {
                if (bpp == 8)
                    out[start + x] = row[x];
                else
                    out[start + x / 2] |= static_cast<std::uint8_t>(row[x] << (x % 2 ? 0 : 4));
            }
            continue;
        }
        if (compression == Compression::Rle8)
            EncodeRle8Row(row, w, out);
        else
            EncodeRle4Row(row, w, out);
        out.insert(out.end(), {0, static_cast<std::uint8_t>(r + 1 == h ? 1 : 0)});
    }
    return out;
}

// Writes one length byte followed by the characters, with no terminator.
Bytes ShortString(std::string_view s) {
    Bytes b(s.begin(), s.end());
    b.insert(b.begin(), static_cast<std::uint8_t>(s.size()));
    return b;
}

// A u32 byte count, then the BMP file: "BM" header whose bits offset follows the colour table.
Bytes CountedBmpFile(const Bytes& dib, std::size_t paletteSize) {
    Bytes out;
    // The count covers the 14-byte file header plus the DIB; the same value is repeated as the BMP
    // file size.
    Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    out.insert(out.end(), {'B', 'M'});
    Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    // Writes the two reserved 16-bit fields of the file header as 0.
    Put32(out, 0);
    // The bits offset adds the file header, the 40-byte info header that WritePackedDib writes,
    // and 4 bytes per colour-table entry.
    Put32(out, static_cast<std::uint32_t>(14 + 40 + 4 * paletteSize));
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

} // namespace

// Example: key 0xFF00FF becomes 0xFF00FE and key 0x000000 becomes 0x000001. Only blue changes, and
// it never carries into green.
Colour NudgeOffKey(Colour key) {
    // Blue is the channel where one step shows least.
    return (key & 0xFF) > 0 ? key - 1 : key + 1;
}

// Without a key every pixel is opaque and alpha is ignored. Transparent starts all 0, so only
// keyed pixels with alpha below 128 set it.
KeyedImage ApplyKey(const RgbaImage& image, std::optional<Colour> key) {
    KeyedImage out{image.Width, image.Height, {}, {}, key};
    const std::size_t n = static_cast<std::size_t>(image.Width) * image.Height;
    out.Pixels.resize(n);
    out.Transparent.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = image.Rgba.data() + 4 * i;
        Colour c = static_cast<Colour>(p[0] << 16 | p[1] << 8 | p[2]);
        if (key && p[3] < 128) {
            c = *key;
            out.Transparent[i] = 1;
        } else if (key && c == *key) {
            // An opaque pixel equal to the key is nudged, so the key colour marks only pixels
            // flagged in Transparent.
            c = NudgeOffKey(c);
        }
        out.Pixels[i] = c;
    }
    return out;
}

// Reserves entry 0 for the key, chooses up to maxColours - first opaque colours, nudges any that
// landed on the key, sorts and deduplicates, then maps pixels. Indices start at 0, so transparent
// pixels, which MapPixels skips, point at the key.
IndexedImage Quantise(const KeyedImage& image, int maxColours, bool dither) {
    IndexedImage out{image.Width, image.Height, {}, {}};
    const std::size_t first = image.Key ? 1 : 0;
    if (image.Key) out.Palette.push_back(*image.Key);
    const auto hist = Histogram(image);
    // With a key at 4 bpp, 16 - 1 = 15 slots remain for opaque colours.
    std::vector<Colour> opaque = ChoosePalette(hist, static_cast<std::size_t>(maxColours) - first);
    for (Colour& c : opaque)
        if (image.Key && c == *image.Key) c = NudgeOffKey(c);
    // Median-cut centres can round to the same sRGB colour, and a nudged entry can meet an
    // existing one; sort and unique keep a single copy.
    std::sort(opaque.begin(), opaque.end());
    opaque.erase(std::unique(opaque.begin(), opaque.end()), opaque.end());
    out.Indices.assign(image.Pixels.size(), 0);
    // True exactly when the histogram fitted the slots, so every distinct colour has its own entry
    // and there is no error to diffuse.
    const bool exact = hist.size() <= opaque.size();
    // Dithering also needs an unkeyed image, on top of the caller's flag.
    MapPixels(image, opaque, first, dither && !exact && !image.Key, out.Indices);
    out.Palette.insert(out.Palette.end(), opaque.begin(), opaque.end());
    return out;
}

std::vector<std::uint8_t> WritePackedDib(const IndexedImage& image, int bpp,
                                         Compression compression) {
    // A palette longer than 2^bpp cannot be indexed: 17 entries at 4 bpp throw.
    if (image.Palette.size() > (std::size_t{1} << bpp))
        throw std::invalid_argument("palette does not fit the bit depth");
    const Bytes bits = EncodeBits(image, bpp, compression);
    Bytes out;
    // Writes the info header fields in order: size 40, width, height, planes 1, bit count,
    // compression, size of the bits, two resolution fields left 0, colours used (the palette
    // length) and colours important 0.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.Width));
    Put32(out, static_cast<std::uint32_t>(image.Height)); // positive: bottom row first
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bpp));
    // Uses the BMP compression codes 0, 1 and 2 for none, RLE8 and RLE4.
    Put32(out, compression == Compression::Rle8 ? 1 : compression == Compression::Rle4 ? 2 : 0);
    Put32(out, static_cast<std::uint32_t>(bits.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(image.Palette.size()));
    Put32(out, 0);
    for (const Colour c : image.Palette)
        Put32(out, c); // B, G, R, 0 in little-endian order
    out.insert(out.end(), bits.begin(), bits.end());
    return out;
}

// Validates before any work: bit depth, then compression against depth, then dimensions and buffer
// length. It then keys, quantises and builds the packed DIB. TDIB gets its name and the raw DIB,
// TBitmap its name and a counted BMP file, and Glyph the counted BMP file with no name.
std::vector<std::uint8_t> PackPicture(const RgbaImage& image, const PackOptions& options) {
    const int bpp = options.BitsPerPixel;
    if (bpp != 4 && bpp != 8) throw std::invalid_argument("bit depth must be 4 or 8");
    if ((options.Compress == Compression::Rle8 && bpp != 8) ||
        (options.Compress == Compression::Rle4 && bpp != 4))
        throw std::invalid_argument("rle8 needs 8 bits per pixel and rle4 needs 4");
    // Requires Rgba to hold exactly 4 bytes per pixel, so ApplyKey's reads at 4 * i stay inside
    // the buffer.
    if (image.Width <= 0 || image.Height <= 0 || image.Width > kMaxSide ||
        image.Height > kMaxSide ||
        image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        throw std::invalid_argument("picture size is out of range");
    const IndexedImage indexed =
        Quantise(ApplyKey(image, options.Key), 1 << bpp, options.Dither && !options.Key);
    const Bytes dib = WritePackedDib(indexed, bpp, options.Compress);
    Bytes out;
    switch (options.Class) {
    case PictureClass::Dib:
        out = ShortString("TDIB");
        break;
    case PictureClass::Bitmap:
        out = ShortString("TBitmap");
        break;
    case PictureClass::Glyph:
        break;
    }
    if (options.Class == PictureClass::Dib) {
        out.insert(out.end(), dib.begin(), dib.end());
    } else {
        const Bytes file = CountedBmpFile(dib, indexed.Palette.size());
        out.insert(out.end(), file.begin(), file.end());
    }
    return out;
}

// Accepts three decimal numbers separated by commas.
std::optional<Colour> ParseKey(const std::string& text) {
    if (text == "opaque") return std::nullopt;
    int r = -1, g = -1, b = -1;
    char tail = 0;
    // %c catches any trailing character: sscanf then returns 4 and the text is rejected, so
    // "1,2,3x" fails while "1,2,3" gives 0x010203.
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &tail) != 3 || r < 0 || r > 255 ||
        g < 0 || g > 255 || b < 0 || b > 255)
        throw std::invalid_argument("key must be R,G,B (0..255 each) or opaque, not '" + text +
                                    "'");
    return static_cast<Colour>(r << 16 | g << 8 | b);
}

} // namespace pack
