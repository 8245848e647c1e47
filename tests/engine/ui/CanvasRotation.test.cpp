#include "UiFixture.h"

#include <algorithm>

using namespace Loom;

namespace {

// The screen-pixel bounds of the vertices a canvas frame drew.
Rect Bounds(const UiMesh& mesh, std::size_t first = 0, std::size_t end = SIZE_MAX) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    const auto& vertices = mesh.Vertices();
    for (std::size_t i = first; i < std::min(end, vertices.size()); ++i) {
        lo = {std::min(lo.x, vertices[i].position.x), std::min(lo.y, vertices[i].position.y)};
        hi = {std::max(hi.x, vertices[i].position.x), std::max(hi.y, vertices[i].position.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class CanvasRotationTest : public Testing::UiFixture {};

TEST_F(CanvasRotationTest, ATurnedElementAndItsChildrenAreDrawnTurnedAboutItsPivot) {
    SceneObject& bar = Box("Bar", {270, 480, 100, 50});
    canvas->BuildMesh(device);
    ExpectNear(Bounds(canvas->Mesh()), {220, 455, 100, 50});

    // A child to the right of the bar's centre; a quarter turn counter-clockwise puts it above.
    Box("Tip", {110, 25, 20, 20}, &bar);
    bar.GetTransform().SetLocalRotation(90.0f);
    canvas->BuildMesh(device);
    const UiMesh& mesh = canvas->Mesh();
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    ExpectNear(Bounds(mesh, 0, 4), {245, 430, 50, 100});
    ExpectNear(Bounds(mesh, 4, 8), {260, 410, 20, 20}); // the child turns round its parent's pivot
    EXPECT_EQ(bar.RequireComponent<RectTransform>().GetScreenRect(), (Rect{220, 455, 100, 50}))
        << "layout and hits keep the unturned rectangle";

    // Turns compose: the child's own half turn happens about its own pivot, then the parent's.
    bar.GetChild(0).GetTransform().SetLocalRotation(180.0f);
    canvas->BuildMesh(device);
    ExpectNear(Bounds(canvas->Mesh(), 4, 8), {260, 410, 20, 20});
}

} // namespace
