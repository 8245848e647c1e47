/*
 * Judges the shipped colour schemes by measurement, then checks how schemes are parsed, looked up
 * and picked. The helpers at the top turn screen colours into linear light, and from there into
 * luminance for contrast ratios or into CIELAB for colour differences. Two difference measures are
 * in use: DeltaE, also run on simulated colour-blind views, and DeltaE2000, so limits for one do
 * not carry over to the other. Tests of shipped content each read the scheme file afresh, while
 * the parsing, fallback and provider tests build small schemes in memory.
 */
#include "gameplay/ColorConfig.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/views/TileViewKinds.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using Loom::Color;

// --- colour science helpers for judging the authored schemes ---

float Linear(float c) {
    // Undoes the sRGB transfer curve, which is a straight line near black and a power curve above
    // it. A channel of 0.5 becomes about 0.214, so sums or weights applied to the stored values
    // would misjudge brightness.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
// Inverse of Linear. The clamp comes first because the simulation matrices have negative entries,
// which can push a channel below 0 or above 1.
float Encode(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}
// The weights add up to 1, so black gives 0 and white gives 1. ContrastRatio relies on that range.
float Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Goes from linear RGB to XYZ and then to CIELAB. Dividing x and z by the white point brings white
// to about 1 on all three axes, so greys end up with a and b near 0.
std::array<float, 3> Lab(Color c) {
    const float r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight branch replaces the cube root near zero, where that grows too steeply. At t = 0
    // it gives 16 / 116, which makes the lightness of black 116 * 16 / 116 - 16 = 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}
// Straight-line distance in CIELAB. It is cheaper than DeltaE2000 but overstates differences
// between strongly saturated colours.
float DeltaE(Color a, Color b) {
    const auto la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}
// CIEDE2000 colour difference of two CIELAB colours (the formula as published by the CIE, with
// kL = kC = kH = 1), in double precision.
double DeltaE2000(const std::array<float, 3>& lab1, const std::array<float, 3>& lab2) {
    constexpr double pi = 3.14159265358979323846;
    const auto rad = [](double degrees) { return degrees * pi / 180.0; };
    const auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
    const double l1 = lab1[0], a1 = lab1[1], b1 = lab1[2], l2 = lab2[0], a2 = lab2[1], b2 = lab2[2];
    const double cMean = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    // Stretches the a axis for colours close to grey: the factor g is 0.5 at zero chroma, about
    // 0.15 at chroma 25, and fades towards 0 beyond that.
    const double g = 0.5 * (1.0 - std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25.0))));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    // atan2 answers in -180 to 180 degrees; the steps below expect 0 to 360.
    const auto hue = [&](double b, double a) {
        const double h = std::atan2(b, a) * 180.0 / pi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1p = c1p == 0.0 ? 0.0 : hue(b1, a1p), h2p = c2p == 0.0 ? 0.0 : hue(b2, a2p);
    double dh = 0.0;
    // A grey has no hue, so the hue difference stays 0 when either chroma is 0. Otherwise the
    // shorter way round the circle is taken: from 350 to 10 degrees, -340 becomes 20.
    if (c1p * c2p != 0.0) {
        dh = h2p - h1p;
        dh += dh > 180.0 ? -360.0 : dh < -180.0 ? 360.0 : 0.0;
    }
    const double dL = l2 - l1, dC = c2p - c1p, dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2.0));
    const double lMean = (l1 + l2) / 2.0, cMeanP = (c1p + c2p) / 2.0;
    // The mean hue also has to lie on the shorter arc. Hues 0 and 270 are more than 180 apart and
    // add up to 270, so the mean is (270 + 360) / 2 = 315, not 135. With a grey in the pair the
    // sum is left undivided, which is simply the other colour's hue.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0.0)
        hMean = std::fabs(h1p - h2p) <= 180.0 ? hMean / 2.0
                : hMean < 360.0               ? (hMean + 360.0) / 2.0
                                              : (hMean - 360.0) / 2.0;
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    // A bell curve around hue 275, in the blues. It drives rT, the term that ties chroma and hue
    // differences together there and nearly vanishes for other hues.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double rC = 2.0 * std::sqrt(pow7(cMeanP) / (pow7(cMeanP) + pow7(25.0)));
    const double sL = 1.0 + 0.015 * (lMean - 50.0) * (lMean - 50.0) / std::sqrt(20.0 + (lMean - 50.0) * (lMean - 50.0));
    const double sC = 1.0 + 0.045 * cMeanP, sH = 1.0 + 0.015 * cMeanP * t;
    const double rT = -std::sin(rad(2.0 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2.0) + std::pow(dC / sC, 2.0) + std::pow(dH / sH, 2.0) +
                     rT * (dC / sC) * (dH / sH));
}

// Full-severity dichromacy simulation on linear RGB (Machado, Oliveira and Fernandes 2009).
Color Simulate(Color c, const float (&m)[3][3]) {
    // The matrices are meant for linear light, so the channels are decoded before the product and
    // encoded again after it.
    const float l[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float o[3];
    for (int i = 0; i < 3; ++i)
        o[i] = Encode(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return {o[0], o[1], o[2]};
}
// Rows are output channels and columns are input channels, here and in the next matrix. Each row
// adds up to about 1, so greys come through unchanged.
constexpr float kDeuteranopia[3][3] = {
    {0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}};
constexpr float kProtanopia[3][3] = {
    {0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}};

// The smallest colour difference between two entries, optionally as a dichromat sees them.
float MinPairDistance(const std::vector<Color>& colors, const float (*simulation)[3][3] = nullptr) {
    // Works on a copy, so the simulation leaves the caller's colours alone.
    std::vector<Color> seen = colors;
    if (simulation != nullptr)
        for (Color& color : seen)
            color = Simulate(color, *simulation);
    // With fewer than two colours no pair is compared and 1e9 comes back, which passes any lower
    // limit. Check the number of colours separately where it matters.
    float best = 1e9f;
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            best = std::min(best, DeltaE(seen[i], seen[j]));
    return best;
}

ColorConfigContainer ShippedSchemes() {
    return ColorConfigContainer::ReadFile(std::string(LOOM_SOURCE_DIR) + "/content/skins/colorschemes.json");
}

TEST(ColorSchemes, ShippedSchemesHaveEnoughDistinctReadablePathColors) {
    const auto container = ShippedSchemes();
    ASSERT_GE(container.colorConfigs.size(), 6u);
    std::set<std::string> names;
    for (const auto& scheme : container.colorConfigs) {
        SCOPED_TRACE(scheme.name);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(scheme.name).second) << "duplicate scheme name";
        // The generator's largest parameter sets use up to 16 colours.
        EXPECT_GE(scheme.tileDedicatedColors.size(), 16u);
        EXPECT_GE(MinPairDistance(scheme.tileDedicatedColors), 15.0f);
        // Paths read against the background and against the plain cells they run over, and the
        // plain cells stand out from the background.
        for (std::size_t i = 0; i < scheme.tileDedicatedColors.size(); ++i) {
            const Color color = scheme.tileDedicatedColors[i];
            // The message counts from 1, as PathColor does, so "colour 1" is entry 0 of the list.
            EXPECT_GE(ContrastRatio(color, scheme.backgroundColor), 3.0f) << "colour " << i + 1;
            EXPECT_GE(ContrastRatio(color, scheme.tileForegroundColor), 3.0f) << "colour " << i + 1;
        }
        EXPECT_GE(ContrastRatio(scheme.tileForegroundColor, scheme.backgroundColor), 1.25f);
    }
    // Other tests use these two results directly as indexes, so a negative one would break them as
    // well.
    EXPECT_GE(container.IndexOf("default"), 0);
    EXPECT_GE(container.IndexOf("starpack"), 0);
}

// Pairs from the CIE's published test data for CIEDE2000 (Sharma, Wu and Dalal), near the neutral
// axis, across large differences and in the blue region's rotation term.
TEST(ColorSchemes, DeltaE2000MatchesThePublishedTestPairs) {
    // These are CIELAB values already, so they go straight into DeltaE2000 without passing through
    // Lab.
    const struct {
        std::array<float, 3> a, b;
        double expected;
    } pairs[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425},
        {{50.0f, 2.5f, 0.0f}, {50.0f, 0.0f, -2.5f}, 4.3065},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644},
        {{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373},
        {{90.9257f, -0.5406f, -0.9208f}, {88.6381f, -0.8985f, -0.7239f}, 1.5381},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(DeltaE2000(pair.a, pair.b), pair.expected, 1e-3);
        // Swapping the colours flips the sign of all three differences. Their squares and the
        // chroma-hue product stay the same, so the result must too.
        EXPECT_NEAR(DeltaE2000(pair.b, pair.a), pair.expected, 1e-3);
    }
}

// The colours one board can use (the generator places at most 12) are told apart at a glance in
// every shipped scheme, and the first levels, which use the default scheme's first colours, never
// ask a red-green colour-blind player to tell red from green.
TEST(ColorSchemes, TheColoursOfOneBoardAreFarApartInEveryScheme) {
    constexpr std::size_t BOARD_COLOURS = 12;
    constexpr double MIN_DIFFERENCE = 18.0;
    const auto container = ShippedSchemes();
    for (const auto& scheme : container.colorConfigs) {
        // Stops the test before the loops below could read past the end of a shorter list. Twelve
        // colours make 66 pairs per scheme.
        ASSERT_GE(scheme.tileDedicatedColors.size(), BOARD_COLOURS) << scheme.name;
        for (std::size_t i = 0; i < BOARD_COLOURS; ++i)
            for (std::size_t j = i + 1; j < BOARD_COLOURS; ++j)
                EXPECT_GE(DeltaE2000(Lab(scheme.tileDedicatedColors[i]), Lab(scheme.tileDedicatedColors[j])),
                          MIN_DIFFERENCE)
                    << scheme.name << ": colours " << i + 1 << " and " << j + 1;
    }
    // Red: hue within 30 degrees of 0 and saturated; green: hue 90 to 160.
    const auto hueOf = [](Color c) {
        const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
        // Near-greys get -1, which lies outside both the red and the green range tested below.
        if (max - min < 0.25f)
            return -1.0f;
        // fmod keeps the sign, so a red that leans to blue comes out negative and is wrapped on
        // return: (1, 0, 0.5) gives -30, then 330.
        float h = max == c.r   ? 60.0f * std::fmod((c.g - c.b) / (max - min), 6.0f)
                  : max == c.g ? 60.0f * ((c.b - c.r) / (max - min) + 2.0f)
                               : 60.0f * ((c.r - c.g) / (max - min) + 4.0f);
        return h < 0.0f ? h + 360.0f : h;
    };
    const auto& first = container.colorConfigs.at(container.IndexOf("default")).tileDedicatedColors;
    bool red = false, green = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float h = hueOf(first[i]);
        red = red || (h >= 0.0f && (h <= 30.0f || h >= 330.0f));
        green = green || (h >= 90.0f && h <= 160.0f);
    }
    // Either hue alone is allowed; the test fails when both are among the four.
    EXPECT_FALSE(red && green) << "the default scheme's first four colours hold both a red and a green";
}

// The empty star cell stands out from its well by at least 3:1 in every scheme, and a hole's cross
// from its well.
TEST(ColorSchemes, StarsAndHolesReadAgainstTheirCells) {
    // The loop binds to a member of the returned temporary, which keeps the whole container alive
    // until the loop ends.
    for (const auto& scheme : ShippedSchemes().colorConfigs) {
        SCOPED_TRACE(scheme.name);
        const Color well = StarTileView::WellOver(scheme.backgroundColor);
        const Color star = StarTileView::OutlineColor(scheme.tileForegroundColor, scheme.backgroundColor);
        EXPECT_GE(ContrastRatio(star, well), 3.0f);
        // The view has its own contrast function; this ties it to the helper here, so the two
        // cannot drift apart unnoticed.
        EXPECT_NEAR(StarTileView::Contrast(star, well), ContrastRatio(star, well), 1e-3f);
        const Color hole = EmptyTileView::WellColor(scheme.backgroundColor);
        EXPECT_GE(ContrastRatio(EmptyTileView::MarkColor(scheme.tileForegroundColor, scheme.backgroundColor), hole),
                  2.0f);
    }
}

TEST(ColorSchemes, ColorBlindSchemeStaysDistinctForRedGreenDichromats) {
    const auto container = ShippedSchemes();
    const std::int32_t index = container.IndexOf("colorblind");
    ASSERT_GE(index, 0);
    const auto& colors = container.colorConfigs[index].tileDedicatedColors;
    // Passes the address of the whole matrix; a null pointer, the default, means normal vision.
    EXPECT_GE(MinPairDistance(colors, &kDeuteranopia), 12.0f);
    EXPECT_GE(MinPairDistance(colors, &kProtanopia), 12.0f);
    // The default scheme is not expected to pass this: it shows that the check has teeth.
    const auto& plain = container.colorConfigs[container.IndexOf("default")].tileDedicatedColors;
    EXPECT_LT(MinPairDistance(plain, &kDeuteranopia), 12.0f);
}

TEST(ColorSchemes, BadContentIsReportedWithFileAndField) {
    // Starts from a well-formed scheme and overwrites the given fields, so each case breaks one
    // thing. The name "x" is neither required name, so these cases also expect field errors to be
    // reported ahead of a missing scheme.
    const auto scheme = [](nlohmann::ordered_json fields) {
        nlohmann::ordered_json base = {
            {"name", "x"}, {"tileDedicatedColors", {"#FF0000"}}, {"tileForegroundColor", "#FFFFFF"}};
        base.update(fields);
        return nlohmann::ordered_json{{"colorConfigs", {base}}};
    };
    // Varies the names alone; the other fields are valid, so any error comes from the names.
    const auto named = [](std::vector<std::string> names) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const std::string& name : names)
            list.push_back({{"name", name}, {"tileDedicatedColors", {"#FF0000"}}, {"tileForegroundColor", "#FFFFFF"}});
        return nlohmann::ordered_json{{"colorConfigs", list}};
    };
    const std::vector<std::pair<nlohmann::ordered_json, std::string>> cases = {
        {nlohmann::ordered_json::object(), "skins.json: $.colorConfigs: missing"},
        {{{"colorConfigs", nlohmann::ordered_json::array()}}, "skins.json: $.colorConfigs: expected a non-empty array"},
        {scheme({{"tileDedicatedColors", {"#FF0000", "#GG0000"}}}),
         "skins.json: $.colorConfigs[0].tileDedicatedColors[1]: not a colour: \"#GG0000\""},
        {scheme({{"tileForegroundColor", 12}}), "skins.json: $.colorConfigs[0].tileForegroundColor: expected a colour"},
        {scheme({{"name", ""}}), "skins.json: $.colorConfigs[0].name: expected a non-empty string"},
        {scheme({{"particles", {"dust", 3}}}), "skins.json: $.colorConfigs[0].particles[1]: expected a string"},
        // The two schemes the game asks for by name must be there, and no name twice.
        {named({"default"}), "skins.json: $.colorConfigs: no colour scheme named \"starpack\""},
        {named({"starpack", "x"}), "skins.json: $.colorConfigs: no colour scheme named \"default\""},
        {named({"default", "starpack", "default"}),
         "skins.json: $.colorConfigs[2].name: the name \"default\" is already used by $.colorConfigs[0]"},
    };
    for (const auto& [json, message] : cases) {
        try {
            ColorConfigContainer::FromJson(json, "skins.json");
            ADD_FAILURE() << "accepted " << json.dump();
        } catch (const ContentError& error) {
            // rfind with position 0 tests whether the text starts with the message, so the parser
            // may add detail after it. An exception of another type is not caught and fails the
            // test.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
    // Both required names in reverse order: their position in the list does not matter.
    EXPECT_EQ(ColorConfigContainer::FromJson(named({"starpack", "default"}), "skins.json").colorConfigs.size(), 2u);
}

TEST(ColorSchemes, ValueOutsideTheSchemeLogsAndDrawsTheFallback) {
    ColorConfig scheme;
    scheme.name = "tiny";
    scheme.tileDedicatedColors = {Color(1, 0, 0), Color(0, 1, 0)};
    Loom::Log::Capture capture;
    EXPECT_EQ(scheme.PathColor(1), Color(1, 0, 0));
    EXPECT_EQ(scheme.PathColor(2), Color(0, 1, 0));
    EXPECT_TRUE(capture.Lines().empty());
    // Values count from 1, so 0 and 3 are the nearest misses on either side of a two-colour
    // scheme.
    for (std::int32_t value : {0, 3, -1}) {
        EXPECT_EQ(scheme.PathColor(value), ColorConfig::FALLBACK_COLOR);
        EXPECT_TRUE(capture.Contains(Loom::LogLevel::Error,
                                     "[Gameplay] Colour value " + std::to_string(value) +
                                         " is outside colour scheme \"tiny\" (2 path colours); drawing the "
                                         "fallback colour."));
    }
}

TEST(ColorSchemes, ProviderPicksTheSkinOrARandomScheme) {
    ColorConfigContainer container;
    // "b" appears twice on purpose: a lookup by name must settle on the first one, index 1.
    for (const char* name : {"a", "b", "c", "b"}) {
        container.colorConfigs.emplace_back();
        container.colorConfigs.back().name = name;
    }
    EXPECT_EQ(ColorConfigProvider(container, "b").index, 1);
    // Comparing addresses shows that the provider hands out the container's own entry rather than
    // a copy, so the container must outlive that reference.
    EXPECT_EQ(&ColorConfigProvider(container, "c").Scheme(), &container.colorConfigs[2]);

    // The fixed seed makes the 200 draws repeatable. Indexes are collected rather than names, so
    // all four entries must turn up, including the second "b".
    Loom::Random::Seed(7);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 200; ++i) {
        const std::int32_t index = ColorConfigProvider(container, "unknown").index;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 4u);
    // An empty container has no valid index to pick, so construction itself must throw.
    EXPECT_THROW(ColorConfigProvider(ColorConfigContainer{}, "a"), std::invalid_argument);
}

} // namespace
