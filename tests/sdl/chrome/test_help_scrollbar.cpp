// The help window's scrollbar, read back from the window as drawn: a topic that fits shows none,
// a longer one shows its track. Runs in a virtual X server of its own (xvfb-run), 640 x 480, where
// the help window is at most 336 rows tall: the contents fit, the topic on how to play does not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/help/HelpCommands.h"
#include "tests/support/SdlWindowFixture.h"

namespace {

class MaximisedForm : public TForm {
public:
    MaximisedForm() : TForm("Form1") { WindowState = TWindowState::wsMaximized; }
};

constexpr std::uint32_t kTrack = 0xECEAE6; // the scrollbar's track, a colour nothing else uses
constexpr std::uint32_t kLink = 0x0000CC;  // a link's text

class HelpScrollbar : public SdlWindowFixture<MaximisedForm> {
protected:
    // How many pixels of each colour the window shows, once the help window shows a link (it
    // is drawn) and `done` holds for them, or 20 seconds have passed.
    template <class Done> void Read(Done done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            for (int i = 0; i < 5; ++i)
                app.HandleMessage();
            int w = 0, h = 0;
            std::vector<std::uint32_t> pixels;
            ASSERT_TRUE(sdl.ReadWindow(w, h, pixels));
            track = links = 0;
            for (std::uint32_t p : pixels) {
                track += (p & 0xFFFFFF) == kTrack;
                links += (p & 0xFFFFFF) == kLink;
            }
        } while (!(links > 0 && done()) && std::chrono::steady_clock::now() < until);
        ASSERT_GT(links, 0) << "the help window never showed its topic";
    }

    int track = 0, links = 0;
};

TEST_F(HelpScrollbar, ATopicThatFitsShowsNoneAndALongerOneShowsItsTrack) {
    sdl.HelpCommand("GARVIK.HLP", HELP_FINDER, 0);
    // Read a few frames on, so that a scrollbar drawn in the topic's first frames would show.
    int frames = 0;
    Read([&] { return ++frames > 3; });
    EXPECT_EQ(track, 0) << "the contents, which fit, show a scrollbar";

    sdl.HelpCommand("GARVIK.HLP", HELP_CONTEXT, 1);
    Read([&] { return track > 0; });
    EXPECT_GT(track, 0) << "the topic on how to play, which does not fit, shows no scrollbar";
}

} // namespace
