#include "engine/render/Renderer.h"

#include "RecordingDevice.h"
#include "engine/app/Screen.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderResources.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Loom;
using Loom::Testing::RecordingDevice;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Screen::SetSize(100, 100);
    }
    void TearDown() override {
        SceneManager::Reset();
        Screen::SetSize(540, 960);
    }

    Camera& MakeCamera(float orthographicSize = 5.0f, Vector3 position = {}) {
        SceneObject& object = SceneObject::Create("camera");
        object.GetTransform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographicSize = orthographicSize;
        return camera;
    }
    SpriteRenderer& MakeSprite(Color color, int order = 0, Vector3 position = {}) {
        SceneObject& object = SceneObject::Create("sprite");
        object.GetTransform().SetPosition(position);
        auto& sprite = object.AddComponent<SpriteRenderer>(Shape::Disc, Vector2{1, 1}, color);
        sprite.sortingOrder = order;
        return sprite;
    }

    struct Box {
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    };
    static Box Bounds(const RecordingDevice::Draw& draw) {
        Box b;
        for (const auto& v : draw.vertices) {
            b.xMin = std::min(b.xMin, v.position.x);
            b.xMax = std::max(b.xMax, v.position.x);
            b.yMin = std::min(b.yMin, v.position.y);
            b.yMax = std::max(b.yMax, v.position.y);
        }
        return b;
    }

    RecordingDevice device;
};

const Color A{1, 0, 0, 1}, B{0, 1, 0, 1}, C{0, 0, 1, 1}, D{1, 1, 0, 1};

} // namespace

TEST_F(RendererTest, DrawsBySortingOrderThenDepthThenCreation) {
    MakeCamera();
    MakeSprite(A, 1, {0, 0, -3});
    MakeSprite(B, 0, {0, 0, 5});
    MakeSprite(C, 0, {0, 0, -1});
    MakeSprite(D, 0, {0, 0, 5}); // same order and depth as B, made later: drawn after it
    const RenderStats stats = Renderer::RenderFrame(device);
    EXPECT_EQ(device.QuadColors(), (std::vector<Color>{C, B, D, A}));
    EXPECT_EQ(stats.drawings, 4);
    EXPECT_EQ(stats.cameras, 1);
}

TEST_F(RendererTest, SkipsInactiveAndDisabledDrawings) {
    MakeCamera();
    MakeSprite(A).GameObject().SetActive(false);
    MakeSprite(B).SetEnabled(false);
    SpriteRenderer& parentSprite = MakeSprite(C);
    SceneObject& child = SceneObject::Create("child", &parentSprite.GameObject());
    child.AddComponent<SpriteRenderer>(Shape::Square, Vector2{1, 1}, D);
    parentSprite.GameObject().SetActive(false); // hides the child too
    MakeSprite(Color{0.5f, 0.5f, 0.5f, 1});
    Renderer::RenderFrame(device);
    EXPECT_EQ(device.QuadColors(), (std::vector<Color>{{0.5f, 0.5f, 0.5f, 1}}));
}

// World y up, pixels y down: a unit sprite at (1, 2) through a camera 10 px per unit.
TEST_F(RendererTest, PlacesWorldQuadsInPixelsThroughTheCamera) {
    MakeCamera(5.0f);
    MakeSprite(A, 0, {1, 2, 0});
    Renderer::RenderFrame(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const Box box = Bounds(device.draws[0]);
    EXPECT_FLOAT_EQ(box.xMin, 55);
    EXPECT_FLOAT_EQ(box.xMax, 65);
    EXPECT_FLOAT_EQ(box.yMin, 25);
    EXPECT_FLOAT_EQ(box.yMax, 35);
    // The top-left vertex samples the top of the image.
    EXPECT_EQ(device.draws[0].vertices[0].position, (Vector2{55, 25}));
    EXPECT_EQ(device.draws[0].vertices[0].uv, (Vector2{0, 0}));

    // A moved camera and a scaled, rotated strip: the strip points up, keeps its world width.
    device.draws.clear();
    MakeSprite(A).GameObject().Destroy();
    Camera::Main()->GetTransform().SetPosition({1, 2, 0});
    SceneObject& stripObject = SceneObject::Create("strip");
    stripObject.GetTransform().SetPosition({1, 2, 0});
    stripObject.GetTransform().SetRotation(90);
    stripObject.GetTransform().SetLocalScale(2);
    auto& strip = stripObject.AddComponent<StripRenderer>(1.0f, 0.2f, StripEnd::Round, B);
    strip.sortingOrder = 10;
    strip.SetLength(1.5f);
    Renderer::RenderFrame(device);
    const Box s = Bounds(device.draws.back());
    EXPECT_NEAR(s.xMin, 48, 1e-3f); // width 0.2 x scale 2 = 4 px around x = 50
    EXPECT_NEAR(s.xMax, 52, 1e-3f);
    EXPECT_NEAR(s.yMax, 52, 1e-3f);      // round start cap reaches 0.1 x 2 units below the origin
    EXPECT_NEAR(s.yMin, 50 - 32, 1e-3f); // (1.5 + 0.1) x 2 units up
}

TEST_F(RendererTest, CamerasDrawTheirLayersIntoTheirTargetsInDepthOrder) {
    Camera& boardCamera = MakeCamera();
    boardCamera.depth = 1;
    boardCamera.cullingMask = 1u << 3;
    boardCamera.backgroundColor = C;
    auto image = std::make_shared<RenderImage>(40, 20);
    boardCamera.SetTargetImage(image);
    Camera& screenCamera = MakeCamera();
    screenCamera.depth = 0;
    screenCamera.cullingMask = 1u << 0;
    screenCamera.backgroundColor = D;
    MakeSprite(A).layer = 3;
    MakeSprite(B).layer = 0;
    auto& shown = SceneObject::Create("ui").AddComponent<ScreenImage>(image);
    shown.pixelRect = Rect{10, 20, 30, 40};

    Renderer::RenderFrame(device);
    ASSERT_EQ(device.targetsCreated.size(), 1u);
    const TextureId imageTexture = device.targetsCreated[0];
    ASSERT_EQ(device.clears.size(), 2u);
    EXPECT_EQ(device.clears[0].target, 0u); // depth 0 first, into the screen
    EXPECT_EQ(device.clears[0].color, D);
    EXPECT_EQ(device.clears[1].target, imageTexture);
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].target, 0u);
    EXPECT_EQ(device.draws[0].vertices[0].color, B);
    EXPECT_EQ(device.draws[1].target, imageTexture);
    EXPECT_EQ(device.draws[1].vertices[0].color, A);
    // The image element comes last, on the screen, over its pixel rectangle.
    EXPECT_EQ(device.draws[2].target, 0u);
    EXPECT_EQ(device.draws[2].texture, imageTexture);
    const Box box = Bounds(device.draws[2]);
    EXPECT_FLOAT_EQ(box.xMin, 10);
    EXPECT_FLOAT_EQ(box.yMin, 20);
    EXPECT_FLOAT_EQ(box.xMax, 40);
    EXPECT_FLOAT_EQ(box.yMax, 60);
    EXPECT_EQ(device.draws[2].vertices[0].uv, (Vector2{0, 0})); // image top at the rectangle's top
    // The board camera maps its own target: 40x20 pixels.
    EXPECT_EQ(boardCamera.WorldToScreen({0, 0, 0}), (Vector2{20, 10}));

    // Switching the board camera off stops it drawing; the image keeps its last picture.
    device.clears.clear();
    boardCamera.SetEnabled(false);
    Renderer::RenderFrame(device);
    EXPECT_EQ(device.clears.size(), 1u);
    image.reset();
    shown.image.reset();
    EXPECT_TRUE(device.destroyed.empty()); // the camera still holds it
    boardCamera.SetTargetImage(nullptr);
    EXPECT_EQ(device.destroyed, (std::vector<TextureId>{imageTexture}));
}

TEST_F(RendererTest, NoCameraClearsTheScreenAndMainIsTheLowestScreenCamera) {
    MakeSprite(A);
    Renderer::RenderFrame(device);
    ASSERT_EQ(device.clears.size(), 1u);
    EXPECT_EQ(device.clears[0].color, Color::Black());
    EXPECT_TRUE(device.draws.empty());
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& late = MakeCamera();
    Camera& early = MakeCamera();
    early.depth = -2;
    MakeCamera().SetTargetImage(std::make_shared<RenderImage>(4, 4));
    EXPECT_EQ(Camera::Main(), &early);
    early.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &late);
}

// Text is rasterised at the pixel height it is shown at, again when that or the text changes,
// and the old image is freed.
TEST_F(RendererTest, TextFollowsItsPixelSizeAndFreesOldImages) {
    MakeCamera(5.0f); // 10 px per unit
    auto& text = SceneObject::Create("label").AddComponent<TextRenderer>("Hi", 1.5f);
    text.alignment = TextAlignment::Left;
    Renderer::RenderFrame(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const TextureId first = device.draws[0].texture;
    EXPECT_EQ(device.sizes.at(first), (Vector2{15, 15})); // the recording device: 15 px high
    Box box = Bounds(device.draws[0]);
    EXPECT_FLOAT_EQ(box.xMin, 50);    // left-aligned at the object
    EXPECT_FLOAT_EQ(box.yMin, 43.0f); // vertically centred: 42.5, snapped to whole pixels
    EXPECT_NEAR(text.GetSize().x, 1.5f, 1e-5f);

    Renderer::RenderFrame(device); // nothing changed: same image
    EXPECT_EQ(device.draws.back().texture, first);
    text.GetTransform().SetLocalScale(2.0f);
    Renderer::RenderFrame(device);
    const TextureId second = device.draws.back().texture;
    EXPECT_NE(second, first);
    EXPECT_EQ(device.sizes.at(second).y, 30);
    text.SetText("Hello");
    EXPECT_EQ(device.destroyed, (std::vector<TextureId>{first, second}));
}

TEST_F(RendererTest, PicturesLoadOnceAndAMissingOneIsAClearError) {
    MakeCamera();
    auto& a = MakeSprite(A);
    auto& b = MakeSprite(B);
    a.SetPicture("content/pictures/bg.png");
    b.SetPicture("content/pictures/bg.png");
    Renderer::RenderFrame(device);
    ASSERT_EQ(device.draws.size(), 1u); // one texture: one batch
    EXPECT_EQ(device.draws[0].vertices.size(), 8u);
    try {
        a.SetPicture("content/pictures/missing.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot load picture 'content/pictures/missing.png'");
    }
}

TEST_F(RendererTest, ParticleEffectsDrawEveryLivingParticleTinted) {
    MakeCamera();
    ParticleEmitterSettings settings;
    settings.burst = 5;
    settings.rate = 0;
    settings.startColor = {1, 1, 1, 1};
    settings.endColor = {1, 1, 1, 1};
    auto& effect = SceneObject::Create("sparks").AddComponent<ParticleEffect>(settings, false);
    effect.SetColor({1, 0, 0, 0.5f});
    Renderer::RenderFrame(device);
    EXPECT_TRUE(device.draws.empty());
    effect.Play();
    Renderer::RenderFrame(device);
    const auto colors = device.QuadColors();
    ASSERT_EQ(colors.size(), 5u);
    EXPECT_EQ(colors[0], (Color{1, 0, 0, 0.5f}));
}

// Pointers reach hit areas through the camera while its raycaster is enabled, and only then.
TEST_F(RendererTest, CameraRaycasterFindsHitAreasThroughTheCamera) {
    PointerDispatcher dispatcher;
    Camera& camera = MakeCamera(5.0f, {10, 0, 0}); // 10 px per unit, looking at (10, 0)
    auto& raycaster = camera.GameObject().AddComponent<CameraRaycaster>(0, &dispatcher);
    SceneObject& target = SceneObject::Create("target");
    target.GetTransform().SetPosition({11, 2, 0});
    target.AddComponent<CircleCollider2D>().radius = 0.5f;
    EXPECT_EQ(dispatcher.HitTest({60, 30}), &target);
    EXPECT_EQ(dispatcher.HitTest({50, 50}), nullptr);
    raycaster.SetEnabled(false);
    EXPECT_EQ(dispatcher.HitTest({60, 30}), nullptr);
    raycaster.SetEnabled(true);
    EXPECT_EQ(dispatcher.HitTest({60, 30}), &target);
    camera.GameObject().Destroy();
    SceneManager::FlushDestroyed();
    EXPECT_EQ(dispatcher.HitTest({60, 30}), nullptr); // the tester left with its camera

    SceneObject& noCamera = SceneObject::Create("no camera");
    EXPECT_THROW(noCamera.AddComponent<CameraRaycaster>(0, &dispatcher), std::logic_error);
}

// A camera drawing into the screen follows the screen's size: after a resize the same world point
// lands on the new centre, and conversions still agree both ways.
TEST_F(RendererTest, CameraConversionsFollowAScreenResize) {
    Camera& camera = MakeCamera(5.0f, {1, 1, 0});
    EXPECT_EQ(camera.WorldToScreen({1, 1, 0}), (Vector2{50, 50}));
    Screen::SetSize(300, 200);
    EXPECT_EQ(camera.WorldToScreen({1, 1, 0}), (Vector2{150, 100}));
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.5f);
    const IScreenToWorld& asHitTestCamera = camera;
    const Vector2 world = asHitTestCamera.ScreenToWorld({30, 180});
    EXPECT_NEAR(world.x, 1.0f + (30 - 150) / 20.0f, 1e-5f);
    EXPECT_NEAR(world.y, 1.0f - (180 - 100) / 20.0f, 1e-5f);
    const Vector2 back = camera.WorldToScreen({world, 0});
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_NEAR(back.y, 180, 1e-3f);
}

// Shapes are generated once, at every size, and drawings then pick the size nearest above theirs.
TEST_F(RendererTest, ShapesArePreloadedAtEverySizeAndPickedBySize) {
    RenderResources::Preload(device);
    EXPECT_EQ(device.sizes.size(), std::size(AllShapes) * 5);
    const std::size_t made = device.sizes.size();
    const TextureId small = RenderResources::Shape(device, Shape::Disc, 20.0f);
    EXPECT_EQ(device.sizes.at(small), (Vector2{32, 32}));
    EXPECT_EQ(device.sizes.at(RenderResources::Shape(device, Shape::Disc, 500.0f)), (Vector2{128, 128}));
    EXPECT_EQ(device.sizes.at(RenderResources::Shape(device, Shape::Strip, 3.0f)), (Vector2{16, 8}));
    EXPECT_EQ(device.sizes.size(), made);
}

// The ordinary way of drawing a group multiplies its alpha into each batch's colours; a call a
// device could not draw is refused before anything is drawn, on both sides of each bound.
TEST(RenderDeviceGroups, OrdinaryGroupsMultiplyTheirAlphaAndBadCallsAreRefused) {
    Loom::Testing::RecordingDevice device;
    const std::vector<RenderVertex> vertices = {{{0, 0}, {1, 0, 0, 1}, {}},    {{4, 0}, {1, 0, 0, 1}, {}},
                                                {{4, 4}, {1, 0, 0, 0.5f}, {}}, {{9, 9}, {0, 0, 1, 1}, {}},
                                                {{12, 9}, {0, 0, 1, 1}, {}},   {{12, 12}, {0, 0, 1, 1}, {}}};
    const std::vector<int> indices = {0, 1, 2, 3, 4, 5};
    const std::vector<GeometryBatch> batches = {{7, 0, 3}, {8, 3, 3}};
    device.DrawGroup(1, vertices, indices, batches, 0.5f);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].texture, 7u);
    EXPECT_EQ(device.draws[1].texture, 8u);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(device.draws[1].vertices[0].color.a, 0.5f);
    EXPECT_EQ(device.draws[1].indices, (std::vector<int>{0, 1, 2})) << "each batch with the vertices it uses";
    EXPECT_EQ(device.draws[1].vertices[0].position, (Vector2{9, 9}));

    struct Case {
        std::vector<int> indices;
        std::vector<GeometryBatch> batches;
        float alpha;
        bool throws;
        const char* what;
    };
    const std::vector<Case> cases = {
        {{0, 1, 5}, {{0, 0, 3}}, 1.0f, false, "last vertex, full alpha"},
        {{0, 1, 6}, {{0, 0, 3}}, 0.5f, true, "one past the last vertex"},
        {{0, 1, -1}, {{0, 0, 3}}, 0.5f, true, "a negative index"},
        {{0, 1, 2}, {{0, 0, 3}}, 0.0f, false, "alpha 0"},
        {{0, 1, 2}, {{0, 1, 3}}, 0.5f, true, "a batch one past the indices"},
        {{0, 1, 2}, {{0, 4, 0}}, 0.5f, true, "an empty batch past the indices"},
        {{0, 1, 2}, {{0, 0, 3}}, 1.0001f, true, "alpha above 1"},
        {{0, 1, 2}, {{0, 0, 3}}, -0.0001f, true, "alpha below 0"},
    };
    for (const Case& c : cases) {
        device.draws.clear();
        if (c.throws) {
            EXPECT_ANY_THROW(device.DrawGroup(1, vertices, c.indices, c.batches, c.alpha)) << c.what;
            EXPECT_TRUE(device.draws.empty()) << c.what;
        } else {
            EXPECT_NO_THROW(device.DrawGroup(1, vertices, c.indices, c.batches, c.alpha)) << c.what;
        }
    }
    EXPECT_THROW(device.DrawGroup(1, vertices, indices, batches, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(device.DrawGroup(1, vertices, cases[1].indices, cases[1].batches, 0.5f), std::out_of_range);
    EXPECT_THROW(device.DrawGroup(1, vertices, cases[4].indices, cases[4].batches, 0.5f), std::out_of_range);
}
