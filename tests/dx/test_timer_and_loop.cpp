// The frame timer's firing rules and the message loop: ticks at least 10 ms apart, activation
// restarting the clock, the loop sleeping instead of spinning, errors shown and survived, and no
// backend asked for before one is chosen.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/dx/DXTimer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/TimerOwner.h"

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        Application = nullptr; // a lone timer, driven by hand
        platform.Clock = 1000;
        timer = std::make_unique<TDXTimer>();
        timer->SetEnabled(true);
        timer->OnTimer = [this](int lag) { lags.push_back(lag); };
    }
    HeadlessPlatform platform;
    std::unique_ptr<TDXTimer> timer;
    std::vector<int> lags;
};

TEST_F(TimerTest, TicksAtLeastTenMillisecondsApartWithTheLagCounted) {
    EXPECT_EQ(timer->Idle(1009), 1); // 1 ms still to go
    EXPECT_TRUE(lags.empty());
    EXPECT_EQ(timer->Idle(1010), 0);
    EXPECT_EQ(timer->Idle(1019), 1);
    EXPECT_EQ(timer->Idle(1045), 0); // 35 ms late: three intervals elapsed
    EXPECT_EQ(timer->Idle(1055), 0);
    EXPECT_EQ(lags, (std::vector<int>{1, 3, 1}));
    EXPECT_EQ(timer->Fired(), 3u);
}

TEST_F(TimerTest, TheClockWrapsWithoutAStall) {
    platform.Clock = 0xFFFFFFFAu;
    TDXTimer t;
    int fired = 0;
    t.OnTimer = [&](int) { ++fired; };
    t.SetEnabled(true);
    EXPECT_EQ(t.Idle(3), 1); // 9 ms across the wrap
    EXPECT_EQ(t.Idle(4), 0);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ReactivationRestartsTheClockSoNoTimeIsMadeUp) {
    timer->Activated(50000);
    EXPECT_EQ(timer->Idle(50009), 1);
    EXPECT_EQ(timer->Idle(50010), 0);
    EXPECT_EQ(lags, (std::vector<int>{1}));
}

TEST_F(TimerTest, InstalledOnlyWhileEnabledAndActive) {
    EXPECT_TRUE(timer->Installed(true));
    EXPECT_FALSE(timer->Installed(false));
    timer->ActiveOnly = false;
    EXPECT_TRUE(timer->Installed(false));
    timer->SetEnabled(false);
    EXPECT_FALSE(timer->Installed(true));
}

TEST_F(TimerTest, MeasuresFramesPerSecondOverEachSecond) {
    for (std::uint32_t t = 1010; t <= 2000; t += 10)
        timer->Idle(t);
    EXPECT_EQ(timer->FrameRate(), 100);
}

class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        app = std::make_unique<TApplication>();
        Application = app.get();
        platform.OnWait = [this](TApplication&, int timeout) { waits.push_back(timeout); };
    }
    void TearDown() override { Application = nullptr; }
    HeadlessPlatform platform;
    std::unique_ptr<TApplication> app;
    std::vector<int> waits;
};

TEST_F(LoopTest, SleepsUntilTheNextTickOrForeverWhenNothingIsDue) {
    TDXTimer timer;
    TTimerOwner owner(app.get());
    owner.Own(timer);
    int ticks = 0;
    timer.OnTimer = [&](int) { ++ticks; };
    app->HandleMessage(); // disabled: nothing to do until a message comes
    timer.SetEnabled(true);
    platform.Clock += 4;
    app->HandleMessage(); // enabled, 6 ms early
    platform.Clock += 6;
    app->HandleMessage(); // due: ticks, then only polls the devices
    app->SetActive(false);
    app->HandleMessage(); // inactive: the frame timer is not the idle handler
    EXPECT_EQ(waits, (std::vector<int>{-1, 6, -1}));
    EXPECT_EQ(ticks, 1);
}

TEST_F(LoopTest, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
    std::vector<int> ran;
    app->Title = "Vantorel";
    app->PostMessage([&] { ran.push_back(1); });
    app->PostMessage([] { throw std::runtime_error("Something broke"); });
    app->PostMessage([&] { ran.push_back(3); });
    for (int i = 0; i < 3; ++i)
        app->HandleMessage();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(platform.Errors.size(), 1u);
    EXPECT_EQ(platform.Errors[0], "Something broke.");
}

TEST_F(LoopTest, WindowTimersFireOnTheirIntervalWhileTheFrameTimerIsOff) {
    TTimer timer;
    TTimerOwner owner(app.get());
    owner.Own(timer);
    timer.Interval = 100;
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    timer.SetEnabled(true);
    for (int i = 0; i < 25; ++i) {
        platform.Clock += 10;
        app->HandleMessage();
    }
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(waits.back(), 50); // asleep until the next firing is due
}

TEST(PlatformChoice, AskingBeforeABackendIsChosenEndsTheProcessSayingWhy) {
    SetPlatform(nullptr);
    EXPECT_DEATH(Platform(), "no platform chosen");
}

} // namespace
