// TDXImageList: named pictures cut into patterns on surfaces of the bound drawing component,
// looked up by name or index and drawn pattern by pattern with their colour key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/dx/DXDraw.h"
#include "platform/dx/Surface.h"

class EPictureCollectionError : public Exception {
public:
    using Exception::Exception;
};

// A decoded stored picture: 32-bit pixels, top row first.
struct TDIBPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
    bool Empty() const { return Pixels.empty(); }
};

class TPictureCollectionItem {
public:
    std::string Name;
    TDIBPicture Picture;
    int SkipWidth = 0, SkipHeight = 0;
    bool SystemMemory = false;
    bool Transparent = true;
    TColor TransparentColor = clBlack;

    // The stored pattern size; 0 stands for the picture's own size.
    void SetPatternWidth(int w) { pattern_width_ = w; }
    void SetPatternHeight(int h) { pattern_height_ = h; }
    int PatternWidth() const { return pattern_width_ > 0 ? pattern_width_ : Picture.Width; }
    int PatternHeight() const { return pattern_height_ > 0 ? pattern_height_ : Picture.Height; }
    int StoredPatternWidth() const { return pattern_width_; }
    int StoredPatternHeight() const { return pattern_height_; }

    // One pattern is the whole picture: nothing is cut.
    bool IsSinglePattern() const {
        return PatternWidth() == Picture.Width && PatternHeight() == Picture.Height;
    }
    // The tiling rule, across or down: a tile holds whole steps of `step` pixels, enough of them
    // to reach 512 pixels, but no more than the `count` steps the picture has.
    static int TileSpan(int step, int count) {
        return std::min(step * ((step + 511) / step), step * count);
    }

    int Columns() const;
    int Rows() const;
    // The pattern count: the built table's, else what the grid gives for the stored sizes.
    int PatternTotal() const;
    // Pattern `i`'s rectangle within its surface, and the surface; empty and none outside.
    TRect PatternRect(int i) const;
    const TDirectDrawSurface* PatternSurface(int i) const;
    // The surface's own value of the key colour (valid while the surfaces exist).
    std::uint32_t PatternKey(int i) const;
    bool HasPatterns() const { return !patterns_.empty(); }

    // Draws pattern `pattern` with its top-left at (x, y), clipped, keyed when Transparent.
    void DrawPattern(TDirectDrawSurface& dest, int x, int y, int pattern) const;

    // Cuts the picture into surfaces by the tiling rule; Finalize drops them.
    void Restore();
    void Finalize();

private:
    struct Pattern {
        int Tile = 0;
        TRect Rect;
    };
    struct Tile {
        TDirectDrawSurface Surface;
        std::uint32_t Key = 0;
    };
    int pattern_width_ = 0, pattern_height_ = 0;
    std::vector<Tile> tiles_;
    std::vector<Pattern> patterns_;
};

class TPictureCollection {
public:
    TPictureCollectionItem& Add();
    int Count() const { return int(items_.size()); }
    // The item at `index`; an index outside the list raises a list index error.
    TPictureCollectionItem& ImageAt(int index) const;
    TPictureCollectionItem& operator[](int index) const { return ImageAt(index); }
    // By name, regardless of letter case; raises "Image '%s' not found".
    TPictureCollectionItem& FindImage(std::string_view name) const;
    // The names are hashed once, lower-cased, when the list is complete.
    void Rehash();

private:
    std::vector<std::unique_ptr<TPictureCollectionItem>> items_;
    std::vector<std::vector<TPictureCollectionItem*>> buckets_;
};

class TDXImageList : public IDXDrawListener {
public:
    explicit TDXImageList(std::string name) : Name(std::move(name)) {}
    ~TDXImageList() override;
    TDXImageList(const TDXImageList&) = delete;
    TDXImageList& operator=(const TDXImageList&) = delete;

    std::string Name;
    TPictureCollection Items;

    TDXDraw* DXDraw() const { return dxdraw_; }
    void SetDXDraw(TDXDraw* draw);
    void DXDrawNotify(TDXDraw& sender, TDXDrawNotifyType type) override;

private:
    void Build();
    TDXDraw* dxdraw_ = nullptr;
};
