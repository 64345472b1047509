// Tests for the wave list: the voice rule, lookup by name, and silence without a usable device.
#include "assets/Definitions.h"
#include "platform/dx/WaveList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// A device whose voices play until the test stops them, logging which voice was started: it
// shows exactly which voice the list picked.
class FakeDevice : public IAudioDevice {
public:
    // One slot per voice, indexed by the id that Duplicate gave it; a test clears a slot to end
    // that voice.
    std::vector<char> Playing; // by voice id, in the order the voices were made
    std::vector<int> Starts, LoopedStarts;
    // Each flag stands for one way a device can fail: refusing a buffer, running out of voices, or
    // throwing while a buffer is made.
    bool NoBuffer = false, NoVoice = false, ThrowOnBuffer = false;

    std::unique_ptr<ISoundBuffer> CreateBuffer(const std::string&, const WaveFormatInfo&,
                                               std::span<const std::uint8_t>) override;
};

// Plain and looped starts are logged separately, so the checks can tell which restart the list
// used.
class FakeVoice : public ISoundVoice {
public:
    FakeVoice(FakeDevice& device, int id) : device_(device), id_(id) {}
    void Restart() override { Start(device_.Starts); }
    void RestartLooped() override { Start(device_.LoopedStarts); }
    // Reports the device's flag, not any timing, so a voice sounds until the test clears it.
    bool Playing() const override { return device_.Playing[std::size_t(id_)]; }

private:
    void Start(std::vector<int>& log) {
        device_.Playing[std::size_t(id_)] = 1;
        log.push_back(id_);
    }
    FakeDevice& device_;
    int id_;
};

class FakeBuffer : public ISoundBuffer {
public:
    explicit FakeBuffer(FakeDevice& device) : device_(device) {}
    // A null result means the mixer cannot supply a voice. Otherwise a new slot is appended and
    // its index becomes the voice id, so ids follow creation order from 0.
    std::unique_ptr<ISoundVoice> Duplicate() override {
        if (device_.NoVoice) return nullptr;
        device_.Playing.push_back(0);
        return std::make_unique<FakeVoice>(device_, int(device_.Playing.size()) - 1);
    }

private:
    FakeDevice& device_;
};

// The throw is checked before NoBuffer, so ThrowOnBuffer wins when both are set.
std::unique_ptr<ISoundBuffer> FakeDevice::CreateBuffer(const std::string&, const WaveFormatInfo&,
                                                       std::span<const std::uint8_t>) {
    if (ThrowOnBuffer) throw Exception("Primary Buffer cannot be made");
    if (NoBuffer) return nullptr;
    return std::make_unique<FakeBuffer>(*this);
}

// The game's wave list on the headless backend, the device opened as at start-up.
class WaveListTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlatform(&platform);
        platform.Audio = &audio;
        // The headless audio becomes the device before the stored list is loaded; tests that need
        // the fake swap the pointer again.
        LoadDXWaveList1(list);
    }
    void TearDown() override { SetPlatform(nullptr); }

    // Opens the device first, so the wave is already loaded when it is returned.
    TWaveCollectionItem& Open(const char* name) {
        sound.Loaded();
        return list.Items.FindWave(name);
    }

    HeadlessPlatform platform;
    // These members depend on the ones above them: audio is built on platform, and the list is
    // bound to sound. Reordering them would hand over objects that are not yet constructed.
    HeadlessAudio audio{platform};
    FakeDevice fake;
    TDXSound sound;
    TDXWaveList list{&sound};
};

TEST_F(WaveListTest, TheGamesThreeWavesAreLoadedOnceWhenTheDeviceOpens) {
    struct Expected {
        const char* Name;
        std::uint16_t Bits;
        std::size_t DataBytes;
    };
    // At 11025 Hz mono, Shot's 1793 8-bit bytes last about 162.6 ms. Eksplozja's 24076 16-bit
    // bytes are 12038 samples, about 1.092 s.
    const Expected expected[] = {{"Eksplozja", 16, 24076}, {"Shot", 8, 1793}, {"Stuk", 8, 287}};
    ASSERT_EQ(list.Items.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TWaveCollectionItem& item = list.Items[i];
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(item.Name, expected[i].Name);
        EXPECT_FALSE(item.Looped);
        EXPECT_EQ(item.MaxPlayingCount, 0);
        EXPECT_EQ(item.Format().Channels, 1);
        EXPECT_EQ(item.Format().SamplesPerSec, 11025u);
        EXPECT_EQ(item.Format().BitsPerSample, expected[i].Bits);
        EXPECT_EQ(item.Format().Samples.size(), expected[i].DataBytes);
        EXPECT_FALSE(item.Initialized()); // nothing before the device opens
    }
    sound.Loaded();
    EXPECT_EQ(audio.BuffersMade(), 3);
    for (int i = 0; i < 20; ++i)
        list.Items[std::size_t(i % 3)].PlayWave(false);
    EXPECT_EQ(audio.BuffersMade(), 3); // plays never load the wave again
}

TEST_F(WaveListTest, ASecondShotNeverCutsTheFirstShort) {
    int tick = 7;
    // The headless audio stamps each effect with this tick, so the effect log shows the two starts
    // at 7 and 12.
    audio.Tick = [&tick] { return std::uint64_t(tick); };
    TWaveCollectionItem& shot = Open("Shot");
    shot.PlayWave(false);
    platform.Clock += 50;
    tick += 5;
    shot.PlayWave(false);
    EXPECT_EQ(shot.VoiceCount(), 2u);
    EXPECT_EQ(audio.Effects(), (std::vector<HeadlessAudio::Effect>{{"Shot", 7}, {"Shot", 12}}));
    platform.Clock += 100; // 150 ms after the first start: the 163 ms wave is still sounding
    EXPECT_EQ(shot.PlayingCount(), 2u);
    // The clock is now at 170 ms. The first voice ended at about 163 ms; the second started at 50
    // ms and runs until about 213 ms.
    platform.Clock += 20; // the first has ended on its own, the second has not
    EXPECT_EQ(shot.PlayingCount(), 1u);
}

TEST_F(WaveListTest, AHundredOverlappingVoicesAreKeptAndReused) {
    TWaveCollectionItem& boom = Open("eksplozja");
    // Starts are 10 ms apart, so the last begins at 990 ms and the clock stops at 1000 ms, before
    // the first ends at 1092 ms.
    for (int i = 0; i < 100; ++i, platform.Clock += 10)
        boom.PlayWave(false);
    EXPECT_EQ(boom.VoiceCount(), 100u);
    EXPECT_EQ(boom.PlayingCount(), 100u); // 1.092 s each, all started within one second
    platform.Clock += 2000;
    EXPECT_EQ(boom.PlayingCount(), 0u);
    // All 100 voices are free again, so these plays reuse existing voices and make no new ones.
    for (int i = 0; i < 3; ++i)
        boom.PlayWave(false);
    EXPECT_EQ(boom.VoiceCount(), 100u);
    EXPECT_EQ(boom.PlayingCount(), 3u);
}

TEST_F(WaveListTest, WaitReturnsOnceTheVoiceHasEnded) {
    TWaveCollectionItem& shot = Open("Shot");
    platform.Clock = 1000;
    shot.PlayWave(true);
    // Waiting advances the clock in 10 ms steps; the first step after 1162.6 ms is 1170 ms.
    EXPECT_EQ(platform.Clock, 1170u); // polled every 10 ms until the 162.6 ms wave ended
    EXPECT_EQ(shot.PlayingCount(), 0u);
}

TEST_F(WaveListTest, VoicesAreChosenByTheRule) {
    // Each case: the cap, how many plays start while all voices sound, which voices are then
    // stopped, and which voice the next play must start.
    struct Case {
        const char* What;
        int Cap;
        int Plays;
        std::vector<int> Stopped;
        std::vector<int> ExpectedStarts;
        std::size_t ExpectedVoices;
    };
    // A cap of 0 means no limit. With a cap of 2 and three plays, the third play restarts voice 0,
    // the oldest, and the next play takes voice 1. Among free voices, the lowest id wins even when
    // a higher one was stopped first.
    const Case cases[] = {
        {"first free in creation order", 0, 3, {2, 1}, {0, 1, 2, 1}, 3},
        {"none free, no cap: a new voice", 0, 3, {}, {0, 1, 2, 3}, 4},
        {"cap reached: the oldest restarts", 2, 3, {}, {0, 1, 0, 1}, 2},
        {"under the cap: a new voice", 3, 2, {}, {0, 1, 2}, 3},
        {"cap and a free voice: the free one", 2, 2, {1}, {0, 1, 1}, 2},
    };
    platform.Audio = &fake;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The fake device is reset for each case, so voice ids and start logs begin again at 0.
        fake = FakeDevice{};
        TWaveCollectionItem& shot = Open("Shot");
        shot.MaxPlayingCount = c.Cap;
        for (int i = 0; i < c.Plays; ++i)
            shot.PlayWave(false);
        for (int id : c.Stopped)
            fake.Playing[std::size_t(id)] = 0;
        shot.PlayWave(false);
        EXPECT_EQ(fake.Starts, c.ExpectedStarts);
        EXPECT_EQ(shot.VoiceCount(), c.ExpectedVoices);
    }
}

TEST_F(WaveListTest, ALoopedWaveRestartsItsOwnPlayback) {
    platform.Audio = &fake;
    TWaveCollectionItem& stuk = Open("Stuk");
    stuk.Looped = true;
    stuk.PlayWave(false);
    // Both plays use RestartLooped on the same voice 0, and a wait on a looped wave does not
    // block.
    stuk.PlayWave(true); // returns at once: a loop never ends
    EXPECT_EQ(fake.LoopedStarts, (std::vector<int>{0, 0}));
    EXPECT_TRUE(fake.Starts.empty());
}

TEST_F(WaveListTest, FindWaveIgnoresLetterCase) {
    // Matching ignores letter case but needs the whole name: a trailing space, a prefix or an
    // empty name gives -1.
    const std::pair<const char*, int> cases[] = {{"Shot", 1},      {"shot", 1}, {"SHOT", 1},
                                                 {"eKSPLOZJA", 0}, {"stuk", 2}, {"Stuk ", -1},
                                                 {"", -1},         {"Sho", -1}};
    for (const auto& [name, index] : cases) {
        EXPECT_EQ(list.Items.IndexOf(name), index) << name;
        if (index >= 0) {
            // FindWave returns a reference to the stored item itself, not a copy.
            EXPECT_EQ(&list.Items.FindWave(name), &list.Items[std::size_t(index)]);
        }
    }
}

TEST_F(WaveListTest, AnUnknownNameRaisesWaveNotFound) {
    try {
        list.Items.FindWave("Boom");
        FAIL() << "no error raised";
    } catch (const EWaveCollectionError& e) {
        EXPECT_STREQ(e.what(), "Wave 'Boom' not found");
    }
}

TEST_F(WaveListTest, AStoredWaveThatIsNoWaveIsRefusedAtLoad) {
    // The header reads RIFX instead of the RIFF that starts a wave file, so SetWave refuses it.
    const std::uint8_t bytes[] = {'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    TWaveCollectionItem& item = list.Items.Add("Bad");
    try {
        item.SetWave(bytes);
        FAIL() << "no error raised";
    } catch (const EInvalidData& e) {
        EXPECT_STREQ(e.what(), "Wave is invalid");
    }
}

TEST_F(WaveListTest, WithoutAUsableDeviceEveryPlayIsSilent) {
    struct Case {
        const char* What;
        bool Device, NoBuffer, NoVoice, ThrowOnBuffer;
        bool Ready;
    };
    // Only the last case leaves buffers made, so the waves count as initialized; but Duplicate
    // returns null, so no voice is ever kept.
    const Case cases[] = {
        {"no device", false, false, false, false, false},
        {"device refuses its buffers", true, true, false, false, false},
        {"device fails while loading", true, false, false, true, false},
        {"mixer out of voices", true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        fake = FakeDevice{};
        // The comma operator chains the three assignments into one statement.
        fake.NoBuffer = c.NoBuffer, fake.NoVoice = c.NoVoice, fake.ThrowOnBuffer = c.ThrowOnBuffer;
        platform.SoundDevice = c.Device;
        platform.Audio = c.Device ? &fake : nullptr;
        sound.Loaded();
        for (const char* name : {"Eksplozja", "Shot", "Stuk"}) {
            TWaveCollectionItem& item = list.Items.FindWave(name);
            EXPECT_EQ(item.Initialized(), c.Ready);
            EXPECT_NO_THROW(item.PlayWave(false));
            EXPECT_NO_THROW(item.PlayWave(true));
            EXPECT_EQ(item.VoiceCount(), 0u);
        }
        EXPECT_TRUE(fake.Starts.empty());
        // The failures are absorbed quietly: nothing is thrown, nothing is started, and nothing is
        // logged as a platform error.
        EXPECT_TRUE(platform.Errors.empty());
    }
}

TEST_F(WaveListTest, AListBoundToAnOpenDeviceIsLoadedAtOnceAndDroppedWithIt) {
    sound.Loaded();
    TDXWaveList late;
    LoadDXWaveList1(late);
    // Binding to a device that is already open loads the waves at once, which makes three more
    // buffers on top of the main list's three.
    late.SetDXSound(&sound);
    EXPECT_TRUE(late.Items.FindWave("Stuk").Initialized());
    EXPECT_EQ(audio.BuffersMade(), 6);
    late.Items.FindWave("Stuk").PlayWave(false);
    // Finalize unloads every list bound to the device and drops the voices that were playing.
    sound.Finalize();
    EXPECT_FALSE(late.Items.FindWave("Stuk").Initialized());
    EXPECT_EQ(late.Items.FindWave("Stuk").VoiceCount(), 0u);
    EXPECT_FALSE(list.Items.FindWave("Shot").Initialized());
}

} // namespace
