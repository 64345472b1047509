// A frame of play allocates nothing: the tick, with the jet steering and both weapons out.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "../support/GameFixture.h"
#include "platform/headless/HeadlessAudio.h"

namespace {
std::atomic<long> g_allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's temporary buffers come from the no-throw form: it must take the same heap as the
// delete below, or a sanitizer sees a new freed by free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class FrameAllocationTest : public GameFixture {};

TEST_F(FrameAllocationTest, TicksOfPlayAllocateNothing) {
    // Play a while first, so every voice and list has grown to what play needs.
    platform.Keys['Z'] = platform.Keys['X'] = platform.Keys[37] = 0x80;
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
