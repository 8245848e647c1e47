#include "engine/render/GroupPictureCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;

namespace {

// A painter that records what the cache asked of it; each painting fills its area with the number of
// paintings so far, so a test can tell which parts of a picture were painted again.
class FakeGroupPainter final : public GroupPainter {
public:
    std::vector<std::string> log;
    TextureId changing = 0;
    bool canBlend = true;
    std::uint32_t paintings = 0;
    std::vector<std::uint32_t> blended; // the picture last blended

    void DrawFaded(std::uint64_t group, std::span<const RenderVertex>, std::span<const int>,
                   std::span<const GeometryBatch>, float) override {
        log.push_back("faded " + std::to_string(group));
    }
    bool ChangesByItself(TextureId texture) const override { return texture != 0 && texture == changing; }
    void Paint(std::span<std::uint32_t> picture, int width, int height, std::span<const RenderVertex>,
               std::span<const int>, std::span<const GeometryBatch>, Vector2 offset, PixelArea area) override {
        EXPECT_EQ(picture.size(), static_cast<std::size_t>(width) * height);
        ++paintings;
        for (int y = area.y; y < area.y + area.height; ++y)
            for (int x = area.x; x < area.x + area.width; ++x)
                picture[static_cast<std::size_t>(y) * width + x] = paintings;
        log.push_back("paint " + std::to_string(width) + "x" + std::to_string(height) + " area " +
                      std::to_string(area.x) + "," + std::to_string(area.y) + " " + std::to_string(area.width) + "x" +
                      std::to_string(area.height) + " offset " + Format(offset.x) + "," + Format(offset.y));
    }
    bool Blend(std::span<const std::uint32_t> picture, int, int, int left, int top, std::uint32_t opacity) override {
        blended.assign(picture.begin(), picture.end());
        log.push_back("blend at " + std::to_string(left) + "," + std::to_string(top) + " opacity " +
                      std::to_string(opacity));
        return canBlend;
    }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

private:
    static std::string Format(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
};

void AddQuad(std::vector<RenderVertex>& v, float x0, float y0, float x1, float y1, Color c) {
    for (const Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}})
        v.push_back({p, c, {}});
}

// Two overlapping quads moved right by `dx`, the second in `over`.
std::vector<RenderVertex> Group(float dx, Color over) {
    std::vector<RenderVertex> v;
    AddQuad(v, 4 + dx, 4, 20 + dx, 12, Color::White());
    AddQuad(v, 12 + dx, 4, 28 + dx, 12, over);
    return v;
}

const std::vector<int> INDICES = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
using Log = std::vector<std::string>;

} // namespace

// Drawn the ordinary way when first seen; from the next frame on from one picture of it, painted once
// (covering its corners and a pixel more on each side), moved to whole pixels; a changed part is
// painted again alone; a frame without the group drops the picture.
TEST(GroupPictureCache, PaintsAGroupOnceItComesBackAndOnlyRepaintsWhatChanged) {
    FakeGroupPainter painter;
    GroupPictureCache cache(painter);
    const std::vector<GeometryBatch> batches = {{0, 0, 12}};
    const Color blue{0, 0, 1, 0.5f}, red{1, 0, 0, 0.5f};
    const auto frame = [&](float dx, Color over) {
        cache.BeginFrame();
        cache.Draw(7, Group(dx, over), INDICES, batches, 0.5f);
        return painter.Take();
    };
    EXPECT_EQ(frame(0, blue), (Log{"faded 7"}));
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(frame(0, blue), (Log{"paint 27x11 area 0,0 27x11 offset 3,3", "blend at 3,3 opacity 128"}));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 27u * 11 * 4);
    EXPECT_EQ(frame(10.4f, blue), (Log{"blend at 13,3 opacity 128"}));
    EXPECT_EQ(frame(10.6f, blue), (Log{"blend at 14,3 opacity 128"}));
    // The second quad's colour changed: its part of the picture (and a pixel around) is painted again.
    EXPECT_EQ(frame(10.6f, red), (Log{"paint 27x11 area 8,0 19x11 offset 13.6,3", "blend at 14,3 opacity 128"}));
    EXPECT_EQ(painter.blended[0], 1u);
    EXPECT_EQ(painter.blended[7], 1u);
    EXPECT_EQ(painter.blended[8], 2u);
    EXPECT_EQ(frame(10.6f, red), (Log{"blend at 14,3 opacity 128"}));

    cache.BeginFrame(); // a frame without the group
    cache.BeginFrame();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(frame(10.6f, red), (Log{"faded 7"}));
}

// A group that changes all over (more than half its corners), or whose triangles change in number,
// is drawn the ordinary way and its picture made again once it holds still.
TEST(GroupPictureCache, AGroupChangingAllOverIsDrawnTheOrdinaryWay) {
    FakeGroupPainter painter;
    GroupPictureCache cache(painter);
    const std::vector<GeometryBatch> batches = {{0, 0, 12}};
    const auto frame = [&](std::vector<RenderVertex> v, std::span<const GeometryBatch> b) {
        cache.BeginFrame();
        cache.Draw(1, v, INDICES, b, 0.25f);
        return painter.Take();
    };
    frame(Group(0, Color::White()), batches);
    ASSERT_EQ(cache.Count(), 0u);
    ASSERT_EQ(frame(Group(0, Color::White()), batches).size(), 2u);
    std::vector<RenderVertex> grown = Group(0, Color::White());
    for (RenderVertex& v : grown)
        v.position = v.position * 2.0f;
    EXPECT_EQ(frame(grown, batches), (Log{"faded 1"}));
    EXPECT_EQ(cache.Count(), 0u);
    const std::vector<GeometryBatch> fewer = {{0, 0, 6}};
    EXPECT_EQ(frame(grown, fewer), (Log{"faded 1"}));
    EXPECT_EQ(frame(grown, fewer).front(), "paint 35x19 area 0,0 35x19 offset 7,7");
}

// Groups never kept: one showing an image that changes by itself, one too big for half the budget
// (tried on both sides of the edge), one whose picture the painter cannot blend; a group faded to
// nothing draws nothing.
TEST(GroupPictureCache, GroupsThatCannotBeKeptAreDrawnTheOrdinaryWay) {
    FakeGroupPainter painter;
    GroupPictureCache cache(painter);
    const auto twice = [&](std::uint64_t group, std::span<const GeometryBatch> batches, float alpha) {
        for (int i = 0; i < 2; ++i) {
            cache.BeginFrame();
            cache.Draw(group, Group(0, Color::White()), INDICES, batches, alpha);
        }
        return painter.Take();
    };
    painter.changing = 5;
    const std::vector<GeometryBatch> showingTarget = {{0, 0, 6}, {5, 6, 6}};
    EXPECT_EQ(twice(2, showingTarget, 0.5f), (Log{"faded 2", "faded 2"}));

    // The picture of a 24 x 8 group takes (24 + 3) x (8 + 3) x 4 bytes at most.
    const std::vector<GeometryBatch> batches = {{0, 0, 12}};
    const std::size_t edge = 27 * 11 * 4;
    cache.SetBudget(edge * 2 - 1);
    EXPECT_EQ(twice(3, batches, 0.5f), (Log{"faded 3", "faded 3"}));
    cache.SetBudget(edge * 2);
    EXPECT_EQ(twice(4, batches, 0.5f).size(), 3u); // faded, then painted and blended
    EXPECT_EQ(cache.Count(), 1u);

    painter.canBlend = false;
    EXPECT_EQ(twice(6, batches, 0.5f),
              (Log{"faded 6", "paint 27x11 area 0,0 27x11 offset 3,3", "blend at 3,3 opacity 128", "faded 6"}));
    EXPECT_EQ(cache.Count(), 0u); // group 4 was not drawn in the last frame, group 6 dropped

    EXPECT_TRUE(twice(8, batches, 0.001f).empty());
}
