// The session recorder: where its lines fall among the ticks, what it leaves out, and a record
// that can no longer be written.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/VirtualKeys.h"
#include "platform/toolkit/SessionRecorder.h"

namespace {

struct Recorder : ::testing::Test {
    std::ostringstream out;
    TSessionRecorder recorder{out, "session.replay", "game"};
    std::uint64_t ticks = 0;
    void SetUp() override {
        recorder.Desktop(1280, 1024);
        recorder.Joystick(32767, 32767, 0);
        recorder.Ticks = [this] { return ticks; };
    }
};

} // namespace

// A tick polls the joystick after the frame timer counted it, so the reading goes before that
// tick; the same reading again is no line; the pointer is written only before a line that needs
// it; keys still held when the keyboard is taken away are let go, once.
TEST_F(Recorder, PlacesEveryLineAmongTheTicksAsTheGameSawIt) {
    ticks = 5; // the fifth tick is running
    recorder.Joystick(32767, 32767, 0);
    recorder.Joystick(0, 32767, 1);
    recorder.Pointer({10, 20});
    recorder.Pointer({30, 40});
    recorder.Key(VK_SPACE, true);
    recorder.Key('Z', true);
    recorder.Key('Z', false);
    ticks = 7;
    recorder.Menu("pull", 1);
    recorder.Menu("close", -1);
    recorder.ReleaseHeldKeys();
    recorder.ReleaseHeldKeys();
    recorder.Active(false);
    recorder.Active(true);
    recorder.Restore(800, 600);
    ticks = 9;
    recorder.Close();
    ticks = 10;
    recorder.Finish("expect tick 10\n");
    EXPECT_EQ(out.str(), "desktop 1280 1024\n"
                         "joystick 32767 32767 0\n"
                         "tick 4\n"
                         "joystick 0 32767 1\n"
                         "tick\n"
                         "mouse 30 40\n"
                         "down VK_SPACE\n"
                         "down Z\n"
                         "up Z\n"
                         "tick 2\n"
                         "menu pull 1\n"
                         "menu close\n"
                         "up VK_SPACE\n"
                         "deactivate\n"
                         "activate\n"
                         "restore 800 600\n"
                         "tick 2\n"
                         "close\n"
                         "tick\n"
                         "expect tick 10\n");
    EXPECT_FALSE(recorder.Failed());
}

// A full disk mid-session: the player hears of it in one line, under the name the program gave,
// the game goes on, and nothing more is tried.
TEST(RecorderFailure, SaysOnceThatTheRecordCanNoLongerBeWritten) {
    struct Full : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    TSessionRecorder recorder(out, "/mnt/full/session.replay", "game");
    ::testing::internal::CaptureStderr();
    recorder.Desktop(1280, 1024);
    recorder.Key('Z', true);
    recorder.Finish("expect tick 0\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "game: the session can no longer be written to /mnt/full/session.replay\n");
    EXPECT_TRUE(recorder.Failed());
}

TEST(VirtualKeyNames, ReadBackAsTheirCodes) {
    for (int vk = 1; vk < 256; ++vk)
        EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(std::uint16_t(vk))), vk) << vk;
}
