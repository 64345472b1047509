// Helpers shared by the sprite tests: a recording sprite and small synthetic pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dx/ImageList.h"
#include "platform/dx/Sprites.h"

// An image sprite that writes every move, paint and contact into a shared log, and whose own
// hooks a test can replace to play an actor.
class Probe : public TImageSprite {
public:
    Probe(TSprite* container, std::string name, std::vector<std::string>* log)
        : TImageSprite(container), Name(std::move(name)), Log(log) {}

    std::string Name;
    std::vector<std::string>* Log;
    std::function<void(int)> OnAdvance;
    std::function<void(TSprite&)> OnContact;
    std::function<bool(TSprite&)> Test; // replaces the own hit test when set
    std::vector<int> Moves;             // the move counts Advance was called with
    int Paints = 0;

    void Advance(int moveCount) override {
        Moves.push_back(moveCount);
        if (Log) Log->push_back("move " + Name);
        TImageSprite::Advance(moveCount);
        if (OnAdvance) OnAdvance(moveCount);
    }
    void Paint() override {
        ++Paints;
        if (Log) Log->push_back("paint " + Name);
        TImageSprite::Paint();
    }
    void OnHit(TSprite& other) override {
        if (Log) Log->push_back("hit " + NameOf(other));
        if (OnContact) OnContact(other);
    }
    bool HitTest(TSprite& other) override {
        if (Log) Log->push_back("test " + Name + "->" + NameOf(other));
        return Test ? Test(other) : TImageSprite::HitTest(other);
    }

    static std::string NameOf(TSprite& s) {
        auto* p = dynamic_cast<Probe*>(&s);
        return p ? p->Name : "?";
    }
};

// A picture of w x h pixels cut into pw x ph patterns, with the surfaces built as the play area
// would build them. Pixels are 0x00RRGGBB; `pixel(x, y)` gives each one.
inline std::unique_ptr<TPictureCollectionItem>
MakeImage(int w, int h, int pw, int ph, const std::function<std::uint32_t(int, int)>& pixel,
          TColor key = clBlack) {
    auto item = std::make_unique<TPictureCollectionItem>();
    item->Picture.Width = w;
    item->Picture.Height = h;
    item->Picture.Pixels.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            item->Picture.Pixels[std::size_t(y * w + x)] = pixel(x, y);
    item->SetPatternWidth(pw);
    item->SetPatternHeight(ph);
    item->Transparent = true;
    item->TransparentColor = key;
    item->Restore();
    return item;
}

inline std::unique_ptr<TPictureCollectionItem> SolidImage(int w, int h, std::uint32_t colour) {
    return MakeImage(w, h, w, h, [colour](int, int) { return colour; });
}
