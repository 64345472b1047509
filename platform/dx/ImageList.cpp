/*
 * Holds named pictures, cuts each into a grid of equal patterns separated by skip gaps, and draws
 * them keyed on a transparent colour. TDXImageList listens to a TDXDraw. Initialize and Restore
 * rebuild every item's tiles and pattern table, while Finalize and Destroying drop them, and
 * Destroying also unbinds. An item packs its patterns onto tiles of about 512 pixels, and each
 * pattern holds a tile index and a rectangle within that tile. TPictureCollection finds items by
 * index, or by case-blind name through hash buckets once Rehash has run.
 */
#include "platform/dx/ImageList.h"

#include <algorithm>
#include <new>

#include "platform/core/Text.h"

namespace {

std::uint32_t HashLower(std::string_view s) {
    std::uint32_t h = 2166136261u; // FNV-1a over the lower-cased name
    for (unsigned char c : s) {
        // Hashing the lower-cased letters keeps names that SameText treats as equal in the same
        // bucket.
        h = (h ^ AsciiLower(c)) * 16777619u;
    }
    return h;
}

} // namespace

int TPictureCollectionItem::Columns() const {
    // No gap follows the last column, hence the added SkipWidth: a width of 100 with pattern 30
    // and skip 5 gives 105 / 35 = 3 columns.
    const int pw = PatternWidth() + SkipWidth;
    return pw > 0 ? (Picture.Width + SkipWidth) / pw : 0;
}

int TPictureCollectionItem::Rows() const {
    const int ph = PatternHeight() + SkipHeight;
    return ph > 0 ? (Picture.Height + SkipHeight) / ph : 0;
}

int TPictureCollectionItem::PatternTotal() const {
    // Once anything is built, the built table's count is the answer, even when that count is 0.
    if (!patterns_.empty() || !tiles_.empty()) return int(patterns_.size());
    if (Picture.Empty()) return 0;
    if (IsSinglePattern()) return 1;
    return Columns() * Rows();
}

TRect TPictureCollectionItem::PatternRect(int i) const {
    if (i < 0 || i >= int(patterns_.size())) return {};
    return patterns_[std::size_t(i)].Rect;
}

const TDirectDrawSurface* TPictureCollectionItem::PatternSurface(int i) const {
    if (i < 0 || i >= int(patterns_.size())) return nullptr;
    // Valid only after Restore; the tile index comes from the pattern table.
    return &tiles_[std::size_t(patterns_[std::size_t(i)].Tile)].Surface;
}

std::uint32_t TPictureCollectionItem::PatternKey(int i) const {
    if (i < 0 || i >= int(patterns_.size())) return 0;
    return tiles_[std::size_t(patterns_[std::size_t(i)].Tile)].Key;
}

void TPictureCollectionItem::Finalize() {
    tiles_.clear();
    patterns_.clear();
}

void TPictureCollectionItem::Restore() {
    // Clears the previous build, so repeated Restores do not pile up tiles.
    Finalize();
    if (Picture.Empty()) return;
    const int W = Picture.Width, H = Picture.Height;
    const int PW = PatternWidth(), PH = PatternHeight();
    const int pX = PW + SkipWidth, pY = PH + SkipHeight;
    const int columns = Columns(), rows = Rows();
    int TW = W, TH = H;
    // A single pattern or SystemMemory keeps the picture whole on one surface.
    const bool whole = IsSinglePattern() || SystemMemory;
    if (!whole) {
        // With a step of 35 and 3 columns the tile spans min(525, 105) = 105; with 20 columns it
        // spans 525, which is 15 columns.
        TW = TileSpan(pX, columns);
        TH = TileSpan(pY, rows);
        if (TW <= 0 || TH <= 0) return;
    }
    // Ceiling division: W = 700 and TW = 525 give 2 tiles across, and the second tile is 175
    // pixels wide.
    const int across = (W + TW - 1) / TW, down = (H + TH - 1) / TH;
    tiles_.resize(std::size_t(across) * std::size_t(down));
    for (int n = 0; n < down; ++n) {
        for (int m = 0; m < across; ++m) {
            Tile& tile = tiles_[std::size_t(n * across + m)];
            const int tw = std::min(TW, W - TW * m), th = std::min(TH, H - TH * n);
            try {
                tile.Surface.SetSize(tw, th);
            } catch (const std::bad_alloc&) {
                Finalize();
                throw EPictureCollectionError("Surface cannot be made");
            }
            for (int y = 0; y < th; ++y)
                std::copy_n(Picture.Pixels.data() + std::size_t(TH * n + y) * std::size_t(W) +
                                std::size_t(TW * m),
                            tw, tile.Surface.Row(y));
            // System colours are resolved first; each tile keeps its own surface's value of the
            // key colour.
            tile.Key = tile.Surface.ColorMatch(ColorToRGB(TransparentColor));
        }
    }
    if (IsSinglePattern()) {
        patterns_.push_back({0, {0, 0, W, H}});
        return;
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (whole) {
                patterns_.push_back({0, Bounds(c * pX, r * pY, PW, PH)});
                continue;
            }
            // TW is a whole number of steps, so no pattern straddles two tiles: pX = 35, TW = 525,
            // c = 16 lands on tile 1 at x = 35.
            const int tile = (pY * r / TH) * across + (pX * c / TW);
            patterns_.push_back({tile, Bounds((pX * c) % TW, (pY * r) % TH, PW, PH)});
        }
    }
}

void TPictureCollectionItem::DrawPattern(TDirectDrawSurface& dest, int x, int y,
                                         int pattern) const {
    if (pattern < 0 || pattern >= int(patterns_.size())) return;
    // Patterns that start beyond the right or bottom edge are skipped before Draw is called.
    if (x > dest.Width() || y > dest.Height()) return;
    const Pattern& p = patterns_[std::size_t(pattern)];
    const Tile& tile = tiles_[std::size_t(p.Tile)];
    dest.Draw(x, y, tile.Surface, p.Rect, Transparent, tile.Key);
}

TPictureCollectionItem& TPictureCollection::Add() {
    // Items live on the heap, so references returned earlier stay valid as the vector grows.
    items_.push_back(std::make_unique<TPictureCollectionItem>());
    return *items_.back();
}

TPictureCollectionItem& TPictureCollection::ImageAt(int index) const {
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[std::size_t(index)];
}

void TPictureCollection::Rehash() {
    // At least 16 buckets, or twice the item count. Items added after the last Rehash are not
    // found by name until Rehash runs again.
    buckets_.assign(std::max<std::size_t>(16, items_.size() * 2), {});
    for (const auto& item : items_)
        buckets_[HashLower(item->Name) % buckets_.size()].push_back(item.get());
}

TPictureCollectionItem& TPictureCollection::FindImage(std::string_view name) const {
    if (!buckets_.empty()) {
        // Only one bucket is searched; SameText still separates names whose hashes collide.
        for (TPictureCollectionItem* item : buckets_[HashLower(name) % buckets_.size()])
            if (SameText(item->Name, name)) return *item;
    } else {
        for (const auto& item : items_)
            if (SameText(item->Name, name)) return *item;
    }
    throw EPictureCollectionError("Image '" + std::string(name) + "' not found");
}

TDXImageList::~TDXImageList() {
    // Unbinds, so the draw component keeps no pointer to a destroyed list.
    SetDXDraw(nullptr);
}

void TDXImageList::SetDXDraw(TDXDraw* draw) {
    // Unregisters from the old component before binding the new one.
    if (dxdraw_) dxdraw_->RemoveListener(this);
    dxdraw_ = draw;
    if (!dxdraw_) return;
    dxdraw_->AddListener(this);
    // A component that is already initialised sends no further Initialize notification, so the
    // build happens here.
    if (dxdraw_->Initialized()) Build();
}

void TDXImageList::Build() {
    if (!dxdraw_ || !dxdraw_->Initialized())
        throw EPictureCollectionError("TPictureCollection cannot be initialized");
    for (int i = 0; i < Items.Count(); ++i)
        Items[i].Restore();
}

void TDXImageList::DXDrawNotify(TDXDraw&, TDXDrawNotifyType type) {
    switch (type) {
    case TDXDrawNotifyType::Initialize:
    case TDXDrawNotifyType::Restore:
        Build();
        break;
    case TDXDrawNotifyType::Finalize:
        for (int i = 0; i < Items.Count(); ++i)
            Items[i].Finalize();
        break;
    case TDXDrawNotifyType::Destroying:
        for (int i = 0; i < Items.Count(); ++i)
            Items[i].Finalize();
        // Safe during notification because Notify iterates over a copy of its listener list.
        dxdraw_->RemoveListener(this);
        dxdraw_ = nullptr;
        break;
    }
}
