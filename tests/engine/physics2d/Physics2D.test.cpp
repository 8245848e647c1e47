/*
 * Checks which collider areas contain a point and in what order they are reported. The tests place
 * objects with box or circle areas, change their transforms or state, and then query by world
 * point or by a screen pixel converted through a camera. No frame is stepped between a change and
 * its query, so the queries have to see the scene as it stands at the call. The fixture empties
 * the scene around each test, since a leftover area could be hit by the next one.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Loom {
namespace {

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Reset(); }
    void TearDown() override { SceneManager::Reset(); }

    // Returns the area rather than its object, so a test can shape it at once and reach the object
    // through GameObject().
    template <typename Area> Area& Place(const std::string& name, Vector3 position) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<Area>();
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> names;
        for (const Collider2D* hit : hits)
            names.push_back(hit->GameObject().GetName());
        return names;
    }
};

TEST_F(Physics2DTest, AreasFollowTheirObjectsWorldTransform) {
    auto& box = Place<BoxCollider2D>("box", {10.0f, 0.0f, 0.0f});
    box.size = {2.0f, 1.0f};
    box.offset = {1.0f, 0.0f}; // covers x 10..12, y -0.5..0.5 before turning
    auto& turned = Place<BoxCollider2D>("turned", {0.0f, 10.0f, 0.0f});
    turned.size = {2.0f, 1.0f};
    turned.GetTransform().SetLocalRotation(90.0f); // now 1 wide and 2 tall
    turned.GetTransform().SetLocalScale(2.0f);     // and then 2 wide and 4 tall
    auto& circle = Place<CircleCollider2D>("circle", {-10.0f, 0.0f, 0.0f});
    circle.radius = 1.0f;
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({0.0f, -10.0f, 0.0f});
    parent.GetTransform().SetLocalScale(0.5f);
    SceneObject& child = SceneObject::Create("child", &parent);
    // The parent's scale halves the local offset as well: 2 * 0.5 = 1.
    child.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f}); // world (1, -10), radius 0.25 in the world
    child.AddComponent<CircleCollider2D>();

    struct Case {
        Vector2 point;
        const char* expected; // nullptr: nothing
    };
    // Points on a box's edge count as inside, as (12, 0.5) shows. The circle is tested by
    // distance, not by its bounding square: (-10.7, 0.7) is about 0.99 from the centre and hits,
    // (-10.8, 0.8) is about 1.13 away and misses. The child reaches to x = 1.25, so 1.2 hits and
    // 1.3 does not.
    const Case cases[] = {
        {{10.0f, 0.0f}, "box"},     {{12.0f, 0.5f}, "box"},    {{12.01f, 0.0f}, nullptr}, {{9.99f, 0.0f}, nullptr},
        {{0.0f, 11.9f}, "turned"},  {{0.99f, 8.1f}, "turned"}, {{1.1f, 10.0f}, nullptr},  {{0.0f, 12.1f}, nullptr},
        {{-10.7f, 0.7f}, "circle"}, {{-10.8f, 0.8f}, nullptr}, {{1.2f, -10.0f}, "child"}, {{1.3f, -10.0f}, nullptr},
    };
    for (const Case& c : cases) {
        const Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit ? hit->GameObject().GetName() : std::string("nothing"), c.expected ? c.expected : "nothing")
            << c.point.x << ", " << c.point.y;
    }
}

TEST_F(Physics2DTest, HiddenDisabledAndCollapsedAreasDoNotHit) {
    auto& disabled = Place<BoxCollider2D>("disabled", {});
    disabled.SetEnabled(false);
    Place<BoxCollider2D>("inactive", {}).GameObject().SetActive(false);
    // Scale 0 leaves the area no extent, so even its own centre, the probed point, is no hit.
    Place<BoxCollider2D>("collapsed", {}).GetTransform().SetLocalScale(0.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    // Queried straight after Destroy, so the area has to stop hitting at once rather than at the
    // end of a frame.
    Place<BoxCollider2D>("destroyed", {}).GameObject().Destroy();
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.0f, 0.0f}).empty());
}

TEST_F(Physics2DTest, HitsComeNearestTheCameraFirstThenNewestFirst) {
    // The two middle areas tie at z 0, so the one created later comes first. The area named
    // elsewhere has the greatest z but does not contain the point.
    Place<BoxCollider2D>("back", {0.0f, 0.0f, -1.0f});
    Place<CircleCollider2D>("middle-old", {0.0f, 0.0f, 0.0f});
    Place<BoxCollider2D>("front", {0.0f, 0.0f, 2.0f});
    Place<BoxCollider2D>("middle-new", {0.0f, 0.0f, 0.0f});
    Place<BoxCollider2D>("elsewhere", {5.0f, 0.0f, 9.0f});
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f})),
              (std::vector<std::string>{"front", "middle-new", "middle-old", "back"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 0.1f})->GameObject().GetName(), "front");
}

TEST_F(Physics2DTest, ScreenPointsAreProbedThroughTheCamera) {
    struct Camera : IScreenToWorld {
        Vector2 ScreenToWorld(Vector2 px) const override { return {px.x / 100.0f, -px.y / 100.0f}; }
    } camera;
    Place<BoxCollider2D>("a", {1.0f, -1.0f, 0.0f});
    // Pixel (120, 80) becomes world (1.2, -0.8), inside the unit box around (1, -1). Pixel (10,
    // 10) becomes (0.1, -0.1) and misses it.
    const auto hits = Physics2D::RaycastScreenPoint(camera, {120.0f, 80.0f});
    // Stops the test on a wrong count, because hits[0] below needs an element.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->GameObject().GetName(), "a");
    EXPECT_EQ(hits[0].point, (Vector2{1.2f, -0.8f}));
    EXPECT_TRUE(Physics2D::RaycastScreenPoint(camera, {10.0f, 10.0f}).empty());
}

} // namespace
} // namespace Loom
