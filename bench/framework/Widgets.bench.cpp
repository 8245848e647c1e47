// The interface kit's widgets at the sizes the game's screens use them. Besides time each benchmark
// reports "allocs_per_iteration": heap allocations made by one iteration once everything is warm.
//
// - BM_PooledListRefill: a pooled factory of 150 level buttons (rectangle, rounded image, text,
//   LoomButton) on a canvas hands them all out and takes them all back, as a pack screen does when
//   it shows another pack; one layout of the canvas included.
// - BM_ButtonTap: one press, one release and the 0.15 s of squash-and-stretch frames after them.
#include "engine/app/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomFactory.h"
#include "tests/support/CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace Loom;
using Loomkit::UI::LoomButton;
using Loomkit::UI::LoomFactory;

constexpr int LIST_SIZE = 150;

Template LevelButton() {
    return Template("LevelButton", [](SceneObject& root) {
        root.AddComponent<RectTransform>().SetSizeDelta({88, 88});
        root.AddComponent<Image>().SetRoundedRect(16);
        SceneObject& label = SceneObject::Create("Number", &root);
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<Text>("12", UiFont::Display, 36.0f);
        root.AddComponent<LoomButton>();
    });
}

void BM_PooledListRefill(benchmark::State& state) {
    SceneManager::Reset();
    SceneObject& ui = SceneObject::Create("UI");
    ui.AddComponent<RectTransform>();
    Canvas& canvas = ui.AddComponent<Canvas>();
    Template factoryTemplate("Factory", [](SceneObject& root) {
        root.AddComponent<RectTransform>().Stretch();
        auto& factory = root.AddComponent<LoomFactory<LoomButton>>();
        factory.template_ = LevelButton();
        factory.pooled = true;
        factory.prewarmCount = LIST_SIZE;
    });
    auto& factory = Instantiate<LoomFactory<LoomButton>>(factoryTemplate, &ui);
    std::vector<LoomButton*> shown;
    shown.reserve(LIST_SIZE);
    const auto refill = [&] {
        for (int i = 0; i < LIST_SIZE; ++i)
            shown.push_back(&factory.GetInstance());
        canvas.EnsureLayout();
        for (LoomButton* button : shown)
            factory.ReleaseInstance(*button);
        shown.clear();
    };
    refill(); // warm up
    long iterations = 0;
    const long long before = LoomTest::HeapAllocations();
    for (auto _ : state) {
        refill();
        ++iterations;
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(LoomTest::HeapAllocations() - before) / static_cast<double>(iterations);
    SceneManager::Reset();
}
BENCHMARK(BM_PooledListRefill)->Unit(benchmark::kMicrosecond);

void BM_ButtonTap(benchmark::State& state) {
    SceneManager::Reset();
    TweenManager::Shared().SetCapacity(500, 150);
    LoomButton& button = SceneObject::Create("Play").AddComponent<LoomButton>();
    FrameLoop& loop = FrameLoop::Main();
    const PointerEventData tap;
    const auto once = [&] {
        button.OnPointerDown(tap);
        loop.Step(0.05f);
        button.OnPointerUp(tap);
        button.OnPointerClick(tap);
        for (int frame = 0; frame < 9; ++frame)
            loop.Step(1.0f / 60.0f);
    };
    once(); // warm up
    long iterations = 0;
    const long long before = LoomTest::HeapAllocations();
    for (auto _ : state) {
        once();
        ++iterations;
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(LoomTest::HeapAllocations() - before) / static_cast<double>(iterations);
    SceneManager::Reset();
}
BENCHMARK(BM_ButtonTap)->Unit(benchmark::kMicrosecond);

} // namespace
