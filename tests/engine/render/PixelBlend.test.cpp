#include "engine/render/PixelBlend.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Loom;

namespace {

std::uint32_t Pixel(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

// The blend worked out in real numbers, rounded.
std::uint32_t Reference(std::uint32_t s, double a, std::uint32_t d) {
    const auto mix = [&](int shift) {
        return static_cast<std::uint32_t>(std::lround((s >> shift & 255) * a + (d >> shift & 255) * (1.0 - a)));
    };
    const auto alpha = static_cast<std::uint32_t>(std::lround(a * 255.0 + (d >> 24) * (1.0 - a)));
    return alpha << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

void ExpectNear(std::uint32_t got, std::uint32_t want, const char* what, int i) {
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>(got >> shift & 255), static_cast<int>(want >> shift & 255), 1)
            << what << " pixel " << i << " byte " << shift / 8;
}

} // namespace

// Both rows agree with the blend in real numbers to within one step, over the whole range of
// alphas (the ends 0 and 255 exactly), for row lengths that do and do not fill whole vector steps.
TEST(PixelBlend, RowsBlendAsInRealNumbers) {
    const std::uint32_t alphas[] = {0, 1, 127, 128, 254, 255};
    const std::uint32_t backgrounds[] = {Pixel(255, 0, 0, 0), Pixel(255, 255, 255, 255), Pixel(0, 0, 0, 0),
                                         Pixel(128, 10, 200, 90)};
    for (const int count : {1, 7, 37}) {
        std::vector<std::uint32_t> source(static_cast<std::size_t>(count)), row(source.size());
        for (const std::uint32_t opacity : alphas)
            for (const std::uint32_t background : backgrounds) {
                for (int i = 0; i < count; ++i)
                    source[static_cast<std::size_t>(i)] = Pixel(alphas[i % 6], 255 - i * 3, i * 5, 77);
                row.assign(source.size(), background);
                BlendRowFaded(row.data(), source.data(), count, opacity);
                for (int i = 0; i < count; ++i) {
                    const std::uint32_t s = source[static_cast<std::size_t>(i)];
                    ExpectNear(row[static_cast<std::size_t>(i)],
                               Reference(s, (s >> 24) / 255.0 * opacity / 255.0, background), "faded", i);
                }
                const std::uint32_t colour = Pixel(opacity, 200, 100, 0);
                row.assign(source.size(), background);
                BlendRowColour(row.data(), count, colour);
                for (int i = 0; i < count; ++i)
                    ExpectNear(row[static_cast<std::size_t>(i)], Reference(colour, opacity / 255.0, background),
                               "colour", i);
            }
    }
    // The ends exactly: nothing of a clear source, all of an opaque one.
    std::uint32_t pixel = Pixel(255, 1, 2, 3);
    BlendRowColour(&pixel, 1, Pixel(0, 200, 200, 200));
    EXPECT_EQ(pixel, Pixel(255, 1, 2, 3));
    const std::uint32_t opaque = Pixel(255, 9, 8, 7);
    BlendRowFaded(&pixel, &opaque, 1, 255);
    EXPECT_EQ(pixel, opaque);
}
