#include "engine/render/QuadResample.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Loom;

namespace {

// 2x2: red, green / blue, white; all opaque.
PixelImage Checker() {
    PixelImage image(2, 2);
    const std::uint8_t colors[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i)
        std::copy_n(colors[i], 4, image.At(i % 2, i / 2));
    return image;
}

std::array<int, 4> Px(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

// The corners' texture coordinates place, mirror and turn the source exactly at 1:1.
TEST(QuadResample, CornersPlaceMirrorAndTurnTheSource) {
    struct Case {
        const char* name;
        Vector2 topLeft, topRight, bottomLeft;
        std::array<int, 4> atTopLeft, atTopRight, atBottomLeft;
    };
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const std::array<int, 4> white{255, 255, 255, 255};
    const Case cases[] = {
        {"as is", {0, 0}, {1, 0}, {0, 1}, red, green, blue},
        {"mirrored", {1, 0}, {0, 0}, {1, 1}, green, red, white},
        {"upside down", {0, 1}, {1, 1}, {0, 0}, blue, white, red},
        {"turned a quarter", {0, 1}, {0, 0}, {1, 1}, blue, red, white},
    };
    for (const auto& c : cases) {
        const PixelImage out = ResampleTinted(Checker(), c.topLeft, c.topRight, c.bottomLeft, 2, 2, Color::White());
        EXPECT_EQ(Px(out, 0, 0), c.atTopLeft) << c.name;
        EXPECT_EQ(Px(out, 1, 0), c.atTopRight) << c.name;
        EXPECT_EQ(Px(out, 0, 1), c.atBottomLeft) << c.name;
    }
    EXPECT_THROW(ResampleTinted(Checker(), {0, 0}, {1, 0}, {0, 1}, 0, 2, Color::White()), std::invalid_argument);
}

// Tint multiplies colour and alpha; filtering weighs colour by alpha, so an edge towards transparent
// black keeps its colour and only loses alpha (no dark fringe).
TEST(QuadResample, TintAndEdgesWithoutDarkFringes) {
    const PixelImage tinted = ResampleTinted(Checker(), {0, 0}, {1, 0}, {0, 1}, 2, 2, Color{0.5f, 1.0f, 1.0f, 0.5f});
    EXPECT_EQ(Px(tinted, 1, 1), (std::array<int, 4>{128, 255, 255, 128}));

    PixelImage edge(4, 1); // opaque white, then transparent black
    for (int x = 0; x < 2; ++x)
        std::fill_n(edge.At(x, 0), 4, 255);
    const PixelImage halved = ResampleTinted(edge, {0, 0}, {1, 0}, {0, 1}, 2, 1, Color::White());
    EXPECT_EQ(Px(halved, 0, 0)[3], 255);
    const PixelImage shifted = ResampleTinted(edge, {0.125f, 0}, {1.125f, 0}, {0.125f, 1}, 4, 1, Color::White());
    const auto border = Px(shifted, 1, 0); // halfway between the last white and the first clear texel
    EXPECT_EQ(border[0], 255);
    EXPECT_NEAR(border[3], 128, 1);
    // Shrunk a lot, pixels average what they cover.
    PixelImage stripes(8, 1);
    for (int x = 0; x < 8; x += 2)
        std::fill_n(stripes.At(x, 0), 4, 255);
    const PixelImage average = ResampleTinted(stripes, {0, 0}, {1, 0}, {0, 1}, 2, 1, Color::White());
    EXPECT_NEAR(Px(average, 0, 0)[3], 128, 2);
    EXPECT_NEAR(Px(average, 1, 0)[3], 128, 2);
}

// A quad that shows only part of a larger image (an atlas) reads exactly that part at 1:1, also
// mirrored or at the image's far edges, where the taps repeat the edge texels.
TEST(QuadResample, PartsOfALargerImage) {
    PixelImage atlas(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t texel[4] = {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 77,
                                           255};
            std::copy_n(texel, 4, atlas.At(x, y));
        }
    struct Case {
        const char* name;
        int x, y, w, h; // the texels shown
        bool mirrored;
    };
    const Case cases[] = {
        {"inside", 5, 2, 3, 2, false},
        {"top-left corner", 0, 0, 2, 3, false},
        {"bottom-right corner", 6, 6, 2, 2, false},
        {"mirrored", 1, 4, 4, 1, true},
        {"one texel", 3, 7, 1, 1, false},
    };
    for (const auto& c : cases) {
        const float u0 = c.x / 8.0f, u1 = (c.x + c.w) / 8.0f, v0 = c.y / 8.0f, v1 = (c.y + c.h) / 8.0f;
        const Vector2 topLeft{c.mirrored ? u1 : u0, v0}, topRight{c.mirrored ? u0 : u1, v0};
        const PixelImage out = ResampleTinted(atlas, topLeft, topRight, {topLeft.x, v1}, c.w, c.h, Color::White());
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                const int sx = c.mirrored ? c.x + c.w - 1 - i : c.x + i;
                EXPECT_EQ(Px(out, i, j), Px(atlas, sx, c.y + j)) << c.name << " at " << i << "," << j;
            }
    }
}

// The upright path (whole numbers, one axis after the other) against the turned path (floating
// point, sample by sample): a source turned a quarter through its texture coordinates gives the
// transposed picture, so resampling the transposed source upright must give the same pixels, at
// every scale, from enlarged to shrunk far enough for several samples per pixel.
TEST(QuadResample, UprightAndTurnedSamplingAgree) {
    PixelImage source(13, 9), transposed(9, 13);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            const std::uint8_t texel[4] = {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 28),
                                           static_cast<std::uint8_t>((x * y * 7) % 256),
                                           static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : 90 + x * 12)};
            std::copy_n(texel, 4, source.At(x, y));
            std::copy_n(texel, 4, transposed.At(y, x));
        }
    const Color tint{0.8f, 1.0f, 0.6f, 0.9f};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{26, 18}, {13, 9}, {10, 7}, {6, 4}, {3, 2}, {1, 1}}) {
        // The output w x h shows the source turned: its x runs down the source's rows.
        const PixelImage turned = ResampleTinted(source, {0, 0}, {0, 1}, {1, 0}, h, w, tint);
        const PixelImage upright = ResampleTinted(transposed, {0, 0}, {1, 0}, {0, 1}, h, w, tint);
        for (int j = 0; j < w; ++j)
            for (int i = 0; i < h; ++i) {
                const auto a = Px(turned, i, j), b = Px(upright, i, j);
                EXPECT_NEAR(b[3], a[3], 1) << w << "x" << h << " at " << i << "," << j;
                if (a[3] > 8) { // colour means little where almost nothing shows
                    for (int k = 0; k < 3; ++k)
                        EXPECT_NEAR(b[k], a[k], 2) << w << "x" << h << " at " << i << "," << j << " channel " << k;
                }
            }
    }
}
