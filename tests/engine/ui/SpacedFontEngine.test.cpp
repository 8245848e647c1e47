/*
 * Checks letter spacing from the bottom up: splitting text into characters, widening measured and
 * rendered lines, and a Text component on a canvas using it. The splitter decides what counts as
 * one character, which fixes where gaps may fall. The spacing engine wraps another font engine,
 * here one with a fixed width per character, so widths can be worked out by hand.
 */
#include "engine/ui/SpacedFontEngine.h"

#include "UiFixture.h"
#include "engine/ui/Text.h"

#include <regex>

using namespace Loom;
using Loom::Testing::FixedFontEngine;

namespace {

// Copies each piece into a string of its own so that the result compares with plain string lists.
// A null pattern means no tags are recognised.
std::vector<std::string> Pieces(std::string_view text, const std::regex* tags = nullptr) {
    std::vector<std::string> pieces;
    for (std::string_view piece : SpacedFontEngine::Characters(text, tags))
        pieces.emplace_back(piece);
    return pieces;
}

TEST(SpacedFontEngineTest, CharactersKeepTheirMarksAndTagsStickToTheNextCharacter) {
    const std::regex tags("<b>|</b>");
    EXPECT_EQ(Pieces("abc"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Pieces("e\xCC\x81t"), (std::vector<std::string>{"e\xCC\x81", "t"})) << "e + combining acute";
    EXPECT_EQ(Pieces("\xE4\xBD\xA0\xE5\xA5\xBD"), (std::vector<std::string>{"\xE4\xBD\xA0", "\xE5\xA5\xBD"}));
    // A tag takes no gap of its own: it joins the character after it, and only a tag at the very
    // end, with none after it, joins the one before.
    EXPECT_EQ(Pieces("<b>Hi</b>!", &tags), (std::vector<std::string>{"<b>H", "i", "</b>!"}));
    EXPECT_EQ(Pieces("Hi</b>", &tags), (std::vector<std::string>{"H", "i</b>"}));
    EXPECT_EQ(Pieces("<b>Hi", nullptr).size(), 5u) << "without a pattern tags are plain characters";
    // With no character to join, the tag is kept as a piece, so no text is lost.
    EXPECT_EQ(Pieces("<b>", &tags), (std::vector<std::string>{"<b>"}));
    EXPECT_TRUE(Pieces("").empty());
}

TEST(SpacedFontEngineTest, SpacingWidensLatinLinesAndLeavesRightToLeftOnesAlone) {
    FixedFontEngine fonts; // 10 pixels per character at size 20
    SpacedFontEngine spaced(fonts, 3);
    // Gaps go between characters only: 3 × 10 + 2 × 3 = 36, and a single character stays at 10.
    EXPECT_EQ(spaced.MeasureWidth(UiFont::Body, 20, "abc", TextDirection::Auto), 36);
    EXPECT_EQ(spaced.MeasureWidth(UiFont::Body, 20, "a", TextDirection::Auto), 10);
    EXPECT_EQ(spaced.MeasureWidth(UiFont::Body, 20, "abc", TextDirection::RightToLeft), 30);
    // Four Arabic letters in eight bytes. They join up in writing and gaps would tear them apart,
    // so the width stays at 4 × 10 with the direction found from the text.
    const char* arabic = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    EXPECT_EQ(spaced.MeasureWidth(UiFont::Body, 20, arabic, TextDirection::Auto), 40);
    SpacedFontEngine tight(fonts, -20);
    // The sum would be 30 - 2 × 20 = -10.
    EXPECT_EQ(tight.MeasureWidth(UiFont::Body, 20, "abc", TextDirection::Auto), 0) << "never below zero";

    const PixelImage line = spaced.RenderLine(UiFont::Body, 20, "abc", TextDirection::Auto);
    ASSERT_EQ(line.width, 36);
    // The characters cover x 0..9, 13..22 and 26..35; the first and last pixel of each is tested,
    // then the edges of both gaps.
    for (int x : {0, 9, 13, 22, 26, 35})
        EXPECT_EQ(line.Alpha(x, 5), 255) << x;
    for (int x : {10, 12, 23, 25})
        EXPECT_EQ(line.Alpha(x, 5), 0) << "the gap at " << x;
}

class LetterSpacedTextTest : public Testing::UiFixture {};

TEST_F(LetterSpacedTextTest, ATextsPreferredWidthAndDrawingFollowItsSpacing) {
    SceneObject& label = Box("Label", {270, 480, 400, 60});
    auto& text = label.AddComponent<Text>("abc", UiFont::Body, 20.0f);
    text.SetWrap(false);
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, 30.0f);
    text.SetLetterSpacing(5.0f);
    // Two gaps of 5 on top of 30, as the canvas scale is 1.
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, 40.0f);
    const std::uint64_t before = Text::RasterisationCount();
    canvas->BuildMesh(device);
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before + 1) << "spacing is part of what is cached";
    // Setting the same value again must not throw the cached texture away.
    text.SetLetterSpacing(5.0f);
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before + 1);
    // The text has not been drawn at this spacing before, so one new rasterisation is due.
    text.SetLetterSpacing(0.0f);
    canvas->BuildMesh(device);
    EXPECT_EQ(Text::RasterisationCount(), before + 2);
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, 30.0f);
}

} // namespace
