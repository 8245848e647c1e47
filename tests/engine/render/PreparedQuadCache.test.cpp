#include "engine/render/PreparedQuadCache.h"

#include "engine/render/ShapeTextures.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;

namespace {

// A painter that records what the cache asked of it, in order.
class FakeQuadPainter final : public QuadPainter {
public:
    struct FakeImage final : Image {
        FakeImage(std::vector<std::string>& log, int id) : log(log), id(id) {}
        ~FakeImage() override { log.push_back("free " + std::to_string(id)); }
        std::vector<std::string>& log;
        int id;
    };

    std::vector<std::string> log;
    bool canPrepare = true;
    // The pixels the last one-off draw wrote (0xAARRGGBB).
    std::vector<std::uint32_t> written;
    int made = 0;

    std::unique_ptr<Image> Prepare(const PixelImage& rgba) override {
        if (!canPrepare)
            return nullptr;
        log.push_back("prepare " + std::to_string(rgba.width) + "x" + std::to_string(rgba.height));
        return std::make_unique<FakeImage>(log, ++made);
    }
    void Copy(const Image& image, int x, int y, int w, int h) override {
        log.push_back("copy " + std::to_string(static_cast<const FakeImage&>(image).id) + " at " + std::to_string(x) +
                      "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    bool DrawOnce(int x, int y, int w, int h, const std::function<void()>& flushPending,
                  const PixelWriter& write) override {
        flushPending();
        written.assign(static_cast<std::size_t>(w) * h, 0);
        write(written.data(), w * 4);
        log.push_back("once at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
                      std::to_string(h));
        return true;
    }
    void Flush() override { log.push_back("flush"); }

    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

std::vector<RenderVertex> Quad(float x0, float y0, float x1, float y1, Color tint) {
    return {{{x0, y0}, tint, {0, 0}}, {{x1, y0}, tint, {1, 0}}, {{x1, y1}, tint, {1, 1}}, {{x0, y1}, tint, {0, 1}}};
}

// A 2x2 image of one colour, so a resampled quad shows exactly that colour times the tint.
PixelImage Plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    PixelImage image(2, 2);
    for (int i = 0; i < 4; ++i) {
        image.rgba[i * 4] = r;
        image.rgba[i * 4 + 1] = g;
        image.rgba[i * 4 + 2] = b;
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

using Log = std::vector<std::string>;

} // namespace

// A quad seen once is resampled through the scratch image; seen again in the same or the next frame
// it is prepared and copied from then on; after a frame's gap it is resampled once more. What is
// queued before it is drawn first either way.
TEST(PreparedQuadCache, PreparesOnlyQuadsThatComeBackInTheNextFrame) {
    FakeQuadPainter painter;
    PreparedQuadCache cache(painter);
    cache.KeepSource(1, ShapeTextures::Generate(Shape::Disc, 16));
    const std::vector<RenderVertex> quad = Quad(2, 3, 12, 9, Color::White());
    int flushes = 0;
    const auto draw = [&] { return cache.Draw(1, quad.data(), [&] { ++flushes; }); };

    ASSERT_TRUE(draw());
    EXPECT_EQ(painter.Take(), (Log{"once at 2,3 10x6"}));
    EXPECT_EQ(cache.SeenOnceCount(), 1u);
    cache.BeginFrame();
    ASSERT_TRUE(draw());
    EXPECT_EQ(painter.Take(), (Log{"prepare 10x6", "copy 1 at 2,3 10x6"}));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 10u * 6 * 4);
    EXPECT_EQ(cache.SeenOnceCount(), 0u);
    for (int frame = 0; frame < 3; ++frame) { // kept however long the gap
        cache.BeginFrame();
        cache.BeginFrame();
        ASSERT_TRUE(draw());
        EXPECT_EQ(painter.Take(), (Log{"copy 1 at 2,3 10x6"}));
    }
    EXPECT_EQ(flushes, 5);

    // Another tint is another quad; its second draw after one frame between is resampled again.
    const std::vector<RenderVertex> red = Quad(2, 3, 12, 9, {1, 0, 0, 1});
    for (const int gap : {0, 1, 2}) {
        const std::size_t before = cache.Count();
        cache.BeginFrame();
        ASSERT_TRUE(cache.Draw(1, red.data(), [] {}));
        for (int i = 0; i < gap; ++i)
            cache.BeginFrame();
        ASSERT_TRUE(cache.Draw(1, red.data(), [] {}));
        EXPECT_EQ(cache.Count() - before, gap <= 1 ? 1u : 0u) << gap << " frames begun between";
        cache.Forget(1);
        cache.KeepSource(1, ShapeTextures::Generate(Shape::Disc, 16));
        painter.Take();
    }
}

// A resampled quad is written as 0xAARRGGBB with the tint applied; a stretched part of one colour is
// filled with that colour; a fully transparent one draws nothing.
TEST(PreparedQuadCache, QuadsDrawnOnceAreWrittenTintedInTheScreensPixelOrder) {
    FakeQuadPainter painter;
    PreparedQuadCache cache(painter);
    cache.KeepSource(3, Plain(200, 100, 50));
    ASSERT_TRUE(cache.Draw(3, Quad(0, 0, 4, 2, {1, 0.5f, 1, 1}).data(), [] {}));
    ASSERT_EQ(painter.written.size(), 8u);
    for (const std::uint32_t p : painter.written)
        EXPECT_EQ(p, 0xFFC83232u);
    painter.Take();
    ASSERT_TRUE(cache.Draw(3, Quad(0, 0, 4, 2, {1, 1, 1, 0}).data(), [] {}));
    EXPECT_TRUE(painter.Take().empty());
}

// Quads the cache cannot draw are left to the caller: an unknown texture, corners of several tints,
// a turned quad, one larger than a quarter of the budget; a quad narrower than half a pixel is drawn as nothing.
TEST(PreparedQuadCache, LeavesQuadsItCannotDrawToTheCaller) {
    FakeQuadPainter painter;
    PreparedQuadCache cache(painter);
    cache.KeepSource(1, ShapeTextures::Generate(Shape::Disc, 16));
    cache.SetBudget(32 * 32 * 4 * 4); // a quarter: one 32 x 32 image
    std::vector<RenderVertex> mixed = Quad(0, 0, 8, 8, Color::White());
    mixed[2].color = {1, 0, 0, 1};
    const std::vector<RenderVertex> turned = {{{4, 0}, Color::White(), {0, 0}},
                                              {{8, 4}, Color::White(), {1, 0}},
                                              {{4, 8}, Color::White(), {1, 1}},
                                              {{0, 4}, Color::White(), {0, 1}}};
    EXPECT_FALSE(cache.Draw(2, Quad(0, 0, 8, 8, Color::White()).data(), [] {}));
    EXPECT_FALSE(cache.Draw(1, mixed.data(), [] {}));
    EXPECT_FALSE(cache.Draw(1, turned.data(), [] {}));
    EXPECT_TRUE(cache.Draw(1, Quad(0, 0, 32, 32, Color::White()).data(), [] {}));
    EXPECT_FALSE(cache.Draw(1, Quad(0, 0, 33, 32, Color::White()).data(), [] {}));
    EXPECT_FALSE(cache.Draw(1, Quad(0, 0, 32, 33, Color::White()).data(), [] {}));
    painter.Take();
    EXPECT_TRUE(cache.Draw(1, Quad(5, 5, 5.3f, 9, Color::White()).data(), [] {})); // under half a pixel wide
    EXPECT_TRUE(painter.Take().empty());

    // A painter that cannot make an image leaves the quad to the caller.
    painter.canPrepare = false;
    const std::vector<RenderVertex> quad = Quad(0, 0, 6, 6, Color::White());
    ASSERT_TRUE(cache.Draw(1, quad.data(), [] {}));
    EXPECT_FALSE(cache.Draw(1, quad.data(), [] {}));
    EXPECT_EQ(cache.Count(), 0u);
}

// Over budget, the least recently used images go first, down to three quarters of the budget, after
// the painter has drawn out what may still read them; a forgotten texture takes its images along.
TEST(PreparedQuadCache, DropsTheLeastRecentlyUsedImagesAfterFlushingAndForgetsATexturesImages) {
    FakeQuadPainter painter;
    PreparedQuadCache cache(painter);
    cache.KeepSource(1, ShapeTextures::Generate(Shape::Square, 16));
    cache.KeepSource(2, ShapeTextures::Generate(Shape::Square, 16));
    const std::size_t image = 8 * 8 * 4;
    cache.SetBudget(image * 4); // four images
    const auto twice = [&](TextureId texture, float tint) {
        const std::vector<RenderVertex> quad = Quad(0, 0, 8, 8, {tint, 1, 1, 1});
        cache.Draw(texture, quad.data(), [] {});
        cache.Draw(texture, quad.data(), [] {});
    };
    for (int i = 0; i < 4; ++i) // images 1 to 4
        twice(i < 2 ? 1 : 2, i / 8.0f);
    twice(1, 0); // image 1 used again: now the most recent
    EXPECT_EQ(cache.Bytes(), image * 4);
    painter.Take();
    twice(2, 0.9f); // image 5: over budget, 2 and 3 go (down to three images)
    EXPECT_EQ(painter.Take(),
              (Log{"once at 0,0 8x8", "prepare 8x8", "copy 5 at 0,0 8x8", "flush", "free 2", "free 3"}));
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(cache.Bytes(), image * 3);

    cache.Forget(2);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), image);
    Log freed = painter.Take();
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (Log{"free 4", "free 5"}));
    EXPECT_FALSE(cache.Draw(2, Quad(0, 0, 8, 8, Color::White()).data(), [] {}));
}
