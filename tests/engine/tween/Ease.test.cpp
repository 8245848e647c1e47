/*
 * Checks the easing curves in two ways: against fixed values at chosen points, and against rules
 * that hold across the families, such as exact end points, mirrored In and Out shapes and a shared
 * midpoint. The remaining tests cover the overshoot argument and the mapping between curves and
 * their names. The curve list drives the general rules, and the table of points looks curves up by
 * name.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace Loom {
namespace {

// The order matters: the mirror test finds the In, Out and InOut members of a family by position,
// so a new family must be added as a whole triple.
constexpr Ease ALL[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

struct KnownPoint {
    const char* name;
    float t;
    float expected;
};

// Values of the standard curves at known points (worked out by hand from their definitions).
constexpr KnownPoint KNOWN[] = {
    {"Linear", 0.25f, 0.25f},
    {"InSine", 0.5f, 0.29289322f},
    {"OutSine", 0.5f, 0.70710678f},
    {"InOutSine", 0.25f, 0.14644661f},
    {"InQuad", 0.5f, 0.25f},
    {"OutQuad", 0.5f, 0.75f},
    {"InOutQuad", 0.25f, 0.125f},
    {"InOutQuad", 0.75f, 0.875f},
    {"InCubic", 0.5f, 0.125f},
    {"OutCubic", 0.5f, 0.875f},
    {"InOutCubic", 0.25f, 0.0625f},
    {"InQuart", 0.5f, 0.0625f},
    {"OutQuart", 0.5f, 0.9375f},
    {"InOutQuart", 0.25f, 0.03125f},
    {"InQuint", 0.5f, 0.03125f},
    {"OutQuint", 0.5f, 0.96875f},
    {"InOutQuint", 0.75f, 0.984375f},
    {"InExpo", 0.5f, 0.03125f},
    {"OutExpo", 0.5f, 0.96875f},
    {"InOutExpo", 0.25f, 0.015625f},
    {"InCirc", 0.5f, 0.1339746f},
    {"OutCirc", 0.5f, 0.8660254f},
    {"InOutCirc", 0.25f, 0.0669873f},
    {"InBack", 0.5f, -0.0876975f},
    {"OutBack", 0.5f, 1.0876975f},
    {"InOutBack", 0.25f, -0.0996818f},
    {"InElastic", 0.5f, -0.015625f},
    {"OutElastic", 0.5f, 1.015625f},
    {"InOutElastic", 0.25f, 0.0119694f},
    {"InBounce", 0.5f, 0.234375f},
    {"OutBounce", 0.2f, 0.3025f},
    {"OutBounce", 0.5f, 0.765625f},
    {"InOutBounce", 0.25f, 0.1171875f},
};

TEST(Ease, CurvesHaveTheirStandardValuesAtKnownPoints) {
    for (const auto& point : KNOWN) {
        const auto ease = EaseFromName(point.name);
        ASSERT_TRUE(ease.has_value()) << point.name;
        // For most families the first half of InOut is the In curve at double speed and half
        // height: InQuad gives 0.25 at 0.5, so InOutQuad gives 0.125 at 0.25. Back and Elastic do
        // not follow this, so their InOut points cannot be derived from their In points.
        EXPECT_NEAR(Evaluate(*ease, point.t), point.expected, 2e-6f) << point.name << " at " << point.t;
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutsideTheRange) {
    for (Ease ease : ALL) {
        const std::string name(EaseName(ease));
        // Compared exactly, not within a tolerance, so that a finished tween lands on its end
        // value without a rounding error.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << name;
    }
}

TEST(Ease, OutCurvesMirrorInCurvesAndInOutCurvesPassTheMiddle) {
    // Families come in In, Out, InOut triples in the enum, Linear first.
    for (std::size_t family = 1; family + 2 < std::size(ALL); family += 3) {
        // An Out curve is its In curve turned by half a circle. For the quadratic pair at t = 0.3,
        // In(0.7) is 0.49, so Out(0.3) must be 0.51.
        const Ease in = ALL[family], out = ALL[family + 1], inOut = ALL[family + 2];
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << EaseName(out) << " at " << t;
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << EaseName(inOut);
    }
}

TEST(Ease, OvershootShapesTheBackCurves) {
    // With u = t - 1 = -0.5 and overshoot 2, the curve is 1 + 3u³ + 2u² = 1 - 0.375 + 0.5 = 1.125.
    EXPECT_NEAR(Evaluate(Ease::OutBack, 0.5f, 2.0f), 1.125f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f); // no overshoot: plain cubic
    // Curves outside the Back family ignore the overshoot argument.
    EXPECT_EQ(Evaluate(Ease::OutQuad, 0.5f, 5.0f), Evaluate(Ease::OutQuad, 0.5f));
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease ease : ALL)
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    // Names are matched with their case, so "outback" does not find OutBack.
    EXPECT_EQ(EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
}

} // namespace
} // namespace Loom
