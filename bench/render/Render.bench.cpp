// One headless frame of a board-sized scene: 540x960, 400 tinted sprites, 50 strips, 20 texts.
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

using namespace Loom;

namespace {

// A fixed pseudo-random layout, independent of the game's shared random source.
struct Lcg {
    // Each BuildScene starts from this same seed, so repeated runs with equal arguments draw the
    // same sequence.
    std::uint32_t state = 12345;
    float Next(float min, float max) {
        // Unsigned arithmetic wraps modulo 2^32 by definition. The shift keeps the upper 24 bits,
        // which a float holds exactly, and dividing by 2^24 - 1 makes both min and max reachable.
        state = state * 1664525u + 1013904223u;
        return min + (max - min) * static_cast<float>(state >> 8) / 16777215.0f;
    }
};

void BuildScene(int sprites, int strips, int texts, bool turned, bool offscreen) {
    SceneObject& cameraObject = SceneObject::Create("camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    if (offscreen) {
        // The board camera draws into an image of the screen's size that a screen image shows, as the
        // gameplay tab does.
        auto image = std::make_shared<RenderImage>(540, 960);
        // The camera and the screen image share this one image. Its size repeats the platform size
        // set in RenderFrame, so change both together.
        camera.SetTargetImage(image);
        SceneObject::Create("tab").AddComponent<ScreenImage>(image);
    }
    // Ten units then span the 960 pixels of height, 96 pixels per unit. The width shows about 5.6
    // units, just enough for the grid, which reaches 2.66 + 0.13 = 2.79 to either side.
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = {0.1f, 0.1f, 0.15f, 1};
    Lcg random;
    const Shape shapes[] = {Shape::RoundedSquare, Shape::Disc, Shape::Ring, Shape::Star};
    for (int i = 0; i < sprites; ++i) {
        // A 20x20 grid of cells of 0.28 units (about 27 px) like a large board.
        SceneObject& o = SceneObject::Create("cell");
        // The remainder picks the column and the integer quotient the row: sprite 45 lands in
        // column 5, row 2, at (-1.26, -2.10).
        o.GetTransform().SetPosition({-2.66f + (i % 20) * 0.28f, -2.66f + (i / 20) * 0.28f, 0.0f});
        // The extra draw per sprite shifts the random sequence, so a turned scene also differs in
        // its tints and in where strips and texts lie.
        if (turned)
            o.GetTransform().SetRotation(random.Next(0.0f, 360.0f));
        // Braced initialisers are evaluated left to right, which fixes the order of the three
        // colour draws.
        o.AddComponent<SpriteRenderer>(shapes[i % 4], Vector2{0.26f, 0.26f},
                                       Color{random.Next(0, 1), random.Next(0, 1), random.Next(0, 1), 1});
    }
    for (int i = 0; i < strips; ++i) {
        SceneObject& o = SceneObject::Create("strip");
        o.GetTransform().SetPosition({random.Next(-2.5f, 2.5f), random.Next(-4.0f, 4.0f), 0.0f});
        o.GetTransform().SetRotation(90.0f * static_cast<float>(i % 4));
        auto& strip = o.AddComponent<StripRenderer>(random.Next(0.3f, 2.0f), 0.12f, StripEnd::Round,
                                                    Color{1, random.Next(0, 1), 0.3f, 1});
        strip.sortingOrder = 1;
    }
    for (int i = 0; i < texts; ++i) {
        SceneObject& o = SceneObject::Create("text");
        o.GetTransform().SetPosition({random.Next(-2.0f, 2.0f), random.Next(-4.5f, 4.5f), 0.0f});
        // Every text has a different string, so no two can share one rasterised result.
        o.AddComponent<TextRenderer>("Level " + std::to_string(i + 1), 0.35f).sortingOrder = 2;
    }
}

// `animated`: every sprite takes a new tint every frame (as while every cell fades at once), so no
// prepared image can be reused.
void RenderFrame(benchmark::State& state, bool turned, bool animated = false, bool offscreen = false) {
    PlatformOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    SdlPlatform platform(options);
    // The scene is built after the platform and reset at the end of this function, before the
    // platform is destroyed.
    SceneManager::Reset();
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
               turned, offscreen);
    Renderer::RenderFrame(platform.Device()); // warm up: shape images and text rasterised once
    RenderStats stats;
    // Collected once, outside the timing. The pointers stay valid because the loop neither adds
    // nor destroys objects.
    std::vector<SpriteRenderer*> sprites = SceneManager::FindObjectsOfType<SpriteRenderer>();
    int frame = 0;
    for (auto _ : state) {
        if (animated) {
            ++frame;
            // Alpha climbs in steps of 0.005 from 0.5 to 0.995 and starts over: frame 99 gives
            // 0.995, frame 100 gives 0.5. Consecutive frames therefore always differ.
            for (SpriteRenderer* sprite : sprites)
                sprite->SetAlpha(0.5f + static_cast<float>(frame % 100) / 200.0f);
        }
        benchmark::DoNotOptimize(stats = Renderer::RenderFrame(platform.Device()));
    }
    // The count of the last frame drawn, not a sum over iterations.
    state.counters["quads"] = stats.quads;
    SceneManager::Reset();
}

void BM_HeadlessFrame(benchmark::State& state) {
    RenderFrame(state, false);
}
void BM_HeadlessFrameTurnedSprites(benchmark::State& state) {
    RenderFrame(state, true);
}

void BM_HeadlessFrameEverySpriteChanging(benchmark::State& state) {
    RenderFrame(state, false, true);
}

void BM_HeadlessFrameThroughOffscreenImage(benchmark::State& state) {
    RenderFrame(state, false, false, true);
}

} // namespace

// Arguments are sprites, strips and texts. The empty scene gives the fixed cost of a frame, and
// the three after it measure one kind of object each.
BENCHMARK(BM_HeadlessFrame)
    ->Args({400, 50, 20})
    ->Args({0, 0, 0})
    ->Args({400, 0, 0})
    ->Args({0, 50, 0})
    ->Args({0, 0, 20})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(BM_HeadlessFrameTurnedSprites)->Args({400, 50, 20})->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HeadlessFrameEverySpriteChanging)->Args({400, 50, 20})->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_HeadlessFrameThroughOffscreenImage)->Args({400, 50, 20})->Unit(benchmark::kMillisecond)->Repetitions(5);
