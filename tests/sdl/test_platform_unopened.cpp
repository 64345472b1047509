// The real backend before its window opens (or after it failed to): the calls the message loop
// and the game make then neither reach for the window nor hang.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/help/HelpCommands.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/toolkit/Application.h"

namespace {

TEST(UnopenedPlatform, TheLoopsWaitIsItsTimeoutAlone) {
    SdlPlatform platform;
    TApplication app;
    const Uint32 before = SDL_GetTicks();
    platform.WaitMessage(app, 0);
    platform.WaitMessage(app, -1); // nothing can come: returns rather than waiting for ever
    platform.WaitMessage(app, 30);
    EXPECT_GE(SDL_GetTicks() - before, 30u);
    EXPECT_FALSE(app.HasMessages());
    EXPECT_FALSE(platform.InMenuLoop());
}

TEST(UnopenedPlatform, AHelpCallThatFailsSaysSoOnStandardError) {
    SdlPlatform platform;
    testing::internal::CaptureStderr();
    platform.HelpCommand("NO-SUCH-FILE.HLP", HELP_CONTEXT, 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Help: Help is not available"), std::string::npos) << said;
}

} // namespace
