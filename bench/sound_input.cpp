// Benchmarks of what the 10 ms tick pays for sound and input: starting an effect on a finished
// voice, starting one that needs a new voice, and one poll of the input devices.
#include <benchmark/benchmark.h>

#include "assets/Definitions.h"
#include "platform/core/VirtualKeys.h"
#include "platform/dx/Input.h"
#include "platform/dx/WaveList.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/toolkit/Form.h"

namespace {

struct SoundRig {
    SoundRig() {
        SetPlatform(&platform);
        platform.Audio = &audio;
        LoadDXWaveList1(list);
        sound.Loaded();
    }
    ~SoundRig() { SetPlatform(nullptr); }
    HeadlessPlatform platform;
    HeadlessAudio audio{platform};
    TDXSound sound;
    TDXWaveList list{&sound};
};

// Each play finds the previous voice finished (the clock moves past the 163 ms "Shot").
void BM_PlayWaveFreeVoice(benchmark::State& state) {
    SoundRig rig;
    TWaveCollectionItem& shot = rig.list.Items.FindWave("Shot");
    for (auto _ : state) {
        shot.PlayWave(false);
        rig.platform.Clock += 200;
        if (rig.audio.Effects().size() >= 4096) rig.audio.ClearEffects();
    }
    state.counters["voices"] = double(shot.VoiceCount());
}
BENCHMARK(BM_PlayWaveFreeVoice);

// The clock stands still, so every play makes a new voice; the list is dropped every 1000 plays
// (outside the timing) so that its growth stays that of the raider's explosion.
void BM_PlayWaveNewVoice(benchmark::State& state) {
    SoundRig rig;
    TWaveCollectionItem& boom = rig.list.Items.FindWave("Eksplozja");
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            boom.PlayWave(false);
        state.PauseTiming();
        rig.sound.Initialize();
        rig.audio.ClearEffects();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlayWaveNewVoice);

// A poll with two keys held and a joystick pushed up and right with a button down.
void BM_UpdateInput(benchmark::State& state) {
    HeadlessPlatform platform;
    SetPlatform(&platform);
    platform.JoystickPresent = true;
    platform.JoystickPos = {65535, 0, 32767, 0x1, 0xFFFF};
    platform.Keys[VK_UP] = platform.Keys['Z'] = 0x80;
    TForm owner("Form1");
    TDXInput input(owner);
    LoadDXInput1(input);
    input.Loaded();
    for (auto _ : state) {
        input.UpdateInput();
        benchmark::DoNotOptimize(input.States);
    }
    SetPlatform(nullptr);
}
BENCHMARK(BM_UpdateInput);

} // namespace
