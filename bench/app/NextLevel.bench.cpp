// Going on from the result window to the next level, at 540x960 headless with the shipped content.
//
// Each iteration (untimed set-up): a level of the pack given as the argument (1: the second pack's
// small boards, 7: the last pack's largest ones), one after the other, is loaded through the gameplay flow
// and played until the board is up, the level is won (the facade's win report, as the board sends
// it once its win animation is over), the touch-anywhere layer is tapped and the result window
// awards its stars. Timed: the result window's "Next level" button is pressed through the input
// queue (a press and a release at its centre, as a finger would) and frames (update, then render)
// are stepped at 1/60 s of game time until the first frame whose render draws the new level's
// board in the gameplay tab: the tab shows the new gameplay scene's camera image, and that scene's
// controller has built its board.
//
// The gameplay flow waits 0.3 s of game time on purpose before it replaces the scene (the loading
// overlay fades in meanwhile), so about 20 frames pass whatever the work costs. Reported, per
// iteration (mean in the time column, the rest as counters):
// - the time column: the work of every frame from the press to the first board frame (manual time,
//   the main thread's processor time);
// - update_ms: the part of it outside the render: the load itself (the scene replaced, the board
//   built, the tab pointed at the new camera) and every other system's frame; render_ms the rest;
// - frames: how many frames that took, game_s the game time they stand for;
// - slowest_frame_ms: the slowest single frame among them (the one that replaces the scene);
// - slowest_ms: the slowest iteration's work;
// - clear_frames: frames until nothing covers the new board any more (the result window, the
//   loading overlay and the dimming layer gone);
// - resting_frame_ms: a frame of the new board once nothing covers it, for comparison.
#include "bench/app/FrameworkSceneRun.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiInspector.h"
#include "framework/api/LoomApi.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/tabs/TabModel.h"
#include "framework/windows/WindowFade.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/tab/GameplayView.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "gameplay/views/LevelView.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/result/ResultWindow.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <stdexcept>

using namespace Loom;

namespace {

// Frames that may pass before a step counts as stuck.
constexpr int FRAME_LIMIT = 600;
// The result window has awarded its stars and its buttons rest by then.
constexpr int RESULT_SETTLE_FRAMES = 150;
constexpr int RESTING_FRAMES = 10;

// The main thread's processor time in milliseconds: the work itself, not the time other programs
// on a busy machine take from it (the game runs on one thread; the software renderer too).
double WorkMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

class NextLevelBench : public LoomBench::FrameworkSceneRun {
public:
    NextLevelBench() {
        auto& binder = Binder();
        gameplayModel = &binder.GetInstance<Loomkit::Gameplay::GameplayModel>();
        tab = SceneManager::FindObjectOfType<Loomkit::Gameplay::GameplayView>(true);
    }

    // Update only (the render follows separately, so a frame can be looked at in between).
    static void Update() { FrameLoop::Main().Step(1.0f / 60.0f); }
    void Render() { Renderer::RenderFrame(platform->Device()); }

    // The tab shows the board of a gameplay controller other than `previous`, built and drawn by
    // the tab's camera.
    bool BoardShown(const GameplayController* previous) const {
        const GameplayController* controller = GameplayController::InstanceIfExists();
        if (controller == nullptr || controller == previous || !controller->gameplayInitialized ||
            controller->levelView == nullptr)
            return false;
        Loomkit::Gameplay::GameplayCamera* camera = tab->gameplayCamera.Get();
        const auto* image = tab->GameObject().GetComponent<Loomkit::Gameplay::RenderImageGraphic>();
        return camera != nullptr && image != nullptr && tab->isActive && image->image == camera->RenderTexture() &&
               camera->GameObject().GetScene() == controller->GameObject().GetScene();
    }
    // Nothing lies over the board: no window open or closing, the dimming layer faded out.
    static bool Clear() {
        if (SceneManager::FindObjectOfType<Loomkit::Windows::Window>() != nullptr)
            return false;
        const auto* fade = SceneManager::FindObjectOfType<Loomkit::Windows::WindowFade>(true);
        return fade == nullptr || !fade->ImageEnabled();
    }

    // Plays `level` until its board is shown.
    void Play(Loomkit::Gameplay::LevelID level) {
        const GameplayController* previous = GameplayController::InstanceIfExists();
        gameplayModel->LoadLevel(level, true, Loomkit::Analytics::GameStartSource::AppStart);
        FramesUntil([&] { return BoardShown(previous) && Clear(); }, "the level's board");
    }
    // Wins the level in play and opens the result window by a tap on the board.
    void WinAndOpenResult() {
        const auto& level = Loomkit::Api::LoomApi::currentLevel;
        const auto* entry = Binder().GetInstance<Loomkit::LevelPacks::LevelPacksConfig>().GetLevel(level);
        const int stars = entry != nullptr ? entry->stars : 0;
        Loomkit::Api::LoomApi::GameplayWon(stars, stars);
        FramesUntil([] { return UiInspector::FindVisible("TouchAnywhere").has_value(); }, "the touch-anywhere layer");
        Tap("TouchAnywhere");
        FramesUntil([] { return UiInspector::FindVisible("NextButton").has_value(); }, "the next-level button");
        for (int i = 0; i < RESULT_SETTLE_FRAMES; ++i)
            Frame();
    }
    static void Tap(const char* name) {
        const std::optional<Rect> visible = UiInspector::FindVisible(name);
        if (!visible)
            throw std::logic_error(std::string("nothing visible is named ") + name);
        InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Down, visible->Center());
        InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Up, visible->Center());
    }
    template <typename Done> void FramesUntil(Done done, const char* what) {
        for (int i = 0; i < FRAME_LIMIT; ++i) {
            Frame();
            if (done())
                return;
        }
        throw std::runtime_error(std::string("no ") + what + " after " + std::to_string(FRAME_LIMIT) + " frames");
    }

    Loomkit::Gameplay::GameplayModel* gameplayModel = nullptr;
    Loomkit::Gameplay::GameplayView* tab = nullptr;
};

void BM_NextLevelFromResultWindow(benchmark::State& state) {
    NextLevelBench bench;
    const int pack = static_cast<int>(state.range(0));
    int level = 0;
    double slowest = 0.0, slowestFrame = 0.0, frames = 0.0, clearFrames = 0.0, updateWork = 0.0, totalWork = 0.0,
           resting = 0.0;
    for (auto _ : state) {
        bench.Play({pack, level});
        bench.WinAndOpenResult();
        const GameplayController* previous = GameplayController::InstanceIfExists();
        const std::string before = Loomkit::Api::LoomApi::currentLevel.ToString();

        NextLevelBench::Tap("NextButton");
        double work = 0.0;
        int count = 0;
        for (bool shown = false; !shown; ++count) {
            if (count == FRAME_LIMIT) {
                state.SkipWithError("the next level's board never showed");
                return;
            }
            const double start = WorkMilliseconds();
            NextLevelBench::Update();
            const double update = WorkMilliseconds() - start;
            shown = bench.BoardShown(previous);
            bench.Render();
            const double frame = WorkMilliseconds() - start;
            updateWork += update;
            work += frame;
            slowestFrame = std::max(slowestFrame, frame);
        }
        state.SetIterationTime(work / 1000.0);
        slowest = std::max(slowest, work);
        totalWork += work;
        frames += count;
        if (Loomkit::Api::LoomApi::currentLevel.ToString() == before) {
            state.SkipWithError("the button did not load another level");
            return;
        }
        int more = 0;
        while (!NextLevelBench::Clear() && more < FRAME_LIMIT) {
            bench.Frame();
            ++more;
        }
        clearFrames += count + more;
        // The new board at rest, for comparison: what any frame of this screen costs.
        for (int i = 0; i < RESTING_FRAMES; ++i) {
            const double start = WorkMilliseconds();
            bench.Frame();
            resting += WorkMilliseconds() - start;
        }
        level = Loomkit::Api::LoomApi::currentLevel.second;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / n;
    state.counters["game_s"] = frames / n / 60.0;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_frame_ms"] = slowestFrame;
    state.counters["clear_frames"] = clearFrames / n;
    state.counters["update_ms"] = updateWork / n;
    state.counters["render_ms"] = (totalWork - updateWork) / n;
    state.counters["resting_frame_ms"] = resting / (n * RESTING_FRAMES);
}
BENCHMARK(BM_NextLevelFromResultWindow)->Arg(1)->Arg(7)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
