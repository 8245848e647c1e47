/*
 * Tests the reading of a theme, that is named colours, text styles, radii and spacings, from JSON
 * text or a file. Parse gives a theme to look things up in, while ErrorOf gives the message of a
 * refused text, so whole messages with their JSON paths can be compared. The ThemeFile tests write
 * a real file into a temporary content folder to cover the current theme, its scoped replacement
 * and the file name in errors. The last test reads the shipped file both as a theme and as a
 * colour config and expects the same colours from each.
 */
#include "framework/ui/Theme.h"

#include "engine/store/DataFolder.h"
#include "framework/config/ConfigModel.h"
#include "framework/ui/UIColorConfig.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using Loom::Color;
using Loomkit::UI::TextStyle;
using Loomkit::UI::Theme;
using Json = Loom::JsonInput::Json;

namespace {

Theme Parse(const std::string& text) {
    return Theme::FromJson(Json::parse(text));
}

// Only invalid_argument becomes text. An exception of another type leaves this function and fails
// the test, so the tables below also fix the type of the error.
std::string ErrorOf(const std::string& text) {
    try {
        Parse(text);
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "<no error>";
}

// Every way of writing a colour, each giving exactly the colour the code would have written.
TEST(Theme, ColoursAreHexChannelsOrOtherColoursWithTheirOwnAlpha) {
    // A reference takes the red, green and blue of the colour it names, and an alpha written
    // beside it replaces the other's instead of multiplying it: "faint" gets 0.2, not 0.7 * 0.2 =
    // 0.14. "mutedFirst" names a colour that comes after it, so the order in the file must not
    // matter.
    const Theme theme = Parse(R"({"colors": {
        "text": "#F5F3EE", "glass": "#FFFFFF80", "sparkle": [1.0, 0.92, 0.62], "veil": [0, 0, 0, 0.35],
        "muted": {"color": "text", "alpha": 0.7}, "faint": {"color": "muted", "alpha": 0.2},
        "mutedFirst": {"color": "later"}, "later": "#102030",
        "clear": {"color": "#000000", "alpha": 0}, "opaque": {"color": "glass", "alpha": 1}}})");
    // Each hex pair is divided by 255, so the 80 that ends "glass" is 128 / 255, slightly more
    // than a half.
    const struct {
        const char* name;
        Color expected;
    } cases[] = {
        {"text", Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 1.0f)},
        {"glass", Color(1.0f, 1.0f, 1.0f, 128 / 255.0f)},
        {"sparkle", Color(1.0f, 0.92f, 0.62f, 1.0f)},
        {"veil", Color(0.0f, 0.0f, 0.0f, 0.35f)},
        {"muted", Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 0.7f)},
        {"faint", Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 0.2f)},
        {"mutedFirst", Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f)},
        {"clear", Color(0.0f, 0.0f, 0.0f, 0.0f)},
        {"opaque", Color(1.0f, 1.0f, 1.0f, 1.0f)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(theme.Color(c.name), c.expected) << c.name;
    // The nine cases and "later", which is only checked through "mutedFirst", make ten.
    EXPECT_EQ(theme.Colors().size(), std::size(cases) + 1) << "and \"later\"";
}

TEST(Theme, AColourItCannotUseIsRefusedWithItsPath) {
    // A hex colour without its # is taken for a name, so it gets the same message as an unknown
    // name. In the loop, a leads to b and b back to a, so the path is that of b, where the loop
    // closes. The values 1.0001 and -0.0001 lie just past the limits, while 0 and 1 themselves are
    // accepted.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"colors": {"a": "#12345"}})",
         "$.colors.a: expected \"#RRGGBB\", \"#RRGGBBAA\" or the name of a colour, found string \"#12345\""},
        {R"({"colors": {"a": "F5F3EE"}})",
         "$.colors.a: expected \"#RRGGBB\", \"#RRGGBBAA\" or the name of a colour, found string \"F5F3EE\""},
        {R"({"colors": {"a": "b"}})",
         "$.colors.a: expected \"#RRGGBB\", \"#RRGGBBAA\" or the name of a colour, found string \"b\""},
        {R"({"colors": {"a": {"color": "b"}, "b": {"color": "a"}}})", "$.colors.b: colours name each other in a loop"},
        {R"({"colors": {"a": [1, 1]}})", "$.colors.a: expected [r, g, b] or [r, g, b, a], found array [1,1]"},
        {R"({"colors": {"a": [1, 1, 1.0001]}})", "$.colors.a[2]: expected a number from 0.0 to 1.0, found 1.0001"},
        {R"({"colors": {"a": [-0.0001, 1, 1]}})", "$.colors.a[0]: expected a number from 0.0 to 1.0, found -0.0001"},
        {R"({"colors": {"a": {"color": "#FFFFFF", "alpha": 1.0001}}})",
         "$.colors.a.alpha: expected a number from 0.0 to 1.0, found 1.0001"},
        {R"({"colors": {"a": {"color": "#FFFFFF", "alpha": -0.0001}}})",
         "$.colors.a.alpha: expected a number from 0.0 to 1.0, found -0.0001"},
        {R"({"colors": {"a": {"alpha": 0.5}}})", "$.colors.a: expected a member \"color\""},
        {R"({"colors": {"a": {"color": "#FFFFFF", "tint": 1}}})",
         "$.colors.a.tint: unknown member (expected \"color\" or \"alpha\")"},
        {R"({"colors": {"a": true}})", "$.colors.a: expected a colour, found boolean true"},
        {R"({"colors": []})", "$.colors: expected an object, found array []"},
        {R"([])", "$: expected an object, found array []"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.json), c.message) << c.json;
}

TEST(Theme, TextStylesTakeTheLabelsDefaultsAndTheirOwnValues) {
    // Between them the styles cover the three ways to a smallest size: neither member given, a
    // share of the size with "shrinkTo", and a fixed "minSize".
    const Theme theme = Parse(R"({"text": {
        "plain": {"size": 30},
        "card": {"font": "DisplayBold", "size": 34, "align": "left", "wrap": false, "shrinkTo": 0.6},
        "notice": {"font": "Body", "size": 28, "minSize": 18}, "fixed": {"size": 20, "fit": false}}})");
    EXPECT_TRUE(theme.Style("plain").fit);
    EXPECT_FALSE(theme.Style("fixed").fit);
    // A reference into the theme, so the theme has to outlive it.
    const TextStyle& plain = theme.Style("plain");
    EXPECT_EQ(plain.font, Loom::UiFont::Body);
    EXPECT_EQ(plain.align, Loom::Text::HAlign::Center);
    EXPECT_TRUE(plain.wrap);
    // Without "shrinkTo" or "minSize" the share is a half: 30 * 0.5 = 15.
    EXPECT_EQ(plain.MinSize(), 15.0f) << "half its size";
    const TextStyle& card = theme.Style("card");
    EXPECT_EQ(card.font, Loom::UiFont::DisplayBold);
    EXPECT_EQ(card.align, Loom::Text::HAlign::Left);
    EXPECT_FALSE(card.wrap);
    // About 20.4, written as the same float product so that an exact comparison holds.
    EXPECT_EQ(card.MinSize(), 34.0f * 0.6f);
    // The given 18 is used as it stands; half of 28 would have been 14.
    EXPECT_EQ(theme.Style("notice").MinSize(), 18.0f);

    // The size has no default, unlike the font, the alignment and the wrapping of "plain".
    EXPECT_EQ(ErrorOf(R"({"text": {"a": {"font": "Body"}}})"), "$.text.a.size: missing required member");
    EXPECT_EQ(ErrorOf(R"({"text": {"a": {"size": 0.5}}})"),
              "$.text.a.size: expected a number from 1.0 to 1000.0, found 0.5");
    EXPECT_EQ(ErrorOf(R"({"text": {"a": {"size": 20, "font": "Serif"}}})"),
              "$.text.a.font: expected \"Body\", \"BodyBold\", \"Display\" or \"DisplayBold\", found string \"Serif\"");
    EXPECT_EQ(ErrorOf(R"({"text": {"a": {"size": 20, "align": "middle"}}})"),
              "$.text.a.align: expected \"left\", \"center\", \"right\" or \"start\", found string \"middle\"");
    EXPECT_EQ(ErrorOf(R"({"text": {"a": {"size": 20, "colour": "#FFFFFF"}}})"),
              "$.text.a.colour: unknown member (expected font, size, align, wrap, fit, shrinkTo or minSize)");
}

// A screen asking for a name the theme lacks is the screen's fault: it fails at once, named.
TEST(Theme, ANameTheThemeLacksThrowsNamingIt) {
    const Theme theme = Parse(R"({"colors": {"panel": "#222948"}, "radii": {"window": 36}, "spacing": {"row": 12}})");
    EXPECT_EQ(theme.Radius("window"), 36.0f);
    EXPECT_EQ(theme.Spacing("row"), 12.0f);
    // Runs one lookup and returns its error text. It catches logic_error, a different kind from
    // the invalid_argument expected of bad content, though its base class.
    const auto message = [](auto&& ask) {
        try {
            ask();
        } catch (const std::logic_error& error) {
            return std::string(error.what());
        }
        return std::string("<no error>");
    };
    // A near miss such as this gets no default and no closest match.
    EXPECT_EQ(message([&] { theme.Color("panl"); }), "the theme has no colour 'panl'");
    EXPECT_EQ(message([&] { theme.Style("title"); }), "the theme has no text style 'title'");
    EXPECT_EQ(message([&] { theme.Radius("card"); }), "the theme has no radius 'card'");
    EXPECT_EQ(message([&] { theme.Spacing("column"); }), "the theme has no spacing 'column'");
}

// Gives each test a content folder of its own on disk, and removes it afterwards.
class ThemeFile : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("loom-theme-" + std::to_string(::getpid()));
    // The config folder has to exist first, since opening a file for writing does not create
    // folders.
    void SetUp() override { std::filesystem::create_directories(dir / "config"); }
    void TearDown() override {
        // The run folders are reset before the directory goes, so that no later test is left
        // pointing at a deleted one.
        Loom::RunFolders::Set({}, {});
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, closed and flushed at the end of the statement, so the text is on
    // disk when the theme is read.
    void Write(const std::string& text) { std::ofstream(Theme::FileIn(dir)) << text; }
};

TEST_F(ThemeFile, TheCurrentThemeIsTheContentFoldersAndAScopeReplacesIt) {
    Write(R"({"colors": {"panel": "#010203"}})");
    // The second folder is the content folder, from which the current theme is read.
    Loom::RunFolders::Set({}, dir);
    EXPECT_EQ(Theme::Current().Color("panel"), Color::FromRGBA8(1, 2, 3));
    {
        // Replaces the current theme until the block ends; after that the file's theme must be
        // back.
        Theme::Scope scope(Parse(R"({"colors": {"panel": "#040506"}})"));
        EXPECT_EQ(Theme::Current().Color("panel"), Color::FromRGBA8(4, 5, 6));
    }
    EXPECT_EQ(Theme::Current().Color("panel"), Color::FromRGBA8(1, 2, 3));
}

TEST_F(ThemeFile, ABadFileIsContentErrorNamingTheFileAndThePath) {
    // Five hex digits, one short of the shorter form.
    Write(R"({"colors": {"panel": "#01020"}})");
    try {
        Theme::FromFile(Theme::FileIn(dir));
        // Reached only when nothing was thrown.
        FAIL() << "no error";
    } catch (const Loomkit::Config::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), Theme::FileIn(dir).string() +
                                                 ": $.colors.panel: expected \"#RRGGBB\", \"#RRGGBBAA\" or the name "
                                                 "of a colour, found string \"#01020\"");
    }
    // Both values are the same, so the repetition alone has to be the error.
    Write(R"({"colors": {"panel": "#010203", "panel": "#010203"}})");
    EXPECT_THROW(Theme::FromFile(Theme::FileIn(dir)), Loomkit::Config::ContentError) << "a repeated key";
}

// The views themed once the context runs take the theme's own colours from the same file.
TEST(Theme, TheConfigColoursAreTheThemesTextAndAccents) {
    // Theme and config read the same shipped file, so the comparisons hold whatever colours it
    // contains.
    const std::filesystem::path shipped = Theme::FileIn(std::filesystem::path(LOOM_SOURCE_DIR) / "content");
    const Theme theme = Theme::FromFile(shipped);
    Loomkit::UI::UIColorConfig config;
    config.ReadJson(Loom::JsonInput::ReadFile(shipped, 1u << 20), "$");
    EXPECT_EQ(config.normalColor, theme.Color("text"));
    EXPECT_EQ(config.accentColor1, theme.Color("accent"));
    EXPECT_EQ(config.accentColor2, theme.Color("confirm"));
    EXPECT_EQ(config.accentColor3, theme.Color("info"));
    // A remote value of a member wins over the theme.
    config.ReadJson(Json::parse(R"({"colors": {"text": "#000000", "accent": "#000000", "confirm": "#000000",
                                    "info": "#000000"}, "accentColor1": "#FF0000"})"),
                    "$");
    // The text gives this accent twice, and the member of its own beats the entry in "colors".
    // normalColor has no such member, so it follows "text".
    EXPECT_EQ(config.accentColor1, Color::FromRGBA8(255, 0, 0));
    EXPECT_EQ(config.normalColor, Color::FromRGBA8(0, 0, 0));
    try {
        // Once "colors" is there, each colour the config needs must be in it. The values left from
        // the reads above do not fill the gap, and "accent" is the first one found lacking.
        config.ReadJson(Json::parse(R"({"colors": {"text": "#000000"}})"), "$");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()), "$.colors: missing the colour \"accent\"");
    }
}

} // namespace
