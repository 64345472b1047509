// The contact rules, one tick each: who touches whom, where, and what follows (the intact flags,
// the end of the mission and its dialog, the score, the sound, where a craft comes back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessAudio.h"
#include "tests/support/GameFixture.h"

namespace {

enum class Actor { None, Jet, Shell, Bomb, Rocket, Rocket2, Raider, Base, Heli, EnemyShell };

TImageSprite& Sprite(Actor a) {
    switch (a) {
    case Actor::Jet:
        return *TheGame().MySprite;
    case Actor::Shell:
        return *TheGame().SpriteAmu;
    case Actor::Bomb:
        return *TheGame().SpriteAmu2;
    case Actor::Rocket:
        return *TheGame().SpriteRocket;
    case Actor::Rocket2:
        return *TheGame().SpriteRocket2;
    case Actor::Raider:
        return *TheGame().SpriteUFO;
    case Actor::Base:
        return *TheGame().SpriteBaza;
    case Actor::Heli:
        return *TheGame().SpriteHeliko;
    default:
        return *TheGame().SpriteAmuEnemy;
    }
}

// Where the jet waits, and the other party's place: on the jet, or well ahead of it (past the
// reach that counts as the jet's own, within the shell's range).
constexpr double kJetX = 300, kJetY = 300;
constexpr double kAheadX = kJetX + 250;
constexpr int kCentre = -9999;

// The jet's contacts register only in its pose 0 (climbing to the left): the other poses' hit
// cells lie rows down its picture strip, away from anything that touches it.
struct Touch {
    Actor A = Actor::None, B = Actor::None;
    double X = 0, Y = 0;            // A's top-left (the jet stays where it waits)
    int DX = kCentre, DY = kCentre; // B's top-left from A's after the tick's moves; or centred
};

// A craft whose explosion has reached its last frame this tick.
struct Explosion {
    Actor Craft = Actor::None;
    int ShipsSunkBefore = 0;
};

struct Expected {
    std::uint8_t RocketIntact = 1, Rocket2Intact = 1, UFOIntact = 1, HelikoIntact = 1;
    const char* Dialog = nullptr;  // the end dialog's first line; nullptr: play goes on
    const char* ShownScore = "50"; // the score a lost mission's dialog shows
    int ScoreAdded = 0;
    std::vector<std::string> Sounds{};
    int FuelAdded = 0;
    double RespawnX = 0, RespawnY = -1; // the exploded craft's place afterwards (-1: a lane)
};

struct Case {
    const char* Name;
    int Stage;
    Touch Contact;
    Explosion Done;
    Expected Then;
};

class ContactTest : public GameFixture {
protected:
    // The stage's opening position with every actor kept apart: the jet in the open, the weapons
    // parked, the rockets and the enemies at the far right, the base off to the left.
    void Open(int stage) {
        TheGame().StartStage(std::uint8_t(stage));
        TheGame().MySprite->X = kJetX, TheGame().MySprite->Y = kJetY;
        TheGame().SpriteRocket->X = 1150, TheGame().SpriteRocket->Y = 10;
        TheGame().SpriteRocket2->X = 1150, TheGame().SpriteRocket2->Y = 430;
        TheGame().SpriteUFO->X = 950, TheGame().SpriteUFO->Y = 10;
        TheGame().SpriteHeliko->X = 950, TheGame().SpriteHeliko->Y = 400;
        TheGame().SpriteBaza->X = -250, TheGame().SpriteBaza->Y = -300;
        TheGame().SpriteAmuEnemy->X = TheGame().SpriteHeliko->X,
        TheGame().SpriteAmuEnemy->Y = TheGame().SpriteHeliko->Y;
        const std::int8_t digits[5] = {0, 5, 0, 0, 0}; // 50, units first
        std::copy(digits, digits + 5, TheGame().State.ScoreDigits);
        TheGame().State.Score = 50;
        TheGame().State.Fuel = 50;
        // No background copy wraps during the tick, so no fuel burns.
        TheGame().State.BackgroundX[0] = 640, TheGame().State.BackgroundX[1] = 0,
        TheGame().State.BackgroundX[2] = -600;
    }

    void Arrange(const Touch& t) {
        if (t.A == Actor::None) return;
        TImageSprite& a = Sprite(t.A);
        TImageSprite& b = Sprite(t.B);
        if (t.A != Actor::Jet) a.X = t.X, a.Y = t.Y;
        if (t.A == Actor::Jet) TheGame().MySprite->FrameBase = 0, TheGame().State.Heading = -2;
        // The raider moves and looks for contacts only on its turn.
        if (t.A == Actor::Raider || t.B == Actor::Raider) TheGame().State.HelikoTurn = 0;
        if (t.B == Actor::Shell) TheGame().State.GunFiring = 1;
        if (t.B == Actor::Bomb) TheGame().State.BombFalling = 1;
        // The helicopter's gun fires only at a jet ahead of it and within its reach.
        if (t.B == Actor::EnemyShell)
            TheGame().SpriteHeliko->X = a.X + 200, TheGame().SpriteHeliko->Y = a.Y;
        // The jet's centre would bring the parked weapons too; B lands on A's centre after its
        // own step (the shell flies 10 to the right, the bomb falls 2, the enemy shell flies 7
        // to the left).
        double stepX = 0, stepY = 0;
        if (t.B == Actor::Shell) stepX = 10;
        if (t.B == Actor::Bomb) stepY = 2;
        if (t.B == Actor::EnemyShell) stepX = -7;
        const bool centre = t.DX == kCentre;
        b.X = a.X + (centre ? a.Width / 2 - b.Width / 2 : t.DX) - stepX;
        b.Y = a.Y + (centre ? a.Height / 2 - b.Height / 2 : t.DY) - stepY;
    }

    void Explode(const Explosion& e) {
        if (e.Craft == Actor::None) return;
        TGameState& g = TheGame().State;
        const bool large = e.Craft == Actor::Raider;
        if (e.Craft == Actor::Rocket) g.RocketIntact = 0;
        if (e.Craft == Actor::Rocket2) g.Rocket2Intact = 0;
        if (e.Craft == Actor::Raider) g.UFOIntact = 0, g.HelikoTurn = 0;
        if (e.Craft == Actor::Heli) g.HelikoIntact = 0;
        g.ShipsSunk = e.ShipsSunkBefore;
        Sprite(e.Craft).FramePos = large ? 9.0 : 4.0; // the explosion's last frame
    }
};

const char* const kShotByRocket = "You have been shot by the enemy`s rocket!";
const char* const kCollided = "You have collided with the enemy`s object!";
const char* const kOwnBase = "You have damaged your own base!";

TEST_F(ContactTest, EachContactAndEachExplosionsEndInOneTick) {
    using A = Actor;
    const std::string ex = "Eksplozja", shot = "Shot", stuk = "Stuk";
    // clang-format off
    const Case cases[] = {
        // The jet's own contacts.
        {"rocket rams the jet", 1, {A::Jet, A::Rocket, 0, 0, 60, -3}, {},
         {.Dialog = kShotByRocket, .Sounds = {ex}}},
        {"raider rams the jet", 1, {A::Jet, A::Raider, 0, 0, 92, 1}, {},
         {.Dialog = kCollided, .Sounds = {ex}}},
        // The jet's hook ends the mission, and so does each of the shell's two looks in its step:
        // the later endings show the score the first one zeroed.
        {"enemy shell hits the jet (helicopter)", 1, {A::Jet, A::EnemyShell, 0, 0, 112, 20}, {},
         {.Dialog = "You have been shot by your enemy`s helicopter!", .ShownScore = "0",
          .Sounds = {ex, ex, ex}}},
        {"enemy shell hits the jet (plane)", 2, {A::Jet, A::EnemyShell, 0, 0, 112, 20}, {},
         {.Dialog = "You have been shot by your enemy`s plane!", .ShownScore = "0",
          .Sounds = {ex, ex, ex}}},
        // Both hooks refuel; only the jet's sounds.
        {"jet refuels at the base", 1, {A::Jet, A::Base, 0, 0, 70, -315}, {},
         {.Sounds = {stuk}, .FuelAdded = 2}},
        // The gun's shell, away from the jet.
        {"shell hits a rocket", 1, {A::Rocket, A::Shell, kAheadX, 100}, {}, {.RocketIntact = 0}},
        {"shell hits the second rocket", 1, {A::Rocket2, A::Shell, kAheadX, 100}, {},
         {.Rocket2Intact = 0}},
        {"shell hits the raider", 1, {A::Raider, A::Shell, kAheadX, 100, 16, 0}, {},
         {.UFOIntact = 0}},
        {"shell cannot sink the ship", 3, {A::Raider, A::Shell, kAheadX, 100, 16, 0}, {}, {}},
        {"shell hits the helicopter", 1, {A::Heli, A::Shell, kAheadX, 100}, {},
         {.HelikoIntact = 0}},
        {"shell hits the base ahead", 1, {A::Base, A::Shell, kAheadX, 0}, {},
         {.Dialog = kOwnBase, .Sounds = {ex}}},
        // A hit at the jet's own reach counts as the enemy reaching the jet.
        {"shell hits a rocket at the jet", 1, {A::Rocket, A::Shell, kJetX + 40, 100}, {},
         {.Dialog = kShotByRocket, .Sounds = {ex}}},
        {"shell hits the raider at the jet", 1, {A::Raider, A::Shell, kJetX + 40, 100, 16, 0}, {},
         {.Dialog = kCollided, .Sounds = {ex}}},
        // The bomb: its first contact ends the fall; the base is not harmed by it.
        {"bomb hits a rocket", 1, {A::Rocket, A::Bomb, kAheadX, 200}, {},
         {.RocketIntact = 0, .Sounds = {shot}}},
        {"bomb hits the ship", 3, {A::Raider, A::Bomb, kAheadX, 200}, {},
         {.UFOIntact = 0, .Sounds = {shot}}},
        {"bomb hits the helicopter", 2, {A::Heli, A::Bomb, kAheadX, 200}, {},
         {.HelikoIntact = 0, .Sounds = {shot}}},
        {"bomb falls on the base", 1, {A::Base, A::Bomb, kAheadX, 0}, {}, {.Sounds = {shot}}},
        // The explosions' last frames: the score, and the craft back in play (a rocket comes
        // back at the right edge and takes its step in the same tick).
        {"rocket respawns", 1, {}, {A::Rocket},
         {.ScoreAdded = 1, .Sounds = {ex}, .RespawnX = 1280 - 0.6}},
        {"raider respawns", 1, {}, {A::Raider},
         {.ScoreAdded = 10, .Sounds = {ex}, .RespawnX = 1480, .RespawnY = 400}},
        {"helicopter respawns", 1, {}, {A::Heli},
         {.ScoreAdded = 10, .Sounds = {ex}, .RespawnX = 1480, .RespawnY = 240}},
        {"24th ship sunk", 3, {}, {A::Raider, 23},
         {.ScoreAdded = 10, .Sounds = {ex}, .RespawnX = 1480, .RespawnY = 400}},
        {"25th ship sunk wins", 3, {}, {A::Raider, 24},
         {.Dialog = "Congratulations !", .ScoreAdded = 10, .Sounds = {ex}, .RespawnX = 1480,
          .RespawnY = 400}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Stop(); // each row from a freshly started program
        Start();
        Open(c.Stage);
        Arrange(c.Contact);
        Explode(c.Done);
        const int fuel = TheGame().State.Fuel;
        platform.Recorder()->ClearEffects();
        Tick();

        const TGameState& g = TheGame().State;
        const Expected& e = c.Then;
        EXPECT_EQ(g.RocketIntact, e.RocketIntact);
        EXPECT_EQ(g.Rocket2Intact, e.Rocket2Intact);
        EXPECT_EQ(g.UFOIntact, e.UFOIntact);
        EXPECT_EQ(g.HelikoIntact, e.HelikoIntact);
        EXPECT_EQ(OKRightDlg->Visible, e.Dialog != nullptr);
        if (e.Dialog) {
            EXPECT_EQ(OKRightDlg->Label1.Caption, e.Dialog);
            EXPECT_FALSE(Form1->DXTimer1.Enabled());
        }
        std::vector<std::string> sounds;
        for (const auto& effect : platform.Recorder()->Effects())
            sounds.push_back(effect.Name);
        EXPECT_EQ(sounds, e.Sounds);
        // A lost mission shows the score and zeroes it; otherwise only the explosions add.
        const bool lost = e.Dialog && e.ScoreAdded == 0;
        EXPECT_EQ(g.Score, lost ? 0 : 50 + e.ScoreAdded);
        if (lost) {
            EXPECT_EQ(OKRightDlg->Label3.Caption, e.ShownScore);
        }
        EXPECT_EQ(g.Fuel, fuel + e.FuelAdded);
        if (c.Done.Craft != Actor::None) {
            const TImageSprite& s = Sprite(c.Done.Craft);
            EXPECT_EQ(s.X, e.RespawnX);
            if (e.RespawnY >= 0) {
                EXPECT_EQ(s.Y, e.RespawnY);
            } else {
                EXPECT_EQ((int(s.Y) - 15) % 96, 0) << "a rocket lane, not " << s.Y;
            }
        }
    }
}

TEST_F(ContactTest, TheTwentyFifthShipEndsTheGameWithTheNavyGone) {
    Open(3);
    Explode({Actor::Raider, 24});
    Tick();
    EXPECT_EQ(TheGame().State.ShipsSunk, 25);
    EXPECT_EQ(Form1->Label1.Caption, "25");
    EXPECT_EQ(OKRightDlg->Label4.Caption,
              "Your mission was successful. The enemy`s Navy has ceased to exist");
}

} // namespace
