// A frame of play allocates nothing: the tick, with the jet steering and both weapons out.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/VirtualKeys.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/support/CountingNew.h"
#include "tests/support/GameFixture.h"

namespace {

class FrameAllocationTest : public GameFixture {};

TEST_F(FrameAllocationTest, TicksOfPlayAllocateNothing) {
    // Play a while first, so every voice and list has grown to what play needs.
    // A letter's key code is its capital's: Z and X fire and bomb while Left steers.
    constexpr int fire = 'Z', bomb = 'X';
    platform.Keys[fire] = platform.Keys[bomb] = platform.Keys[VK_LEFT] = 0x80;
    Tick(300);
    Pump();
    ASSERT_TRUE(Form1->DXTimer1.Enabled()) << "the mission ended in the warm-up";
    ASSERT_NE(platform.Recorder(), nullptr);
    EXPECT_FALSE(platform.Recorder()->Effects().empty()); // the shots did sound
    platform.Recorder()->ClearEffects();                  // the test's own record keeps its room
    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) {
        platform.Clock += 10;
        app->HandleMessage();
    }
    EXPECT_EQ(Form1->DXTimer1.Fired(), 400u);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

} // namespace
