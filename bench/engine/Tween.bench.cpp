// One frame of the main loop with 2,000 live tweens on scene objects and 500 waiting routines.
// Besides the time per frame it reports "allocs_per_frame": heap allocations made by one frame
// once everything is running (the steady state should make none).
#include "engine/app/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <string>

namespace Loom {
namespace {

// Waits in a loop; with periods spread over a few frames some routines resume every frame.
class Waiter : public Component {
public:
    static Routine Wait(float period) {
        while (true)
            co_await WaitForSeconds(period);
    }
};

void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    SceneManager::Reset();
    TweenManager& tweens = TweenManager::Shared();
    tweens.SetCapacity(2000, 150);
    constexpr Ease EASES[] = {Ease::Linear, Ease::OutBack, Ease::InOutSine, Ease::OutQuad, Ease::OutElastic};
    for (int i = 0; i < 2000; ++i) {
        SceneObject& object = SceneObject::Create("tweened " + std::to_string(i));
        Transform& transform = object.GetTransform();
        const float duration = 0.5f + 0.001f * i;
        switch (i % 3) {
        case 0:
            Tween::LocalMoveTo(transform, {1.0f, 2.0f, 0.0f}, duration)
                .SetEase(EASES[i % 5])
                .SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tween::ScaleTo(transform, 2.0f, duration).SetEase(EASES[i % 5]).SetLoops(-1, LoopType::Yoyo);
            break;
        default:
            Tween::RotateTo(transform, 180.0f, duration, true).SetEase(EASES[i % 5]).SetLoops(-1);
            break;
        }
    }
    for (int i = 0; i < 500; ++i) {
        Waiter& waiter = SceneObject::Create("waiter " + std::to_string(i)).AddComponent<Waiter>();
        waiter.StartRoutine(Waiter::Wait(0.02f + 0.0005f * i));
    }
    FrameLoop& loop = FrameLoop::Main();
    for (int frame = 0; frame < 120; ++frame) // warm up: every routine has resumed, every pool is full
        loop.Step(1.0f / 60.0f);

    long frames = 0;
    const long long before = LoomTest::HeapAllocations();
    for (auto _ : state) {
        loop.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(LoomTest::HeapAllocations() - before) / static_cast<double>(frames) : 0.0;
    state.counters["live_tweens"] = tweens.ActiveCount();
    tweens.KillAll();
    SceneManager::Reset();
}
BENCHMARK(BM_FrameWithTweensAndRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Loom
