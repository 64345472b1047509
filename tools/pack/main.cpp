// Build-time tool: turns a rasterised drawing (PNG) into the stored picture the game embeds.
//   vantorel-pack --class TDIB|TBitmap|Glyph --bpp 4|8 --compression none|rle8|rle4
//                 --key R,G,B|opaque --size W H IN.png OUT.bin
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include <stb/stb_image.h> // the implementation comes with the system's libstb

#include "tools/pack/PackCore.h"

namespace {

// Holds everything the command line supplies; Width and Height come from --size and are checked
// against the loaded PNG.
struct Arguments {
    pack::PackOptions Options;
    int Width = 0, Height = 0;
    std::string In, Out;
};

// std::stoi throws on text without digits or on out-of-range values, and both cases end with used
// = 0. used != size rejects trailing text, so "8x" fails while "8" gives 8.
int ParseInt(const std::string& text, const char* what) {
    std::size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument(std::string(what) + " must be a number, not '" + text + "'");
    return v;
}

// Handles every option that takes one value. ParseArguments deals with --size, and any other name
// is rejected here.
void ParseOption(const std::string& name, const std::string& value, Arguments& a) {
    auto& o = a.Options;
    if (name == "--class") {
        if (value == "TDIB")
            o.Class = pack::PictureClass::Dib;
        else if (value == "TBitmap")
            o.Class = pack::PictureClass::Bitmap;
        else if (value == "Glyph")
            o.Class = pack::PictureClass::Glyph;
        else
            throw std::invalid_argument("unknown class '" + value + "'");
    } else if (name == "--bpp") {
        o.BitsPerPixel = ParseInt(value, "--bpp");
    } else if (name == "--compression") {
        if (value == "none")
            o.Compress = pack::Compression::None;
        else if (value == "rle8")
            o.Compress = pack::Compression::Rle8;
        else if (value == "rle4")
            o.Compress = pack::Compression::Rle4;
        else
            throw std::invalid_argument("unknown compression '" + value + "'");
    } else if (name == "--key") {
        o.Key = pack::ParseKey(value);
    } else {
        throw std::invalid_argument("unknown option '" + name + "'");
    }
}

Arguments ParseArguments(int argc, char** argv) {
    Arguments a;
    std::set<std::string> seen;
    int i = 1;
    // Options come first; the first argument that does not start with -- ends them.
    while (i < argc && std::string(argv[i]).rfind("--", 0) == 0) {
        const std::string name = argv[i];
        // Each option may appear only once. Unknown names throw in ParseOption, so the check below
        // for five distinct names requires --class, --bpp, --compression, --key and --size each
        // exactly once.
        if (!seen.insert(name).second) throw std::invalid_argument(name + " given twice");
        if (name == "--size") {
            if (i + 2 >= argc) throw std::invalid_argument("--size needs W and H");
            a.Width = ParseInt(argv[i + 1], "width");
            a.Height = ParseInt(argv[i + 2], "height");
            i += 3;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
        ParseOption(name, argv[i + 1], a);
        i += 2;
    }
    // Exactly two arguments must remain after the options: the input PNG and the output path.
    if (seen.size() != 5 || argc - i != 2)
        throw std::invalid_argument("expected --class, --bpp, --compression, --key, --size, "
                                    "IN.png and OUT.bin");
    a.In = argv[i];
    a.Out = argv[i + 1];
    // Scenes without a key get light error diffusion: it breaks up the banding of wide
    // gradients. Keyed sprites never do, as it would speckle their edges.
    a.Options.Dither = !a.Options.Key && a.Options.BitsPerPixel == 8;
    return a;
}

pack::RgbaImage LoadPng(const Arguments& a) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image return RGBA whatever the file holds, matching RgbaImage's 4
    // bytes per pixel.
    unsigned char* data = stbi_load(a.In.c_str(), &w, &h, &channels, 4);
    if (!data) throw std::runtime_error("cannot read '" + a.In + "': " + stbi_failure_reason());
    // Copies the pixels out so the stb buffer can be freed before the size check throws.
    pack::RgbaImage image{w, h, std::vector<std::uint8_t>(data, data + std::size_t(w) * h * 4)};
    stbi_image_free(data);
    if (w != a.Width || h != a.Height)
        throw std::runtime_error("'" + a.In + "' is " + std::to_string(w) + "x" +
                                 std::to_string(h) + ", expected " + std::to_string(a.Width) + "x" +
                                 std::to_string(a.Height));
    return image;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Arguments a = ParseArguments(argc, argv);
        const auto bytes = pack::PackPicture(LoadPng(a), a.Options);
        // trunc replaces any earlier output. Checking the stream after close catches failures in
        // opening, writing or flushing.
        std::ofstream out(a.Out, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write '" + a.Out + "'");
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        // Prefixes every error with the tool name and turns it into a failing exit code.
        std::fprintf(stderr, "vantorel-pack: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
