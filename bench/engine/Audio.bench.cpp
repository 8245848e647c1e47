// What sound costs: reading the music loop at start-up, turning it into the device's format the
// first time it plays (SDL's dummy driver, so no hardware is needed), and the audio system's
// once-a-frame update with a busy board's voices (with the heap allocations a steady frame makes).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

using namespace Loom;

const std::string kMusic = std::string(LOOM_SOURCE_DIR) + "/content/audio/Music.wav";

void BM_LoadMusicWav(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioClip::LoadWav(kMusic, "Music"));
    state.SetLabel("32 s, 44.1 kHz mono");
}
BENCHMARK(BM_LoadMusicWav)->Unit(benchmark::kMillisecond);

// The first play of a clip converts it; a new backend each time, so every play converts again.
void BM_FirstPlayOfTheMusic(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto music = AudioClip::LoadWav(kMusic, "Music");
    for (auto _ : state) {
        state.PauseTiming();
        auto backend = SdlMixerBackend::Open();
        state.ResumeTiming();
        backend->Start(1, music, 1.0f, true);
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPlayOfTheMusic)->Unit(benchmark::kMillisecond);

// 24 voices playing (music, overlapping moves, a win) on 8 sources through a group in mid-blend.
void BM_AudioFrameWith24Voices(benchmark::State& state) {
    SceneManager::Reset();
    AudioSystem& audio = AudioSystem::Main();
    AudioMixer mixer;
    auto group = mixer.AddGroup("Sfx");
    auto& quiet = mixer.AddSnapshot("Quiet", {{"Sfx", 0.0f}});
    const auto clip = std::make_shared<const AudioClip>("Long", 8000, 1, std::vector<float>(8000, 0.0f));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto& source = SceneObject::Create("Source").AddComponent<AudioSource>();
        source.outputAudioMixerGroup = group;
        sources.push_back(&source);
    }
    for (int i = 0; i < 24; ++i)
        sources[static_cast<std::size_t>(i % 8)]->PlayOneShot(clip);
    // A running blend, so every voice's gain is worked out through it each frame.
    mixer.TransitionToSnapshot(quiet, 1e6f);
    FrameLoop& loop = FrameLoop::Main();
    loop.Step(1.0f / 60.0f);

    const long long before = LoomTest::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        // The clock stands still (the one-second clips never end); only the audio update runs.
        audio.Update();
        ++frames;
    }
    state.counters["allocations/frame"] =
        static_cast<double>(LoomTest::HeapAllocations() - before) / static_cast<double>(frames);
    audio.StopAll();
    SceneManager::Reset();
}
BENCHMARK(BM_AudioFrameWith24Voices);

} // namespace
