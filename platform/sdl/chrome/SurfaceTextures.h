// The drawing components' surfaces and the components' pictures as GL textures. A surface goes up
// once after each flip or re-make, in the layout this driver takes fastest, which its first upload
// finds by timing both; a picture goes up when its pixels change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class TDXDraw;
class TDirectDrawSurface;
class TPicture;

class SurfaceTextures {
public:
    // The two ways a surface can go up and reach the screen, and what uploading one took in each
    // on this driver when the first upload chose between them.
    enum class Layout {
        kBgraBytes,         // its bytes as they are, copied to the screen by a framebuffer blit
        kRgbaBytesSwizzled, // taken as RGBA, red and blue swapped back by the texture's swizzle
    };
    struct LayoutProbe {
        bool Done = false;
        double BgraBytesMicros = 0, RgbaBytesMicros = 0;
        Layout Chosen = Layout::kBgraBytes;
    };
    struct Texture {
        unsigned Id = 0;
        int Width = 0, Height = 0;
        unsigned Version = 0;
        unsigned Framebuffer = 0; // a surface's, to blit from
        // A surface's pixels in its own memory, as they went up last (0x00RRGGBB, top row first).
        const std::uint32_t* Pixels = nullptr;
    };

    SurfaceTextures() = default;
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // A drawing component's surface was flipped or re-made: it goes up with the next ones.
    void MarkStale(const TDXDraw& draw);
    // Uploads the surfaces marked stale that are initialised, each into its texture (made or
    // re-made at its size).
    void UploadStale();
    // A surface's texture, or nullptr before its first upload.
    const Texture* Find(const TDXDraw& draw) const;
    // A picture's texture, uploaded when its pixels changed (0 for an empty picture); where
    // `transparent`, pixels of colour `key` are clear.
    unsigned Picture(const TPicture& picture, bool transparent, std::uint32_t key);
    const LayoutProbe& Probe() const { return probe_; }
    // Whether a surface in the chosen layout can be copied to the screen by a blit.
    bool Blits() const { return probe_.Chosen == Layout::kBgraBytes; }
    // How many uploads of surfaces and of pictures there have been.
    std::uint64_t SurfaceUploads() const { return uploads_.Surfaces; }
    std::uint64_t PictureUploads() const { return uploads_.Pictures; }
    // Writes the textures' names with what each holds (its version), up to `max` of them, and
    // returns how many it wrote: a picture's texture keeps its name when its pixels change.
    std::size_t ListVersions(std::pair<unsigned, unsigned>* out, std::size_t max) const;

private:
    void Upload(const TDXDraw& draw);
    void ChooseLayout(const TDirectDrawSurface& surface);

    std::map<const void*, Texture> textures_; // by the surface's component, or the picture
    std::vector<std::uint32_t> staging_;      // a picture's pixels as RGBA bytes on their way up
    std::vector<const TDXDraw*> stale_;
    LayoutProbe probe_;
    struct Uploads {
        std::uint64_t Surfaces = 0, Pictures = 0;
    } uploads_;
};
