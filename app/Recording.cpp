#include "app/Recording.h"

#include <charconv>
#include <cmath>

#include "app/GarvikUnit.h"
#include "world/GameState.h"
#include "world/engine.h"

namespace {
// As a dump prints a number: shortest round trip, and 0 never signed.
std::string Number(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0) return "0";
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, p);
}
} // namespace

std::uint64_t FrameTimerTicks() {
    return Form1 ? Form1->DXTimer1.Fired() : 0;
}

std::string ClosingExpectations() {
    std::string out = "expect tick " + std::to_string(FrameTimerTicks()) + "\n";
    out += "expect GameState.Score " + Number(GameState.Score) + "\n";
    out += "expect GameState.Fuel " + Number(GameState.Fuel) + "\n";
    out += "expect GameState.Stage " + Number(GameState.Stage) + "\n";
    const std::pair<const char*, const TImageSprite*> actors[] = {
        {"MySprite", MySprite},
        {"SpriteAmu", SpriteAmu},
        {"SpriteAmu2", SpriteAmu2},
        {"SpriteRocket", SpriteRocket},
        {"SpriteRocket2", SpriteRocket2},
        {"SpriteUFO", SpriteUFO},
        {"SpriteBaza", SpriteBaza},
        {"SpriteHeliko", SpriteHeliko},
        {"SpriteAmuEnemy", SpriteAmuEnemy},
    };
    for (const auto& [name, sprite] : actors) {
        if (!sprite) continue;
        out += std::string("expect ") + name + ".X " + Number(sprite->X) + "\n";
        out += std::string("expect ") + name + ".Y " + Number(sprite->Y) + "\n";
    }
    return out;
}
