// The sprite world: positioned, sized, animated pictures in a tree under one root, moved in
// creation order, tested for contact by box and by pixels, and drawn back to front by depth.
#pragma once

#include <vector>

#include "platform/core/Types.h"
#include "platform/dx/DXDraw.h"
#include "platform/dx/Surface.h"

class TPictureCollectionItem;
class TSpriteEngine;

class TSprite {
public:
    explicit TSprite(TSprite* container);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // The six operations, in slot order (the constructor being the sixth).
    virtual void OnHit(TSprite& other);
    virtual void Paint();
    virtual void Advance(int moveCount);
    virtual TRect BoxRect() const;
    virtual bool HitTest(TSprite& other);

    TSpriteEngine* Root = nullptr;
    TSprite* Container = nullptr;
    bool Visible = true;
    double X = 0, Y = 0;
    int Width = 0, Height = 0;

    int Z() const { return z_; }
    // Re-sorts the sprite among its siblings; the same value moves nothing.
    void SetZ(int value);

    const std::vector<TSprite*>& Children() const { return children_; }
    const std::vector<TSprite*>& DrawOrder() const { return draw_order_; }
    int Count() const { return int(children_.size()); }

    // One hit scan with this sprite as the tester: every touched sprite gets this one's OnHit.
    void CheckHits();

protected:
    friend class TSpriteEngine;
    void Move(int moveCount);
    void Draw();

private:
    void Add(TSprite* child);
    void Remove(TSprite* child);
    void InsertByDepth(TSprite* child);
    void CollisionVisit(TSprite& tester, const TRect& box);

    int z_ = 0;
    std::vector<TSprite*> children_;   // owned, in creation order
    std::vector<TSprite*> draw_order_; // by depth, ascending; equal depths newest first
};

class TImageSprite : public TSprite {
public:
    explicit TImageSprite(TSprite* container) : TSprite(container) {}

    void Paint() override;
    // The frame animation.
    void Advance(int moveCount) override;
    // The pixel-exact test when PixelExact is set and the other is an image sprite.
    bool HitTest(TSprite& other) override;

    int FrameCount = 0;
    bool FrameLooped = false;
    double FramePos = 0;
    double FrameSpeed = 0;
    int FrameBase = 0;
    TPictureCollectionItem* Image = nullptr;
    bool PixelExact = false;

    // The box moved so that the pattern sits centred in it (the box's size, not the pattern's).
    TRect ImageRect() const;
    int PatternIndex() const;

private:
    bool PixelTest(TImageSprite& other);
};

// Where pattern k's pixels lie for the pixel-exact test: its place in its tile, or empty.
TRect HitCell(const TPictureCollectionItem* image, int k);

class TSpriteEngine : public TSprite {
public:
    TSpriteEngine() : TSprite(nullptr) {}

    TDirectDrawSurface* Target() const { return target_; }
    const TRect& TargetRect() const { return target_rect_; }
    void SetTarget(TDirectDrawSurface* surface);

    void Move(int moveCount) { TSprite::Move(moveCount); }
    void Draw() { TSprite::Draw(); }

    // The scan in progress.
    TSprite* CollisionSprite = nullptr;
    TRect CollisionRect;

private:
    TDirectDrawSurface* target_ = nullptr;
    TRect target_rect_;
};

// The component on the main window: owns the root and binds it to a drawing component.
class TDXSpriteEngine : public IDXDrawListener {
public:
    TDXSpriteEngine();
    ~TDXSpriteEngine() override;
    TDXSpriteEngine(const TDXSpriteEngine&) = delete;
    TDXSpriteEngine& operator=(const TDXSpriteEngine&) = delete;

    TSpriteEngine& Engine() { return *engine_; }
    TDXDraw* DXDraw() const { return dxdraw_; }
    void SetDXDraw(TDXDraw* draw);

    void MoveAll(int moveCount) { engine_->Move(moveCount); }
    // Paints the tree onto the drawing surface if the bound component is initialised.
    void DrawAll();
    void DXDrawNotify(TDXDraw& sender, TDXDrawNotifyType type) override;

private:
    TSpriteEngine* engine_;
    TDXDraw* dxdraw_ = nullptr;
};
