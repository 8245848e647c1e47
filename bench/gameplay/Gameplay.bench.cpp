// Frames of the gameplay scene on a 12 x 15 board during a continuous drag (update work alone,
// and with headless software rendering at 540 x 960), and the scene load up to its first frame.
#include "core/SerializedLevelModel.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/api/LoomApi.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/scene/GameplayScene.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileView.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace Loom;
using Loomkit::Utils::Math::Point2D;

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 15;

// Fifteen rows, each a path from a source on the left to its destination on the right.
SerializedLevelModel RowsBoard() {
    SerializedLevelModel record;
    record.name = "rows";
    record.size = {kWidth, kHeight};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Tile ids run row by row, so cell {3, 2} gets 2 * 12 + 3 = 27. Both ends of a row
            // carry y + 1, which leaves 0 to the standard tiles even in row 0.
            const TileType type = x == 0            ? TileType::Source
                                  : x == kWidth - 1 ? TileType::Destination
                                                    : TileType::Standard;
            record.serializedTiles.emplace_back(type, y * kWidth + x, Point2D{x, y},
                                                type == TileType::Standard ? 0 : y + 1, 0);
        }
        record.serializedTips.emplace_back(y, y + 1, Point2D{0, y});
        // Each hint links a tile to its right neighbour, so the loop stops one column early: row 1
        // gives 12 to 13 up to 22 to 23, eleven hints.
        for (int x = 0; x + 1 < kWidth; ++x)
            record.serializedHints.push_back({y, y * kWidth + x, Point2D{1, 0}, y * kWidth + x + 1, -1, 1.0f});
    }
    return record;
}

// Reads two JSON files below LOOM_SOURCE_DIR at run time. The only level of the only pack is
// RowsBoard, which the index {0, 0} set in GameplayBench refers to.
std::shared_ptr<const GameplayContent> BenchContent() {
    auto content = std::make_shared<GameplayContent>();
    const std::string root = std::string(LOOM_SOURCE_DIR) + "/content";
    content->colorConfigContainer = ColorConfigContainer::ReadFile(root + "/skins/colorschemes.json");
    content->generatorParameters = LevelGeneratorParametersJson::ReadFile(root + "/levels/generator.json");
    auto packs = std::make_shared<Loomkit::LevelPacks::LevelPacksConfig>();
    packs->levelPacks.resize(1);
    packs->levelPacks[0].levels.Add(std::make_unique<SerializedLevelModel>(RowsBoard()));
    content->levelPacksConfig = std::move(packs);
    return content;
}

class GameplayBench {
public:
    explicit GameplayBench(bool render) {
        SceneManager::Reset();
        Screen::SetSize(540, 960);
        if (render) {
            PlatformOptions options;
            options.headless = true;
            options.width = 540;
            options.height = 960;
            platform.emplace(options);
            renderSystem = Renderer::Attach(FrameLoop::Main(), platform->Device());
        }
        GameplaySceneSettings settings;
        settings.content = BenchContent();
        // The lambda holds its own copy of the settings because it outlives this constructor. If
        // the name is already registered, the earlier registration stays in use with the content
        // it captured.
        if (!SceneManager::IsRegistered("Gameplay"))
            SceneManager::RegisterScene("Gameplay", [settings](Scene& scene) { BuildGameplayScene(scene, settings); });
        Loomkit::Api::LoomApi::currentLevel = {0, 0};
        Loomkit::Api::LoomApi::currentSkin = "default";
    }
    // DragFrame sends no Up event, so the pointer is released here. The render system must leave
    // the main loop while the platform whose device it was given still exists; members are
    // destroyed only after this body.
    ~GameplayBench() {
        InputSystem::Main().Pointers().ReleaseAll();
        SceneManager::Reset();
        if (platform)
            FrameLoop::Main().RemoveSystem(renderSystem);
    }

    void Load() {
        SceneManager::LoadScene("Gameplay");
        FrameLoop::Main().Step(1.0f / 60.0f);
    }

    // Follows a cell to its model tile, by the tile's id to its view, and through the main camera
    // to a pixel. Call it only after Load and with a cell on the board, since the tile is used
    // unchecked.
    Vector2 Pixel(Point2D cell) const {
        auto& movement = MovementAnimationController::RequireInstance();
        const TileModel* tile = movement.levelModel->GetTile(cell);
        return Camera::Main()->WorldToScreen(movement.levelView->tiles.At(tile->id)->CentrePosition());
    }

    // One frame of a drag that sweeps the middle row's tip along its row and back, so that cells
    // fill and empty while strips stretch and shrink.
    void DragFrame() {
        // The pointer moves a sixth of a cell per frame, 60 frames out and 60 back. Frame 30 gives
        // 5.0 cells, frame 60 gives 10.0 and frame 90 gives 5.0 again, so it turns at column 10,
        // one short of the destination.
        const int span = (kWidth - 2) * 6;
        const int phase = frame % (2 * span);
        const float along = static_cast<float>(phase < span ? phase : 2 * span - phase) / 6.0f;
        const Vector2 from = Pixel({0, 7}), to = Pixel({1, 7});
        if (frame == 0)
            InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Down, from);
        else
            InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Move, from + (to - from) * along);
        ++frame;
        FrameLoop::Main().Step(1.0f / 60.0f);
    }

private:
    std::optional<SdlPlatform> platform;
    SystemHandle renderSystem;
    // Load does not reset this, so a drag begun after a second Load on the same object would send
    // Move without Down.
    int frame = 0;
};

void DragFrames(benchmark::State& state, bool render) {
    GameplayBench bench(render);
    bench.Load();
    // 120 frames are one full sweep, so timing starts with the pointer back at column 0 and still
    // pressed.
    for (int i = 0; i < 120; ++i)
        bench.DragFrame(); // warm up: strips pooled, shape images made
    auto& moves = MovementAnimationController::RequireInstance().gameplayModel->moves.At(7);
    std::size_t previous = moves.size();
    double steps = 0;
    for (auto _ : state) {
        bench.DragFrame();
        // A frame counts as one step however much the size changes.
        if (moves.size() != previous)
            ++steps;
        previous = moves.size();
    }
    // Moves and undos carried out per frame: the drag really plays.
    state.counters["stepsPerFrame"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
}

void BM_GameplayDragFrameUpdate(benchmark::State& state) {
    DragFrames(state, false);
}
void BM_GameplayDragFrameRendered(benchmark::State& state) {
    DragFrames(state, true);
}

void BM_GameplaySceneLoadToFirstFrame(benchmark::State& state) {
    // Built outside the loop, so creating the platform and reading the content are not timed.
    GameplayBench bench(true);
    for (auto _ : state)
        bench.Load();
}

} // namespace

BENCHMARK(BM_GameplayDragFrameUpdate)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_GameplayDragFrameRendered)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_GameplaySceneLoadToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);
