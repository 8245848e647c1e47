#include "UiFixture.h"

#include "engine/base/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

using namespace Loom;
using Loom::Testing::FixedFontEngine;
using Loom::Testing::UiFixture;

namespace {

// The words of a text, split at spaces and line breaks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ")
        if (c == ' ' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    return words;
}

std::vector<std::string> Texts(const std::vector<TextLayout::Line>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines)
        texts.push_back(line.text);
    return texts;
}

TEST(TextLayoutTest, BreaksAtSpacesCjkAndInsideWordsOnlyWhenNeeded) {
    FixedFontEngine fonts; // 10 pixels per character at size 20
    struct Case {
        const char* text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 130, {"one two three"}},  // exactly fits: 13 characters
        {"one two three", 129, {"one two", "three"}}, // one pixel short
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"abcdefgh", 50, {"abcde", "fgh"}}, // a word alone too wide is cut
        {"first\n\nthird", 500, {"first", "", "third"}},
        {"   ", -1, {""}}, // only spaces, in a box narrower than nothing: nothing left to cut
        {"\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 20, {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xB8\x96\xE7\x95\x8C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Texts(TextLayout::Break(fonts, UiFont::Body, 20, c.text, c.maxWidth, true, TextDirection::Auto)),
                  c.lines)
            << c.text << " in " << c.maxWidth;
    EXPECT_EQ(Texts(TextLayout::Break(fonts, UiFont::Body, 20, "one two three", 10, false, TextDirection::Auto)),
              std::vector<std::string>{"one two three"})
        << "without wrapping only newlines break";
}

TEST(TextLayoutTest, FitsByShrinkingAndCutsWithAnEllipsisWhenNothingFits) {
    FixedFontEngine fonts;
    // "Hello world" at size 40: 11 × 20 = 220 wide. A 120 x 100 box with wrapping: two lines of 5
    // characters need 6 × 20 = 120... "Hello" + "world" each 5 × 20 = 100 wide, 2 × 50 = 100 high.
    auto r = TextLayout::Fit(fonts, UiFont::Body, 40, 10, "Hello world", 120, 100, true, TextDirection::Auto);
    EXPECT_EQ(r.pixelSize, 40);
    EXPECT_EQ(Texts(r.lines), (std::vector<std::string>{"Hello", "world"}));
    // One pixel less height: the largest size whose two lines fit 99 pixels is 39 (2 × 48 = 96).
    r = TextLayout::Fit(fonts, UiFont::Body, 40, 10, "Hello world", 120, 99, true, TextDirection::Auto);
    EXPECT_EQ(r.pixelSize, 39);
    EXPECT_TRUE(r.fits);
    // Without wrapping it shrinks until one line fits: 11 × (size / 2) <= 120 → size 21 (11 × 10 = 110).
    r = TextLayout::Fit(fonts, UiFont::Body, 40, 10, "Hello world", 120, 100, false, TextDirection::Auto);
    EXPECT_EQ(r.pixelSize, 21);
    EXPECT_EQ(r.lines.size(), 1u);
    // Nothing fits at the smallest size: one line, cut, ending with an ellipsis, within the box.
    r = TextLayout::Fit(fonts, UiFont::Body, 40, 20, "Hello world", 60, 30, false, TextDirection::Auto);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(Texts(r.lines), std::vector<std::string>{"Hello\xE2\x80\xA6"});
    EXPECT_LE(r.width, 60);
}

// Fit stops breaking a size once its lines are more than the box holds; the size and lines it picks
// must still be those of the largest size whose complete lines fit.
TEST(TextLayoutTest, FitPicksTheLargestSizeWhoseCompleteLinesFit) {
    FixedFontEngine fonts; // size s: characters s/2 wide, lines s + s/4 apart
    struct Case {
        const char* text;
        int boxWidth, boxHeight;
    };
    const Case cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", 300, 50},  // room for one line: only sizes where the word fits whole
        {"abcdefghijklmnopqrstuvwxyz", 300, 100}, // two lines: still a smaller size with the word whole
        {"abcdefghijklmnopqrstuvwxyz", 100, 100}, // whole only below the smallest size: cut inside
        {"one two three four five six", 200, 50},
        {"one two three four five six", 200, 74}, // exactly two lines at size 30 (2 x 37)
        {"one two three four five six", 200, 73}, // one pixel less
        {"W", 15, 20},                            // one character, too wide at the larger sizes
        {"one\ntwo three", 120, 90},
        {"one two\n\nthree", 100, 110},
        {"ab", 14, 11}, // nothing fits: cut at the smallest size
    };
    for (const Case& c : cases) {
        const TextLayout::Result r =
            TextLayout::Fit(fonts, UiFont::Body, 40, 10, c.text, c.boxWidth, c.boxHeight, true, TextDirection::Auto);
        // The largest size that fits with every word whole, else the largest that fits at all.
        int expected = 0;
        std::vector<TextLayout::Line> lines;
        for (const bool wholeWords : {true, false})
            for (int size = 40; size >= 10 && expected == 0; --size) {
                lines = TextLayout::Break(fonts, UiFont::Body, size, c.text, c.boxWidth, true, TextDirection::Auto);
                int width = 0;
                std::string joined;
                for (const auto& line : lines) {
                    width = std::max(width, line.width);
                    joined += line.text + " ";
                }
                if (width <= c.boxWidth && static_cast<int>(lines.size()) * (size + size / 4) <= c.boxHeight &&
                    (!wholeWords || Words(joined) == Words(c.text)))
                    expected = size;
            }
        if (expected == 0) {
            EXPECT_TRUE(r.truncated) << c.text;
            EXPECT_EQ(r.pixelSize, 10) << c.text;
            continue;
        }
        EXPECT_EQ(r.pixelSize, expected) << c.text << " in " << c.boxWidth << "x" << c.boxHeight;
        EXPECT_EQ(Texts(r.lines), Texts(lines)) << c.text << " in " << c.boxWidth << "x" << c.boxHeight;
        EXPECT_TRUE(r.fits);
        EXPECT_FALSE(r.truncated);
    }
    // A size whose lines cannot fit the box's height costs one measurement, not one per character.
    fonts.measured = 0;
    TextLayout::Fit(fonts, UiFont::Body, 40, 10, "abcdefghijklmnopqrstuvwxyz", 300, 50, true, TextDirection::Auto);
    EXPECT_LE(fonts.measured, 6) << "six sizes tried, each measured once";
}

TEST_F(UiFixture, TextRasterisesOnceWhileUnchangedAndNeverOverflowsSilently) {
    SceneObject& label = SceneObject::Create("Label", root);
    label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {200, 60});
    auto& text = label.AddComponent<Text>("Settings", UiFont::Display, 40.0f);
    canvas->BuildMesh(device);
    const auto rasterised = Text::RasterisationCount();
    for (int frame = 0; frame < 10; ++frame)
        canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), rasterised) << "an unchanged text is drawn from its texture";
    EXPECT_FLOAT_EQ(text.GetShownFontSize(), 40.0f);
    // Centred in its rectangle: 8 × 20 = 160 wide, 50 high, inside screen 170..370 × 450..510.
    const auto& v = canvas->Mesh().Vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, (Vector2{190, 455}));
    EXPECT_EQ(v[2].position, (Vector2{350, 505}));

    label.GetTransform().SetLocalScale(1.2f); // a press animation stretches the texture
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), rasterised);

    Log::Capture log;
    text.SetText("Settings and more settings"); // 26 characters cannot fit 200 at 40 on one line
    text.SetWrap(false);
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), rasterised + 1);
    EXPECT_LT(text.GetShownFontSize(), 40.0f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "[UI] Text 'UI/Label' was shrunk to fit its rectangle (turn on best fit if that is meant)");
    text.SetBestFit(true, 30.0f); // not allowed below 30: cut
    canvas->BuildMesh(device);
    EXPECT_TRUE(text.IsTruncated());
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text, "[UI] Text 'UI/Label' does not fit its rectangle even at its smallest size; it is cut");
}

// A text wholly out of sight (past the screen's edge by more than the pixel a quad may be rounded
// by, or outside its mask) is neither rasterised nor drawn until it comes into view; under a turned
// element, whose turn moves it after, it always is.
TEST_F(UiFixture, TextsOutOfSightAreRasterisedOnceTheyComeIntoView) {
    SceneObject& label = SceneObject::Create("Label", root);
    auto& rect = label.AddComponent<RectTransform>();
    label.AddComponent<Text>("Far", UiFont::Body, 20.0f);
    const struct {
        float left;
        bool drawn;
    } edges[] = {{541.0f, false}, {540.75f, true}, {-101.0f, false}, {-100.75f, true}};
    for (const auto& edge : edges) {
        rect.Place({0.0f, 0.0f}, {100, 40}, {edge.left, 100});
        label.GetComponent<Text>()->SetText("Far " + std::to_string(edge.left)); // new, so not yet drawn
        const auto before = Text::RasterisationCount();
        canvas->BuildMesh(device);
        EXPECT_EQ(Text::RasterisationCount(), before + (edge.drawn ? 1 : 0)) << edge.left;
        EXPECT_EQ(canvas->Mesh().QuadCount(), edge.drawn ? 1u : 0u) << edge.left;
    }

    // In a masked viewport: below it nothing; scrolled into it, drawn.
    SceneObject& viewport = SceneObject::Create("Viewport", root);
    viewport.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {200, 200}, {100, 500});
    viewport.AddComponent<RectMask>();
    SceneObject& row = SceneObject::Create("Row", &viewport);
    auto& rowRect = row.AddComponent<RectTransform>();
    rowRect.Place({0.0f, 0.0f}, {200, 40}, {0, -50});
    row.AddComponent<Text>("Row", UiFont::Body, 20.0f);
    label.SetActive(false);
    auto before = Text::RasterisationCount();
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before);
    EXPECT_EQ(canvas->Mesh().QuadCount(), 0u);
    rowRect.Place({0.0f, 0.0f}, {200, 40}, {0, 10});
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before + 1);
    EXPECT_EQ(canvas->Mesh().QuadCount(), 1u);

    // Off the screen's right edge until its parent turns a quarter about the screen's centre.
    viewport.SetActive(false);
    SceneObject& dial = SceneObject::Create("Dial", root);
    dial.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {10, 10});
    dial.GetTransform().SetLocalRotation(90.0f);
    SceneObject& mark = SceneObject::Create("Mark", &dial);
    mark.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {100, 40}, {330, 0}); // x 550..650 unturned
    mark.AddComponent<Text>("Mark", UiFont::Body, 20.0f);
    before = Text::RasterisationCount();
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before + 1);
    ASSERT_EQ(canvas->Mesh().QuadCount(), 1u);
    for (const RenderVertex& v : canvas->Mesh().Vertices())
        EXPECT_TRUE((Rect{0, 0, 540, 960}.Contains(v.position))) << v.position.x << "," << v.position.y;
}

} // namespace
