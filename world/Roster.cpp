// The roster: the nine actors, built once per run in the order they move each step.
#include "world/Game.h"

namespace {

struct Frames {
    int Count;
    bool Looped;
    double Speed;
};

// One actor, built completely before the next: image, size, frames, position, depth last.
template <class T>
T* Build(TGame& game, TSprite& root, TDXImageList& images, const char* image, int width, int height,
         Frames frames, double x, double y) {
    T* s = new T(&root, game); // the sprite engine owns its sprites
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

void BuildActors(TGame& game) {
    TSpriteEngine& root = game.Parts.Sprites.Engine();
    TDXImageList& im = game.Parts.Pictures;
    const int W = game.View.FieldWidth(), H = game.View.FieldHeight();

    game.MySprite = Build<TMySprite>(game, root, im, "Jet", 150, 85, {0, false, 0}, 10, 100);
    game.MySprite->FrameBase = 4;
    const int shellFrames = im.Items.FindImage("Amunicja").PatternTotal();
    game.SpriteAmu =
        Build<TSpriteAmu>(game, root, im, "Amunicja", 16, 8, {shellFrames, true, 0.015}, 40, 10);
    game.SpriteAmu->SetZ(2);
    game.SpriteAmu2 =
        Build<TSpriteAmu2>(game, root, im, "Amunicja2", 30, 38, {3, true, 0.1}, 40, 10);
    game.SpriteRocket =
        Build<TSpriteRocket>(game, root, im, "Rocket", 100, 31, {3, true, 0.2}, 300, 100);
    game.SpriteRocket2 =
        Build<TSpriteRocket2>(game, root, im, "Rocket", 100, 31, {3, true, 0.3}, 400, 200);
    game.SpriteUFO =
        Build<TSpriteUFO>(game, root, im, "UFO", 55, 26, {2, true, 0.15}, W + 200, 400);
    game.SpriteBaza =
        Build<TSpriteBaza>(game, root, im, "Baza", 95, 600, {2, true, 0.01}, -300, 700);
    game.SpriteHeliko =
        Build<TSpriteHeliko>(game, root, im, "Helikopter", 120, 59, {3, true, 0.4}, W + 200, H / 3);
    // The helicopter's shell counts its frames on its own picture and starts at the helicopter.
    game.SpriteAmuEnemy =
        Build<TSpriteAmuEnemy>(game, root, im, "Amunicja", 16, 8, {0, true, 0.015},
                               game.SpriteHeliko->X, game.SpriteHeliko->Y);
    game.SpriteAmuEnemy->FrameCount = game.SpriteAmuEnemy->Image->PatternTotal();
    game.SpriteAmuEnemy->SetZ(2);
}

} // namespace

void TGame::Create() {
    BuildActors(*this);
    State.BackgroundX[0] = 640;
    State.BackgroundX[1] = 0;
    State.BackgroundX[2] = -640;
    State.Heading = 1; // facing right and level, as the jet's FrameBase 4 shows
}
