/*
 * Covers the edge cases of the colour, rectangle and vector types: malformed hex text, channel
 * values out of range, shared edges and the zero vector.
 */
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector.h"

#include <gtest/gtest.h>

using namespace Loom;

TEST(Color, ParsesHexWithAndWithoutAlpha) {
    EXPECT_EQ(Color::FromHex("#FF8000"), Color::FromRGBA8(255, 128, 0));
    EXPECT_EQ(Color::FromHex("00ff0080"), Color::FromRGBA8(0, 255, 0, 128));
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GG0000", "#12 456"}) {
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
    }
}

TEST(Color, ToByteClampsAndRounds) {
    EXPECT_EQ(Color::ToByte(-0.5f), 0);
    EXPECT_EQ(Color::ToByte(1.5f), 255);
    // 0.5 * 255 = 127.5, which rounds up to 128; truncating would give 127.
    EXPECT_EQ(Color::ToByte(0.5f), 128);
}

TEST(Rect, ContainsIsHalfOpenSoTiledRectsNeverShareAPoint) {
    const Rect left{0, 0, 1, 1};
    const Rect right{1, 0, 1, 1};
    const Vector2 edge{1.0f, 0.5f};
    // The point at x = 1 is the right edge of one rectangle and the left edge of the other, and
    // only the left edge belongs to a rectangle.
    EXPECT_FALSE(left.Contains(edge));
    EXPECT_TRUE(right.Contains(edge));
    EXPECT_FALSE(left.Overlaps(right));
    EXPECT_EQ(Rect(0, 0, 2, 2).Intersection(Rect(1, 1, 2, 2)), Rect(1, 1, 1, 1));
}

TEST(Vector, NormalizedOfZeroIsZero) {
    EXPECT_EQ(Vector2{}.Normalized(), Vector2{});
    EXPECT_FLOAT_EQ(Vector2(3, 4).Normalized().Length(), 1.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
}
