/*
 * Drives real scene objects through the frame loop and checks the tweens on their transforms and
 * components. Each test builds its objects, starts tweens, runs frames of 0.1 s and compares the
 * values reached with ones worked out by hand. The scene and the shared TweenManager outlast a
 * single test, so the fixture leaves both cleared after each one. The later cases check where in a
 * frame tweens advance and what becomes of them when their object is destroyed.
 */
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Loom {
namespace {

// A drawing-like component with a colour and a size.
class Tinted : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    Vector2 GetSize() const { return size; }
    void SetSize(Vector2 s) { size = s; }

private:
    // Private, so a tween can reach these values only through the getters and setters above.
    Color color = Color::White();
    Vector2 size{1.0f, 1.0f};
};

// Records the object's x in Update and LateUpdate of each frame.
class PhaseWatcher : public Component {
public:
    // std::to_string prints a float with six decimals, so an expected entry has to read "late
    // 1.000000".
    std::vector<std::string> seen;

protected:
    void Update() override { seen.push_back("update " + std::to_string(GetTransform().GetLocalPosition().x)); }
    void LateUpdate() override { seen.push_back("late " + std::to_string(GetTransform().GetLocalPosition().x)); }
};

class TransformTweensTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Reset(); }
    // Tweens write into scene objects, so they are killed while those objects still exist; the
    // scene is reset second.
    void TearDown() override {
        TweenManager::Shared().KillAll();
        SceneManager::Reset();
    }
    static void Run(int frames, float dt = 0.1f) { FrameLoop::Main().Run(frames, dt); }
};

TEST_F(TransformTweensTest, TransformTweensMoveScaleAndTurnTheirTransform) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject& world = SceneObject::Create("world", &parent);
    SceneObject& local = SceneObject::Create("local", &parent);
    Transform& w = world.GetTransform();
    Transform& l = local.GetTransform();
    // The parent stands at x 10, so the world tween runs from 10 to 12 and the local one ends at
    // 2, which is world x 12. The turn from 350 to 10 goes 20 degrees up and ends at 370.
    l.SetLocalRotation(350.0f);
    Tween::MoveTo(w, {12.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Tween::LocalMoveTo(l, {2.0f, 2.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    Tween::ScaleTo(l, 3.0f, 1.0f).SetEase(Ease::Linear);
    Tween::RotateTo(l, 10.0f, 1.0f, true).SetEase(Ease::Linear);
    Run(5);
    EXPECT_NEAR(w.GetPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(l.GetLocalScale(), 2.0f, 1e-4f);
    EXPECT_NEAR(l.GetLocalRotation(), 360.0f, 1e-3f); // the short way up through 360
    Run(5);
    EXPECT_NEAR(w.GetPosition().x, 12.0f, 1e-4f);
    EXPECT_NEAR(w.GetPosition().y, 2.0f, 1e-4f);
    EXPECT_EQ(l.GetLocalPosition(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_NEAR(l.GetPosition().x, 12.0f, 1e-4f);
    EXPECT_FALSE(TweenManager::Shared().IsTweening(&l));
}

TEST_F(TransformTweensTest, DrawingTweensGoThroughTheirGettersAndSetters) {
    SceneObject& object = SceneObject::Create("sprite");
    Tinted& sprite = object.AddComponent<Tinted>();
    sprite.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    Tween::ColorTo(sprite, Color(0.0f, 0.0f, 1.0f, 1.0f), 1.0f).SetEase(Ease::Linear);
    Tween::SizeTo(sprite, {3.0f, 1.0f}, 1.0f).SetEase(Ease::Linear);
    Run(5);
    // A fade started mid-way reads the colour as it is then and moves the alpha only.
    Tween::FadeTo(sprite, 0.0f, 0.5f).SetEase(Ease::Linear);
    Run(5);
    // Both tweens end in this frame. The colour tween's end value has alpha 1, yet the fade's
    // alpha of 0 must be what remains, beside the full blue.
    EXPECT_EQ(sprite.GetColor(), Color(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(sprite.GetSize(), (Vector2{3.0f, 1.0f}));
    EXPECT_EQ(Tween::Kill(&sprite), 0);
}

TEST_F(TransformTweensTest, TweensAdvanceBetweenUpdateAndLateUpdate) {
    SceneObject& object = SceneObject::Create("mover");
    PhaseWatcher& watcher = object.AddComponent<PhaseWatcher>();
    // Two frames cover the 0.2 s. The first moves x from 0 to 1 between its two records, and the
    // third shows x resting at 2.
    Tween::LocalMoveTo(object.GetTransform(), {2.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    Run(3);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"update 0.000000", "late 1.000000", "update 1.000000",
                                                      "late 2.000000", "update 2.000000", "late 2.000000"}));
}

TEST_F(TransformTweensTest, DestroyingAnObjectKillsItsTweensAndTheTweensOfItsChildren) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = SceneObject::Create("child", &parent);
    Tinted& tint = child.AddComponent<Tinted>();
    SceneObject& survivor = SceneObject::Create("survivor");
    int completed = 0;
    Tween own = Tween::ScaleTo(parent.GetTransform(), 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tween fade = Tween::FadeTo(tint, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    // A timeline holding a tween of the dying child goes on with its other tweens.
    Sequence both =
        Sequence::Create()
            .Append(Tween::LocalMoveTo(child.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f))
            .Join(Tween::LocalMoveTo(survivor.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear));
    // Only 0.2 s of each 1 s tween has passed when the parent is destroyed; the eight frames after
    // that bring the survivor to its end.
    Run(2);
    parent.Destroy();
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(both.IsActive());
    Run(8); // with the sanitizers: nothing writes into the freed objects
    // Ending through destruction is not completion, so neither callback has run.
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(survivor.GetTransform().GetLocalPosition().x, 5.0f, 1e-4f);
    EXPECT_FALSE(both.IsActive());
}

TEST_F(TransformTweensTest, ATweenMayDestroyItsOwnObjectWhenItCompletes) {
    SceneObject& object = SceneObject::Create("shrinking");
    const Weak<SceneObject> alive(object);
    Tween::ScaleTo(object.GetTransform(), 0.0f, 0.2f).OnComplete([&] { object.Destroy(); });
    // This tween still has 0.8 s to go when the callback destroys the object, so the remaining
    // frames run with its target gone.
    Tween::LocalMoveTo(object.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Run(10);
    EXPECT_FALSE(alive);
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0);
}

} // namespace
} // namespace Loom
