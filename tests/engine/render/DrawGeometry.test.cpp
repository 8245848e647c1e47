#include "engine/render/DrawGeometry.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Loom;
using DrawGeometry::Strip;

namespace {

struct Extent {
    float xMin, xMax, yMin, yMax;
};

Extent Bounds(const std::vector<DrawGeometry::StripQuad>& quads) {
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& q : quads) {
        e.xMin = std::min(e.xMin, q.quad.xMin);
        e.xMax = std::max(e.xMax, q.quad.xMax);
        e.yMin = std::min(e.yMin, q.quad.yMin);
        e.yMax = std::max(e.yMax, q.quad.yMax);
    }
    return e;
}

} // namespace

// The drawn length follows `length`; the width never changes with it.
TEST(DrawGeometry, StripLengthChangesAtConstantWidth) {
    struct Case {
        float length, xMax;
        std::size_t quads;
    };
    const Case cases[] = {{0.0f, 0.1f, 2}, {0.5f, 0.6f, 3}, {1.0f, 1.1f, 3}, {2.75f, 2.85f, 3}, {-1.0f, 0.1f, 2}};
    for (const auto& c : cases) {
        const auto quads = Strip(c.length, 0.2f, 0.0f);
        ASSERT_EQ(quads.size(), c.quads) << c.length;
        const Extent e = Bounds(quads);
        EXPECT_FLOAT_EQ(e.xMin, -0.1f) << c.length;
        EXPECT_FLOAT_EQ(e.xMax, c.xMax) << c.length;
        EXPECT_FLOAT_EQ(e.yMin, -0.1f) << c.length;
        EXPECT_FLOAT_EQ(e.yMax, 0.1f) << c.length;
        // Caps keep their texture share; only the middle stretches.
        EXPECT_FLOAT_EQ(quads.front().quad.uMax - quads.front().quad.uMin, 0.25f);
        EXPECT_NEAR(quads.back().quad.xMax - quads.back().quad.xMin, 0.1f, 1e-5f);
    }
}

// The wipe erases a share of the drawn extent from the start, cutting texture coordinates in step.
TEST(DrawGeometry, WipeShareErasesFromTheStart) {
    struct Case {
        float wipe, visibleFrom;
    };
    // Round strip of length 2, width 0.5: extent -0.25 .. 2.25.
    for (const Case c : {Case{0.0f, -0.25f}, Case{0.1f, 0.0f}, Case{0.5f, 1.0f}, Case{0.95f, 2.125f}}) {
        const auto quads = Strip(2.0f, 0.5f, c.wipe);
        ASSERT_FALSE(quads.empty()) << c.wipe;
        const Extent e = Bounds(quads);
        EXPECT_NEAR(e.xMin, c.visibleFrom, 1e-5f) << c.wipe;
        EXPECT_FLOAT_EQ(e.xMax, 2.25f) << c.wipe;
    }
    EXPECT_TRUE(Strip(2.0f, 0.5f, 1.0f).empty());
    EXPECT_TRUE(Strip(2.0f, 0.5f, 3.0f).empty()); // clamped to 1

    // Halfway through the right cap: its left half is gone and u starts halfway through the cap.
    const auto inCap = Strip(2.0f, 0.5f, (2.125f + 0.25f) / 2.5f);
    ASSERT_EQ(inCap.size(), 1u);
    EXPECT_NEAR(inCap[0].quad.uMin, 0.875f, 1e-5f);
    EXPECT_FLOAT_EQ(inCap[0].quad.uMax, 1.0f);
}

TEST(DrawGeometry, ArrowEndsExactlyAtItsLengthWithAWiderHead) {
    const auto quads = Strip(2.5f, 0.2f, 0.0f, StripEnd::Arrow);
    ASSERT_EQ(quads.size(), 3u);
    ASSERT_TRUE(quads.back().arrowHead);
    EXPECT_FLOAT_EQ(quads.back().quad.xMax, 2.5f);
    EXPECT_FLOAT_EQ(quads.back().quad.xMin, 2.1f);
    EXPECT_FLOAT_EQ(quads.back().quad.yMax, 0.2f);
    // Shorter than its head: the head shrinks to the length, no shaft.
    const auto shortArrow = Strip(0.1f, 0.2f, 0.0f, StripEnd::Arrow);
    ASSERT_EQ(shortArrow.size(), 2u);
    EXPECT_FLOAT_EQ(shortArrow.back().quad.xMin, 0.0f);
    EXPECT_FLOAT_EQ(shortArrow.back().quad.xMax, 0.1f);
    // Wiped half: extent -0.1 .. 2.5, so drawing resumes at 1.2.
    EXPECT_NEAR(Bounds(Strip(2.5f, 0.2f, 0.5f, StripEnd::Arrow)).xMin, 1.2f, 1e-5f);
}

TEST(DrawGeometry, SpritePivotAndDrawOrder) {
    const LocalQuad centred = DrawGeometry::Sprite({2, 1});
    EXPECT_FLOAT_EQ(centred.xMin, -1.0f);
    EXPECT_FLOAT_EQ(centred.yMax, 0.5f);
    const LocalQuad corner = DrawGeometry::Sprite({2, 1}, {0, 0});
    EXPECT_FLOAT_EQ(corner.xMin, 0.0f);
    EXPECT_FLOAT_EQ(corner.yMax, 1.0f);

    std::vector<DrawOrder> orders = {{1, 0, 1}, {0, 5, 2}, {0, -1, 3}, {0, 5, 0}, {-2, 9, 4}};
    std::sort(orders.begin(), orders.end());
    const std::vector<std::uint64_t> expected = {4, 3, 0, 2, 1};
    for (std::size_t i = 0; i < orders.size(); ++i)
        EXPECT_EQ(orders[i].creation, expected[i]);
}
