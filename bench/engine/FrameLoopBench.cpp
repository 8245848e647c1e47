// The cost of one frame of the main loop with many waiting routines and updating components,
// and the number of heap allocations a steady-state frame makes (expected: 0).

#include "engine/app/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Loom;

// A component that does a little work every frame and owns a few routines.
class Busy : public Component {
public:
    float accumulated = 0.0f;

protected:
    void Update() override { accumulated += GetTransform().GetPosition().x; }
};

Routine Timed(float seconds) {
    for (;;)
        co_await WaitForSeconds(seconds);
}

Routine EveryFrame() {
    for (;;)
        co_await NextFrame();
}

Routine EndOfEveryFrame() {
    for (;;)
        co_await EndOfFrame();
}

// 500 routines on 100 components: 300 timed waits of 0.1 s to 5 s (a few resume each frame),
// 150 one-frame waits and 50 end-of-frame waits.
void BM_FrameWith500WaitingRoutines(benchmark::State& state) {
    SceneManager::Reset();
    std::vector<Busy*> owners;
    for (int i = 0; i < 100; ++i) {
        SceneObject& object = SceneObject::Create("busy");
        object.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        owners.push_back(&object.AddComponent<Busy>());
    }
    for (int i = 0; i < 300; ++i)
        owners[i % 100]->StartRoutine(Timed(0.1f + static_cast<float>(i % 50) * 0.1f));
    for (int i = 0; i < 150; ++i)
        owners[i % 100]->StartRoutine(EveryFrame());
    for (int i = 0; i < 50; ++i)
        owners[i % 100]->StartRoutine(EndOfEveryFrame());
    FrameLoop& loop = FrameLoop::Main();
    loop.Run(600, 1.0f / 60.0f); // warm up: every wait list has reached its steady capacity

    const long long before = LoomTest::HeapAllocations();
    long long frames = 0;
    for (auto _ : state) {
        loop.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long made = LoomTest::HeapAllocations() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["routines"] = 500;
    SceneManager::Reset();
}
BENCHMARK(BM_FrameWith500WaitingRoutines)->Unit(benchmark::kMicrosecond);

// Starting and finishing a short routine, the per-move cost of the animation sequencer.
void BM_StartShortRoutine(benchmark::State& state) {
    SceneManager::Reset();
    Busy& owner = SceneObject::Create("owner").AddComponent<Busy>();
    for (auto _ : state) {
        owner.StartRoutine([]() -> Routine { co_return; }());
    }
    SceneManager::Reset();
}
BENCHMARK(BM_StartShortRoutine);

} // namespace
