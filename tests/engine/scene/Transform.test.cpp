/*
 * Checks how a Transform combines its local position, rotation and uniform scale with those of its
 * ancestors, and how points are mapped back. Rotation is a single angle in degrees that turns x
 * and y, while scale acts on all three axes. The tests set local values on small hierarchies and
 * compare the world values with results worked out by hand, including after an ancestor changes or
 * the parent is swapped.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

// Compares with a tolerance because a rotation goes through sine and cosine, which leave small
// rounding errors even at 90 degrees.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public Testing::EngineFixture {};

} // namespace

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    struct Case {
        Vector3 parentPosition;
        float parentRotation;
        float parentScale;
        Vector3 childLocal;
        float childRotation;
        float childScale;
        Vector3 expectedWorld;
        float expectedRotation;
        float expectedScale;
    };
    // The child's local position is scaled, then turned, then moved by the parent. In the last row
    // (1,0,0) times 3 is (3,0,0), turned by 180 is (-3,0,0), plus (1,1,0) is (-2,1,0); the angles
    // add up to 150 and the scales multiply to 6.
    const Case cases[] = {
        {{0, 0, 0}, 0, 1, {1, 2, 3}, 0, 1, {1, 2, 3}, 0, 1},
        {{10, 5, 1}, 0, 1, {1, 2, 0}, 0, 1, {11, 7, 1}, 0, 1},
        {{0, 0, 0}, 90, 1, {1, 0, 0}, 10, 1, {0, 1, 0}, 100, 1}, // counter-clockwise
        {{0, 0, 0}, 0, 2, {1, 1, 1}, 0, 0.5f, {2, 2, 2}, 0, 1},  // scale applies to depth too
        {{1, 1, 0}, 180, 3, {1, 0, 0}, -30, 2, {-2, 1, 0}, 150, 6},
    };
    for (const Case& c : cases) {
        SceneObject& parent = SceneObject::Create("parent");
        SceneObject& child = SceneObject::Create("child", &parent);
        parent.GetTransform().SetLocalPosition(c.parentPosition);
        parent.GetTransform().SetLocalRotation(c.parentRotation);
        parent.GetTransform().SetLocalScale(c.parentScale);
        child.GetTransform().SetLocalPosition(c.childLocal);
        child.GetTransform().SetLocalRotation(c.childRotation);
        child.GetTransform().SetLocalScale(c.childScale);
        ExpectNear(child.GetTransform().GetPosition(), c.expectedWorld);
        EXPECT_NEAR(child.GetTransform().GetRotation(), c.expectedRotation, 1e-4f);
        EXPECT_NEAR(child.GetTransform().GetScale(), c.expectedScale, 1e-5f);
        ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({0.5f, -2, 1})),
                   {0.5f, -2, 1});
        // Takes the child with it, so each case starts without leftovers.
        parent.Destroy();
    }
}

TEST_F(TransformTest, CachedWorldMatrixFollowsChangesOfAnyAncestor) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& middle = SceneObject::Create("middle", &root);
    SceneObject& leaf = SceneObject::Create("leaf", &middle);
    leaf.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.GetTransform().GetPosition(), {1, 0, 0}); // caches the whole chain
    root.GetTransform().SetLocalPosition({0, 5, 0});
    ExpectNear(leaf.GetTransform().GetPosition(), {1, 5, 0});
    middle.GetTransform().SetLocalScale(2);
    ExpectNear(leaf.GetTransform().GetPosition(), {2, 5, 0});
    // The leaf's offset (2,0,0) turns to (0,2,0), and the root's own position adds 5 in y. Middle
    // itself is unchanged, so the news has to reach the cached matrix two levels down.
    root.GetTransform().SetLocalRotation(90);
    ExpectNear(leaf.GetTransform().GetPosition(), {0, 7, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    b.GetTransform().SetLocalPosition({10, 0, 0});
    b.GetTransform().SetLocalRotation(90);
    b.GetTransform().SetLocalScale(2);
    a.GetTransform().SetLocalPosition({10, 4, 0});
    a.GetTransform().SetLocalRotation(30);

    a.GetTransform().SetParent(&b.GetTransform()); // world stays
    ExpectNear(a.GetTransform().GetPosition(), {10, 4, 0});
    EXPECT_NEAR(a.GetTransform().GetRotation(), 30, 1e-4f);
    EXPECT_NEAR(a.GetTransform().GetScale(), 1, 1e-5f);
    // In world terms a lies (0,4,0) away from b. Turning that back by b's 90 degrees gives
    // (4,0,0), and dividing by its scale 2 gives (2,0,0).
    ExpectNear(a.GetTransform().GetLocalPosition(), {2, 0, 0});
    EXPECT_EQ(b.GetChildCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 1u);

    a.GetTransform().SetParent(nullptr, false); // local stays
    ExpectNear(a.GetTransform().GetPosition(), {2, 0, 0});
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 2u);
}

TEST_F(TransformTest, RejectsCyclesAndBadChildIndexes) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b", &a);
    // b already hangs below a, so this would close a loop in which following the parents never
    // ends.
    EXPECT_THROW(a.GetTransform().SetParent(&b.GetTransform()), std::invalid_argument);
    EXPECT_THROW(a.GetTransform().SetParent(&a.GetTransform()), std::invalid_argument);
    EXPECT_THROW(a.GetTransform().GetChild(1), std::out_of_range);
    EXPECT_TRUE(b.GetTransform().IsChildOf(a.GetTransform()));
}

TEST_F(TransformTest, ZeroScaleMapsEveryWorldPointToTheOrigin) {
    SceneObject& a = SceneObject::Create("a");
    a.GetTransform().SetLocalScale(0);
    // A scale of zero has no inverse. The result is defined as the origin, so callers get no
    // infinity or NaN from a division by zero.
    ExpectNear(a.GetTransform().InverseTransformPoint({3, 4, 5}), {0, 0, 0});
}
