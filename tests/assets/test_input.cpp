// Tests for the input component: key bindings, joystick axes and buttons, the foreground rule.
#include "assets/Definitions.h"
#include "platform/dx/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Form.h"

namespace {

// The headless backend with joysticks answering at chosen system numbers and reads that fail.
class JoyPlatform : public HeadlessPlatform {
public:
    std::set<int> Answering;
    bool ReadFails = false;
    // Each joystick query logs the system number it was asked about, so a test can check which
    // devices were probed and how many reads took place.
    std::vector<int> CapsAsked, Reads;

    // Only numbers in Answering report capabilities, and they all report the same Joystick caps
    // held by the headless backend.
    bool JoyGetDevCaps(int id, JoyCaps& caps) override {
        CapsAsked.push_back(id);
        if (!Answering.count(id)) return false;
        caps = Joystick;
        return true;
    }
    // A read fails for a number that does not answer, or for every number once ReadFails is set;
    // otherwise it hands back the shared JoystickPos.
    bool JoyGetPosEx(int id, JoyPos& pos) override {
        Reads.push_back(id);
        if (ReadFails || !Answering.count(id)) return false;
        pos = JoystickPos;
        return true;
    }
};

constexpr std::uint32_t kCentre = 32767;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend pointer is cleared again in TearDown, so no later test sees this fixture's
        // platform after it is destroyed.
        SetPlatform(&platform);
        LoadDXInput1(input);
    }
    void TearDown() override { SetPlatform(nullptr); }

    // Only the high bit marks a key as down; Hold never releases keys, so callers clear the table
    // themselves.
    void Hold(const std::vector<int>& keys) {
        for (int k : keys)
            platform.Keys[k] = 0x80;
    }
    // Returns a copy, so later polls do not change the result a test already holds.
    TDXInputStates Poll() {
        input.UpdateInput();
        return input.States;
    }

    JoyPlatform platform;
    // Declared before input because the input component is built from a reference to it.
    TForm owner{"Form1"};
    TDXInput input{owner};
};

TEST_F(InputTest, TheStoredKeyTableIsTheGamesBindings) {
    TKeyAssignList expected{};
    expected[isUp] = {75, 38, 104};
    expected[isDown] = {74, 40, 98};
    expected[isLeft] = {72, 37, 100};
    expected[isRight] = {76, 39, 102};
    expected[isButton1] = {90, 32, 0};
    expected[isButton2] = {88, 13, 0};
    expected[isButton9] = {113, 0, 0};
    EXPECT_EQ(input.Keyboard.Assigns, expected);
    // A component built without the stored table already carries the same bindings. Each state has
    // three key slots, and a 0 fills any slot that is not used.
    EXPECT_EQ(TDXInput(owner).Keyboard.Assigns, expected); // the defaults before the stored table
}

TEST_F(InputTest, KeysTurnOnTheirStates) {
    struct Case {
        std::vector<int> Keys;
        TDXInputStates Expected;
    };
    const Case cases[] = {
        {{'K', VK_UP}, {isUp}},                   // two keys of one state are the same as one
        {{VK_LEFT, VK_RIGHT}, {isLeft, isRight}}, // nothing cancels opposing states
        {{VK_UP, 'L'}, {isUp, isRight}},
        {{VK_F1 + 1}, {isButton9}},
        {{VK_NUMPAD0 + 2, VK_SPACE, VK_RETURN}, {isDown, isButton1, isButton2}},
        {{'Z', 'X', 'J', 'H'}, {isButton1, isButton2, isDown, isLeft}},
        {{'A', VK_F1, VK_ESCAPE, 0}, {}}, // unbound keys, and code 0 that pads empty slots
    };
    // Loaded must come first; until then UpdateInput reads nothing.
    input.Loaded();
    for (const Case& c : cases) {
        // Hold only sets keys, so the table is cleared before each case.
        std::fill(std::begin(platform.Keys), std::end(platform.Keys), 0);
        Hold(c.Keys);
        EXPECT_EQ(Poll(), c.Expected) << "keys from " << c.Keys.front();
    }
}

TEST_F(InputTest, TheSetIsFiveBytesWithStateNInBitN) {
    const TDXInputStates states{isUp, isRight, isButton1, isButton2, isButton9, isButton32};
    // 0x39 sets bits 0, 3, 4 and 5 for Up, Right, Button1 and Button2. Button9 is bit 12, which is
    // 0x10 in byte 1, and Button32 is bit 35, which is 0x08 in byte 4.
    EXPECT_EQ(states.Bytes(), (std::array<std::uint8_t, 5>{0x39, 0x10, 0, 0, 0x08}));
    // Names match case-sensitively; "left" finds nothing.
    EXPECT_EQ(InputStateName(isButton9), "Button9");
    EXPECT_EQ(InputStateByName("Left"), isLeft);
    EXPECT_EQ(InputStateByName("Button32"), isButton32);
    EXPECT_EQ(InputStateByName("left"), std::nullopt);
}

TEST_F(InputTest, JoystickAxesAndButtons) {
    struct Case {
        const char* What;
        std::uint32_t X, Y, Buttons;
        int ExpectedX, ExpectedY;
        TDXInputStates Expected;
    };
    // The expected numbers fit a dead zone of half the travel, with the rest stretched to ±1000.
    // Take 17383 from centre: that is about 530 per mille, and (530 − 500) × 2 ≈ 61. Take 24575:
    // that is 750, and (750 − 500) × 2 = 500.
    const Case cases[] = {
        {"centred", kCentre, kCentre, 0, 0, 0, {}},
        {"a quarter left: in the dead zone", kCentre - 8192, kCentre, 0, 0, 0, {}},
        {"just past half-way left", kCentre - 17383, kCentre, 0, -61, 0, {isLeft}},
        {"all the way left", 0, kCentre, 0, -1000, 0, {isLeft}},
        {"all the way right", 65535, kCentre, 0, 1000, 0, {isRight}},
        {"three quarters up", kCentre, kCentre - 24575, 0, 0, -500, {isUp}},
        {"all the way down", kCentre, 65535, 0, 0, 1000, {isDown}},
        {"buttons 1 and 2", kCentre, kCentre, 0x3, 0, 0, {isButton1, isButton2}},
        {"buttons 9 and 32", kCentre, kCentre, 0x80000100u, 0, 0, {isButton9, isButton32}},
    };
    // Only system number 0 answers, so it is taken as the joystick.
    platform.Answering = {0};
    input.Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        platform.JoystickPos = {c.X, c.Y, 0, c.Buttons, 0};
        EXPECT_EQ(Poll(), c.Expected);
        EXPECT_EQ(input.Joystick.X, c.ExpectedX);
        EXPECT_EQ(input.Joystick.Y, c.ExpectedY);
    }
}

TEST_F(InputTest, OnlyButtonsTheJoystickHasCount) {
    platform.Answering = {0};
    platform.Joystick.NumButtons = 4;
    // Buttons 0xFF sets eight bits, but only the low four count because the caps report 4 buttons.
    platform.JoystickPos = {kCentre, kCentre, 65535, 0xFF, 0}; // Z full: steers nothing
    input.Loaded();
    EXPECT_EQ(input.States, (TDXInputStates{isButton1, isButton2, isButton3, isButton4}));
}

TEST_F(InputTest, TheJoystickIsTheIDthOneThatAnswers) {
    struct Case {
        std::set<int> Answering;
        int ID;
        int ExpectedDevice;
    };
    // ID counts among the numbers that answer, not among system numbers. With 3 and 7 answering,
    // ID 1 picks 7 and ID 2 finds nothing. A negative ID finds no device even when 0 answers.
    const Case cases[] = {
        {{}, 0, -1}, {{5}, 0, 5}, {{3, 7}, 1, 7}, {{3, 7}, 2, -1}, {{255}, 0, 255}, {{0}, -1, -1},
    };
    for (const Case& c : cases) {
        platform.Answering = c.Answering;
        // X at 0 steers fully left, so Left appears exactly when a device was found.
        platform.JoystickPos = {0, kCentre, 0, 0, 0};
        input.Joystick.ID = c.ID;
        input.Loaded();
        EXPECT_EQ(input.Joystick.DeviceNumber(), c.ExpectedDevice) << "ID " << c.ID;
        EXPECT_EQ(input.States.Contains(isLeft), c.ExpectedDevice >= 0) << "ID " << c.ID;
    }
}

TEST_F(InputTest, AFailedJoystickReadContributesNothing) {
    platform.Answering = {0};
    platform.JoystickPos = {0, kCentre, 0, 0x1, 0};
    Hold({VK_UP});
    input.Loaded();
    EXPECT_EQ(input.States, (TDXInputStates{isUp, isLeft, isButton1}));
    platform.ReadFails = true;
    EXPECT_EQ(Poll(), (TDXInputStates{isUp})); // the keyboard still works
    // A failed read also resets the axis to 0 and does not keep the last position.
    EXPECT_EQ(input.Joystick.X, 0);
}

TEST_F(InputTest, NothingIsReportedWhileTheWindowIsNotInFront) {
    platform.Answering = {0};
    platform.JoystickPos = {65535, kCentre, 0, 0x2, 0};
    Hold({'K', VK_SPACE});
    input.Loaded();
    const TDXInputStates held{isUp, isRight, isButton1, isButton2};
    EXPECT_EQ(input.States, held);
    platform.Foreground = false;
    EXPECT_TRUE(Poll().Empty());
    // The single read is the one made by Loaded. Polling while another window is in front skips
    // the joystick entirely.
    EXPECT_EQ(platform.Reads.size(), 1u); // the joystick is not even read
    platform.Foreground = true;
    EXPECT_EQ(Poll(), held);
    // With ActiveOnly cleared, the foreground rule no longer applies.
    input.ActiveOnly = false;
    platform.Foreground = false;
    EXPECT_EQ(Poll(), held);
}

// A state changes only when its held status differs from the last poll. States set or cleared by
// hand in between are left as they are.
TEST_F(InputTest, OnlyChangesSinceTheLastPollTouchTheStates) {
    input.Loaded();
    input.States.Include(isButton3); // not held, and was not held last time: it stays
    Hold({'Z'});
    EXPECT_EQ(Poll(), (TDXInputStates{isButton1, isButton3}));
    input.States.Exclude(isButton1); // still held, as last time: it stays off
    EXPECT_EQ(Poll(), (TDXInputStates{isButton3}));
    // Z going up counts as a change, so Button1 is excluded; it was already off. X going down
    // includes Button2.
    platform.Keys['Z'] = 0;
    Hold({'X'});
    EXPECT_EQ(Poll(), (TDXInputStates{isButton2, isButton3}));
}

TEST_F(InputTest, NothingIsReadBeforeTheComponentIsLoaded) {
    platform.Answering = {0};
    platform.JoystickPos = {0, kCentre, 0, 0, 0};
    Hold({'K'});
    // Before Loaded, no joystick caps are asked for and no keys turn on states. Loaded then polls
    // once by itself.
    EXPECT_TRUE(Poll().Empty());
    EXPECT_TRUE(platform.CapsAsked.empty());
    input.Loaded();
    EXPECT_EQ(input.States, (TDXInputStates{isUp, isLeft}));
}

} // namespace
