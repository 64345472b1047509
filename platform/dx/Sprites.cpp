#include "platform/dx/Sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/dx/ImageList.h"

// [SECTION] TSprite: the tree, depth order, move, draw and hit recursion

TSprite::TSprite(TSprite* container) : Container(container) {
    if (!container) return;
    Root = dynamic_cast<TSpriteEngine*>(container);
    if (!Root) Root = container->Root;
    container->Add(this);
}

TSprite::~TSprite() {
    // Children go first, the last-created first; then this sprite leaves its container.
    while (!children_.empty())
        delete children_.back();
    if (Container) Container->Remove(this);
}

void TSprite::Add(TSprite* child) {
    children_.push_back(child);
    InsertByDepth(child);
}

void TSprite::Remove(TSprite* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    draw_order_.erase(std::remove(draw_order_.begin(), draw_order_.end(), child),
                      draw_order_.end());
    if (children_.empty()) {
        children_.shrink_to_fit();
        draw_order_.shrink_to_fit();
    }
}

// Bisection: the sprite lands before every sibling of equal depth, so it is drawn beneath them.
void TSprite::InsertByDepth(TSprite* child) {
    int low = 0, high = int(draw_order_.size()) - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        if (draw_order_[std::size_t(mid)]->z_ < child->z_)
            low = mid + 1;
        else
            high = mid - 1;
    }
    draw_order_.insert(draw_order_.begin() + low, child);
}

void TSprite::SetZ(int value) {
    if (value == z_) return;
    z_ = value;
    if (!Container) return;
    auto& order = Container->draw_order_;
    order.erase(std::find(order.begin(), order.end(), this));
    Container->InsertByDepth(this);
}

void TSprite::OnHit(TSprite&) {}
void TSprite::Paint() {}
void TSprite::Advance(int) {}
bool TSprite::HitTest(TSprite&) {
    return true;
}

TRect TSprite::BoxRect() const {
    double ax = X, ay = Y;
    for (const TSprite* c = Container; c; c = c->Container)
        ax += c->X, ay += c->Y;
    // A position or size past the int range saturates: such a box is empty or off every surface.
    return Bounds(TruncSat(ax), TruncSat(ay), Width, Height);
}

void TSprite::Move(int moveCount) {
    Advance(moveCount);
    // Hidden sprites move too; the count is read once, so a sprite made meanwhile waits a step.
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n && i < children_.size(); ++i)
        children_[i]->Move(moveCount);
}

void TSprite::Draw() {
    if (!Visible) return;
    if (Root && OverlapRect(BoxRect(), Root->TargetRect())) Paint();
    const std::size_t n = draw_order_.size();
    for (std::size_t i = 0; i < n && i < draw_order_.size(); ++i)
        draw_order_[i]->Draw();
}

void TSprite::CheckHits() {
    if (!Root) return;
    // The tester's box is taken once: a hook that moves the tester does not move the scan.
    const TRect box = BoxRect();
    Root->CollisionSprite = this;
    Root->CollisionRect = box;
    Root->CollisionVisit(*this, box);
}

void TSprite::CollisionVisit(TSprite& tester, const TRect& box) {
    const std::size_t n = children_.size();
    for (std::size_t i = 0; i < n && i < children_.size(); ++i) {
        TSprite& s = *children_[i];
        if (&s != &tester && OverlapRect(s.BoxRect(), box) && tester.HitTest(s) &&
            s.HitTest(tester))
            tester.OnHit(s);
        s.CollisionVisit(tester, box);
    }
}

// [SECTION] TImageSprite: patterns, frame animation, the pixel-exact test

TRect TImageSprite::ImageRect() const {
    const TRect box = BoxRect();
    if (!Image) return box;
    const int dx = SubSat(Width, Image->PatternWidth()) / 2;
    const int dy = SubSat(Height, Image->PatternHeight()) / 2;
    return {AddSat(box.Left, dx), AddSat(box.Top, dy), AddSat(box.Right, dx),
            AddSat(box.Bottom, dy)};
}

int TImageSprite::PatternIndex() const {
    return AddSat(FrameBase, TruncSat(FramePos));
}

void TImageSprite::Paint() {
    if (!Image || !Root || !Root->Target()) return;
    const TRect r = ImageRect();
    Image->DrawPattern(*Root->Target(), r.Left, r.Top, PatternIndex());
}

void TImageSprite::Advance(int moveCount) {
    FramePos = FramePos + FrameSpeed * moveCount;
    if (FrameLooped) {
        if (FrameCount > 0) {
            FramePos = FramePos - std::trunc(FramePos / FrameCount) * FrameCount;
            if (FramePos < 0) FramePos = FramePos + FrameCount;
            // A sliver below 0 plus FrameCount rounds up to FrameCount itself: that is frame 0.
            if (FramePos >= FrameCount) FramePos = 0;
        } else {
            FramePos = 0;
        }
        return;
    }
    // A stopped animation holds its last frame exactly: explosions are known to be over by it.
    if (FramePos >= FrameCount) {
        FramePos = double(FrameCount) - 1;
        FrameSpeed = 0;
    }
    if (FramePos < 0) {
        FramePos = 0;
        FrameSpeed = 0;
    }
}

bool TImageSprite::HitTest(TSprite& other) {
    if (!PixelExact) return true;
    auto* image = dynamic_cast<TImageSprite*>(&other);
    return image ? PixelTest(*image) : true;
}

TRect HitCell(const TPictureCollectionItem* image, int k) {
    if (!image || k < 0 || k >= image->PatternTotal() || !image->HasPatterns()) return {};
    const int pw = image->PatternWidth(), ph = image->PatternHeight();
    if (image->IsSinglePattern()) return {0, 0, pw, ph};
    // The tiling rule, taken with the pattern's own size as the step (the gaps left out).
    const int columns = image->Columns(), rows = image->Rows();
    const int bw = TPictureCollectionItem::TileSpan(pw, columns);
    const int bh = TPictureCollectionItem::TileSpan(ph, rows);
    const int column = k % columns, row = k / columns;
    return Bounds((column * pw) % bw, (row * ph) % bh, pw, ph);
}

// The pictures are compared where their hit cells lie: a cell away from (0, 0) displaces both
// the pre-test and the compared pixels, which decides, for one, whether a fresh bomb survives.
bool TImageSprite::PixelTest(TImageSprite& b) {
    const TRect ra = ImageRect(), rb = b.ImageRect();
    const int ka = PatternIndex(), kb = b.PatternIndex();
    const TRect ca = HitCell(Image, ka), cb = HitCell(b.Image, kb);
    // Sprites too far apart for an int difference are far apart for the cells too.
    const int dx = SubSat(rb.Left, ra.Left), dy = SubSat(rb.Top, ra.Top);
    if (!OverlapRect(ca, Bounds(dx, dy, cb.Width(), cb.Height()))) return false;
    if (ca.Empty() || cb.Empty()) return true;

    auto clip = [](TRect r, const TRect& c) {
        return TRect{std::max(r.Left, c.Left), std::max(r.Top, c.Top), std::min(r.Right, c.Right),
                     std::min(r.Bottom, c.Bottom)};
    };
    const TRect RA = clip(Bounds(std::max(dx, 0), std::max(dy, 0), ca.Width(), ca.Height()), ca);
    const TRect RB = clip(
        Bounds(std::max(SubSat(0, dx), 0), std::max(SubSat(0, dy), 0), cb.Width(), cb.Height()),
        cb);
    const int n = std::min(RA.Width(), RB.Width()), m = std::min(RA.Height(), RB.Height());
    if (n <= 0 || m <= 0) return false;

    const TDirectDrawSurface* sa = Image->PatternSurface(ka);
    const TDirectDrawSurface* sb = b.Image->PatternSurface(kb);
    if (!sa || !sb || sa->IsLost() || sb->IsLost()) return false; // unreadable: no contact
    const TRect pa = Image->PatternRect(ka), pb = b.Image->PatternRect(kb);
    const std::uint32_t keyA = Image->PatternKey(ka), keyB = b.Image->PatternKey(kb);
    const int ax = pa.Left + RA.Left - ca.Left, ay = pa.Top + RA.Top - ca.Top;
    const int bx = pb.Left + RB.Left - cb.Left, by = pb.Top + RB.Top - cb.Top;
    // Pattern pixels past a short last tile do not exist; they read as transparent.
    for (int r = 0; r < m; ++r) {
        if (ay + r >= sa->Height() || by + r >= sb->Height()) break;
        const std::uint32_t* rowA = sa->Row(ay + r);
        const std::uint32_t* rowB = sb->Row(by + r);
        const int cols = std::min({n, sa->Width() - ax, sb->Width() - bx});
        for (int c = 0; c < cols; ++c)
            if (rowA[ax + c] != keyA && rowB[bx + c] != keyB) return true;
    }
    return false;
}

// [SECTION] TSpriteEngine and its component

void TSpriteEngine::SetTarget(TDirectDrawSurface* surface) {
    target_ = surface;
    target_rect_ = surface ? surface->ClientRect() : TRect{};
    Width = target_rect_.Width();
    Height = target_rect_.Height();
}

TDXSpriteEngine::TDXSpriteEngine() : engine_(new TSpriteEngine) {}

TDXSpriteEngine::~TDXSpriteEngine() {
    SetDXDraw(nullptr);
    delete engine_;
}

void TDXSpriteEngine::SetDXDraw(TDXDraw* draw) {
    if (dxdraw_) dxdraw_->RemoveListener(this);
    dxdraw_ = draw;
    if (!dxdraw_) return;
    dxdraw_->AddListener(this);
    if (dxdraw_->Initialized()) engine_->SetTarget(&dxdraw_->Surface);
}

void TDXSpriteEngine::DrawAll() {
    if (dxdraw_ && dxdraw_->Initialized()) engine_->Draw();
}

void TDXSpriteEngine::DXDrawNotify(TDXDraw& sender, TDXDrawNotifyType type) {
    switch (type) {
    case TDXDrawNotifyType::Initialize:
    case TDXDrawNotifyType::Restore:
        engine_->SetTarget(&sender.Surface);
        break;
    case TDXDrawNotifyType::Finalize:
        engine_->SetTarget(nullptr);
        break;
    case TDXDrawNotifyType::Destroying:
        engine_->SetTarget(nullptr);
        sender.RemoveListener(this);
        dxdraw_ = nullptr;
        break;
    }
}
