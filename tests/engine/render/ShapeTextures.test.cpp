#include "engine/render/ShapeTextures.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

struct Sample {
    Shape shape;
    float u, v; // 0..1 across the image, v from the top
    int minAlpha, maxAlpha;
};

int AlphaAt(const PixelImage& image, float u, float v) {
    const int x = std::min(image.width - 1, static_cast<int>(u * image.width));
    const int y = std::min(image.height - 1, static_cast<int>(v * image.height));
    return image.Alpha(x, y);
}

} // namespace

// Where each shape is solid, empty, or on its anti-aliased edge.
TEST(ShapeTextures, CoverageWhereTheShapeIsAndIsNot) {
    const Sample samples[] = {
        {Shape::Disc, 0.5f, 0.5f, 255, 255},
        {Shape::Disc, 0.01f, 0.01f, 0, 0},    // corner outside the circle
        {Shape::Disc, 0.995f, 0.5f, 1, 254},  // last pixel on the rim: partial
        {Shape::Ring, 0.5f, 0.5f, 0, 0},      // the hole
        {Shape::Ring, 0.97f, 0.5f, 255, 255}, // on the line
        {Shape::Ring, 0.02f, 0.02f, 0, 0},
        {Shape::RoundedSquare, 0.5f, 0.5f, 255, 255},
        {Shape::RoundedSquare, 0.005f, 0.005f, 0, 0},   // cut-off corner
        {Shape::RoundedSquare, 0.005f, 0.5f, 255, 255}, // straight edge reaches the border
        {Shape::Square, 0.0f, 0.0f, 255, 255},
        {Shape::Square, 0.999f, 0.999f, 255, 255},
        {Shape::Star, 0.5f, 0.5f, 255, 255},
        {Shape::Star, 0.5f, 0.02f, 255, 255}, // the upper point
        {Shape::Star, 0.5f, 0.98f, 0, 0},     // between the two lower points
        {Shape::Star, 0.02f, 0.02f, 0, 0},
        {Shape::Arrow, 0.97f, 0.5f, 255, 255}, // tip at the right
        {Shape::Arrow, 0.97f, 0.05f, 0, 0},
        {Shape::Arrow, 0.02f, 0.05f, 200, 255}, // wide base at the left
        {Shape::Strip, 0.5f, 0.5f, 255, 255},
        {Shape::Strip, 0.5f, 0.001f, 255, 255}, // the straight middle is full height
        {Shape::Strip, 0.002f, 0.01f, 0, 0},    // rounded ends
        {Shape::Strip, 0.002f, 0.5f, 1, 255},
    };
    for (const Shape shape : AllShapes) {
        const PixelImage image = ShapeTextures::Generate(shape);
        for (const auto& s : samples) {
            if (s.shape != shape)
                continue;
            const int alpha = AlphaAt(image, s.u, s.v);
            EXPECT_GE(alpha, s.minAlpha) << ToString(shape) << " at " << s.u << "," << s.v;
            EXPECT_LE(alpha, s.maxAlpha) << ToString(shape) << " at " << s.u << "," << s.v;
        }
    }
}

// Colour channels stay white everywhere so that filtering at the edge never darkens a tint.
TEST(ShapeTextures, WhiteEverywhereAndSizes) {
    for (const Shape shape : AllShapes) {
        const PixelImage image = ShapeTextures::Generate(shape);
        EXPECT_EQ(image.height, ShapeTextures::SIZE) << ToString(shape);
        EXPECT_EQ(image.width, shape == Shape::Strip ? ShapeTextures::STRIP_LENGTH : ShapeTextures::SIZE);
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            ASSERT_TRUE(image.rgba[i] == 255 && image.rgba[i + 1] == 255 && image.rgba[i + 2] == 255)
                << ToString(shape);
    }
}

// The edge is anti-aliased: walking out from the centre of a disc, alpha falls monotonically,
// through at least one intermediate value, never in a hard step.
TEST(ShapeTextures, DiscEdgeIsSmoothAndMonotonic) {
    const PixelImage image = ShapeTextures::Generate(Shape::Disc);
    const int y = ShapeTextures::SIZE / 2;
    int previous = 255, partial = 0;
    for (int x = ShapeTextures::SIZE / 2; x < ShapeTextures::SIZE; ++x) {
        const int alpha = image.Alpha(x, y);
        EXPECT_LE(alpha, previous);
        partial += alpha > 0 && alpha < 255;
        previous = alpha;
    }
    EXPECT_GE(partial, 1);
    // Diagonal edge: several partial pixels.
    int diagonalPartial = 0;
    for (int i = 0; i < ShapeTextures::SIZE; ++i) {
        const int alpha = image.Alpha(i, i);
        diagonalPartial += alpha > 0 && alpha < 255;
    }
    EXPECT_GE(diagonalPartial, 2);
    EXPECT_THROW(image.Alpha(ShapeTextures::SIZE, 0), std::out_of_range);
}
