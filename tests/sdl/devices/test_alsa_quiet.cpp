// ALSA's complaints about a missing sound card are dropped; its other messages still show.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/sdl/devices/AlsaQuiet.h"

namespace {

TEST(AlsaQuiet, TellsMissingCardComplaintsFromRealErrors) {
    const struct {
        const char* Message;
        bool MissingCard;
    } cases[] = {
        // What a machine without a sound card prints when the default device is opened.
        {"cannot find card '0'", true},
        {"function snd_func_card_inum returned error: No such file or directory", true},
        {"error evaluating strings", true},
        {"error evaluating name", true},
        {"Evaluate error: No such file or directory", true},
        {"function snd_func_concat returned error: No such device", true},
        {"Evaluate error: No such device", true},
        {"function snd_func_refer returned error: Permission denied", false},
        {"Unknown PCM default", true},
        {"Cannot get card index for USB", true},
        // Errors a player with a sound card needs to see.
        {"underrun occurred", false},
        {"cannot open device '/dev/snd/pcmC0D0p'", false},
        {"Unexpected end of file in configuration", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMissingCardComplaint(c.Message), c.MissingCard) << c.Message;
}

// The real library, with the handler installed: opening a card that does not exist is silent,
// and any other message reaches standard error in ALSA's own form.
TEST(AlsaQuiet, TheInstalledHandlerFiltersWhatAlsaPrints) {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) GTEST_SKIP() << "ALSA is not installed";
    using PcmOpen = int (*)(void**, const char*, int, int);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto pcmOpen = reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open"));
    auto* current = static_cast<Handler*>(dlsym(alsa, "snd_lib_error"));
    ASSERT_NE(pcmOpen, nullptr);
    ASSERT_NE(current, nullptr);

    QuietAlsaMissingCard();

    for (const char* device : {"hw:CARD=vantorel_no_such_card", "hw:31", "plughw:31,0"}) {
        void* pcm = nullptr;
        testing::internal::CaptureStderr();
        const int opened = pcmOpen(&pcm, device, 0, 1); // playback, without blocking
        const std::string missing = testing::internal::GetCapturedStderr();
        EXPECT_LT(opened, 0) << device;
        EXPECT_EQ(missing, "") << device;
    }

    testing::internal::CaptureStderr();
    (*current)("pcm.c", 8545, "snd_pcm_recover", 0, "%s occurred", "underrun");
    (*current)("pcm_hw.c", 1720, "snd_pcm_hw_open", 13, "cannot open device '%s'", "/dev/snd/x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ALSA lib pcm.c:8545:(snd_pcm_recover) underrun occurred\n"
              "ALSA lib pcm_hw.c:1720:(snd_pcm_hw_open) cannot open device '/dev/snd/x': "
              "Permission denied\n");
    dlclose(alsa);
}

} // namespace
