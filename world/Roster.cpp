// The roster: FormCreate builds the nine actors once, in the order they move each step.
#include "app/GarvikUnit.h"
#include "world/GameState.h"
#include "world/engine.h"

TMySprite* MySprite = nullptr;
TSpriteAmu* SpriteAmu = nullptr;
TSpriteAmu2* SpriteAmu2 = nullptr;
TSpriteRocket* SpriteRocket = nullptr;
TSpriteRocket2* SpriteRocket2 = nullptr;
TSpriteUFO* SpriteUFO = nullptr;
TSpriteBaza* SpriteBaza = nullptr;
TSpriteHeliko* SpriteHeliko = nullptr;
TSpriteAmuEnemy* SpriteAmuEnemy = nullptr;

namespace {

struct Frames {
    int Count;
    bool Looped;
    double Speed;
};

// One actor, built completely before the next: image, size, frames, position, depth last.
template <class T>
T* Build(TSprite& root, TDXImageList& images, const char* image, int width, int height,
         Frames frames, double x, double y) {
    T* s = new T(&root); // the sprite engine owns its sprites
    s->Image = &images.Items.FindImage(image);
    s->Width = width;
    s->Height = height;
    s->FrameCount = frames.Count;
    s->FrameLooped = frames.Looped;
    s->FrameSpeed = frames.Speed;
    s->X = x;
    s->Y = y;
    return s;
}

} // namespace

void TForm1::BuildActors() {
    TSpriteEngine& root = DXSpriteEngine1.Engine();
    TDXImageList& im = DXImageList2;
    const int W = OuterWidth(), H = OuterHeight();

    MySprite = Build<TMySprite>(root, im, "Jet", 150, 85, {0, false, 0}, 10, 100);
    MySprite->FrameBase = 4;
    const int shellFrames = im.Items.FindImage("Amunicja").PatternTotal();
    SpriteAmu = Build<TSpriteAmu>(root, im, "Amunicja", 16, 8, {shellFrames, true, 0.015}, 40, 10);
    SpriteAmu->SetZ(2);
    SpriteAmu2 = Build<TSpriteAmu2>(root, im, "Amunicja2", 30, 38, {3, true, 0.1}, 40, 10);
    SpriteRocket = Build<TSpriteRocket>(root, im, "Rocket", 100, 31, {3, true, 0.2}, 300, 100);
    SpriteRocket2 = Build<TSpriteRocket2>(root, im, "Rocket", 100, 31, {3, true, 0.3}, 400, 200);
    SpriteUFO = Build<TSpriteUFO>(root, im, "UFO", 55, 26, {2, true, 0.15}, W + 200, 400);
    SpriteBaza = Build<TSpriteBaza>(root, im, "Baza", 95, 600, {2, true, 0.01}, -300, 700);
    SpriteHeliko =
        Build<TSpriteHeliko>(root, im, "Helikopter", 120, 59, {3, true, 0.4}, W + 200, H / 3);
    // The helicopter's shell counts its frames on its own picture and starts at the helicopter.
    SpriteAmuEnemy = Build<TSpriteAmuEnemy>(root, im, "Amunicja", 16, 8, {0, true, 0.015},
                                            SpriteHeliko->X, SpriteHeliko->Y);
    SpriteAmuEnemy->FrameCount = SpriteAmuEnemy->Image->PatternTotal();
    SpriteAmuEnemy->SetZ(2);
}

void TForm1::FormCreate() {
    MenuOptionSoundOn.SetChecked(true); // sound starts on
    BuildActors();
    // Only the first marker carries a picture of its own; the others show the same rocket.
    for (TImage* m : BreakthroughMarkers())
        if (m != &Image1) m->Picture.Assign(Image1.Picture);
    GameState.BackgroundX[0] = 640;
    GameState.BackgroundX[1] = 0;
    GameState.BackgroundX[2] = -640;
    GameState.Heading = 1; // facing right and level, as the jet's FrameBase 4 shows
    NewGame();
}
