#include "engine/render/OrthographicProjection.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

// World y goes up, pixel y goes down; both directions agree at known points, before and after a resize.
TEST(OrthographicProjection, WorldAndScreenBothWays) {
    struct Case {
        const char* name;
        OrthographicProjection projection;
        Vector2 world, pixel;
    };
    const Case cases[] = {
        {"centre", {{0, 0}, 5.0f, 540, 960}, {0, 0}, {270, 480}},
        {"top-left corner", {{0, 0}, 5.0f, 540, 960}, {-5.0f * 540 / 960, 5}, {0, 0}},
        {"bottom-right corner", {{0, 0}, 5.0f, 540, 960}, {5.0f * 540 / 960, -5}, {540, 960}},
        {"one unit up is 96 px up", {{0, 0}, 5.0f, 540, 960}, {0, 1}, {270, 384}},
        {"camera moved", {{2, -1}, 5.0f, 540, 960}, {2, -1}, {270, 480}},
        {"landscape after resize", {{0, 0}, 5.0f, 1200, 600}, {10, 5}, {1200, 0}},
        {"half-height 2", {{0, 0}, 2.0f, 100, 100}, {1, 1}, {75, 25}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.projection.WorldToScreen(c.world), c.pixel, c.name);
        ExpectNear(c.projection.ScreenToWorld(c.pixel), c.world, c.name);
    }
}

TEST(OrthographicProjection, ResizeKeepsHeightAndWidensTheView) {
    OrthographicProjection p{{0, 0}, 5.0f, 540, 960};
    const Vector2 worldUnderPixel = p.ScreenToWorld({100, 200});
    EXPECT_NEAR(p.WorldBounds().width, 10.0f * 540 / 960, 1e-4f);
    p.pixelWidth = 1080; // twice as wide, same height: same scale, more world visible
    p.pixelHeight = 960;
    EXPECT_FLOAT_EQ(p.Aspect(), 1.125f);
    EXPECT_FLOAT_EQ(p.WorldBounds().height, 10.0f);
    EXPECT_NEAR(p.WorldBounds().width, 11.25f, 1e-4f);
    // The same pixel now lies further left in the world by the extra half width.
    EXPECT_NEAR(p.ScreenToWorld({100 + 270, 200}).x, worldUnderPixel.x, 1e-4f);
    ExpectNear(p.ScreenToWorld(p.WorldToScreen({3.3f, -1.7f})), {3.3f, -1.7f}, "round trip");
}

TEST(OrthographicProjection, InvalidTargetOrSizeThrows) {
    EXPECT_THROW((OrthographicProjection{{0, 0}, 5.0f, 0, 960}.WorldToScreen({})), std::logic_error);
    EXPECT_THROW((OrthographicProjection{{0, 0}, 0.0f, 540, 960}.ScreenToWorld({})), std::logic_error);
}
