/*
 * Reads the running game through the global Form1 for a recorded session. It gives the frame
 * timer's fire count, and closing expect lines for the tick, the score, fuel and stage, and each
 * present actor's X and Y, with every number printed by Number.
 */
#include "app/Recording.h"

#include <charconv>
#include <cmath>

#include "app/GarvikUnit.h"

namespace {
// As a dump prints a number: shortest round trip, and 0 never signed.
std::string Number(double value) {
    // NaN and infinities print as "null"; to_chars would otherwise write "nan" or "inf".
    if (!std::isfinite(value)) return "null";
    if (value == 0) return "0";
    char buf[32];
    // With no precision given, to_chars writes the shortest form that reads back to the same
    // double, so 0.1 prints as "0.1".
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, p);
}
} // namespace

std::uint64_t FrameTimerTicks() {
    return Form1 ? Form1->DXTimer1.Fired() : 0;
}

std::string ClosingExpectations() {
    std::string out = "expect tick " + std::to_string(FrameTimerTicks()) + "\n";
    if (!Form1) return out;
    const TGame& game = Form1->Game;
    out += "expect GameState.Score " + Number(game.State.Score) + "\n";
    out += "expect GameState.Fuel " + Number(game.State.Fuel) + "\n";
    out += "expect GameState.Stage " + Number(game.State.Stage) + "\n";
    const std::pair<const char*, const TImageSprite*> actors[] = {
        {"MySprite", game.MySprite},
        {"SpriteAmu", game.SpriteAmu},
        {"SpriteAmu2", game.SpriteAmu2},
        {"SpriteRocket", game.SpriteRocket},
        {"SpriteRocket2", game.SpriteRocket2},
        {"SpriteUFO", game.SpriteUFO},
        {"SpriteBaza", game.SpriteBaza},
        {"SpriteHeliko", game.SpriteHeliko},
        {"SpriteAmuEnemy", game.SpriteAmuEnemy},
    };
    for (const auto& [name, sprite] : actors) {
        // An actor the game does not hold at the moment gives no lines.
        if (!sprite) continue;
        out += std::string("expect ") + name + ".X " + Number(sprite->X) + "\n";
        out += std::string("expect ") + name + ".Y " + Number(sprite->Y) + "\n";
    }
    return out;
}
