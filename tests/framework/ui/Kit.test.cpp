/*
 * Checks that the kit's builder functions place their objects correctly and style them from the
 * theme in force. A small theme is scoped to each test, so expected colours, sizes and gaps can be
 * read from its JSON. Most checks build objects under a 300 x 200 parent and compare their screen
 * rectangles, measured from the top left, or the properties of the components the kit returned.
 * Misspelt role names are expected to throw.
 */
#include "framework/ui/Kit.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaBleed.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Loom;
namespace Kit = Loomkit::UI::Kit;
using Loomkit::UI::Theme;

namespace {

// A small theme of its own, so the tests read what the kit does with each value.
Theme TestTheme() {
    // "muted" refers to another colour by name and adds its own alpha. "title" leaves out
    // alignment, wrapping and shrinking so that the defaults show, while "card" sets all three.
    return Theme::FromJson(Loom::JsonInput::Json::parse(R"({
        "colors": {"panel": "#222948", "text": "#F5F3EE", "muted": {"color": "text", "alpha": 0.7},
                   "confirm": "#4CD08A", "dark": "#141624"},
        "text": {"title": {"font": "DisplayBold", "size": 42},
                 "card": {"font": "Display", "size": 26, "align": "left", "wrap": false, "shrinkTo": 0.6},
                 "button": {"font": "DisplayBold", "size": 34}, "small": {"font": "Body", "size": 20}},
        "radii": {"window": 36},
        "spacing": {"buttonCaptionX": 16, "buttonCaptionY": 4, "tight": 0, "row": 12, "cellX": 10, "cellY": 14}})"));
}

class KitTest : public Testing::UiFixture {
protected:
    // As a member it keeps the test theme in force for the whole test, including the moment each
    // kit call looks up a role.
    Theme::Scope theme{TestTheme()};
    // A 300 x 200 panel whose lower-left corner is at (100, 500) from the canvas's lower left,
    // so its screen rectangle is (100, 260, 300, 200) from the top left.
    SceneObject& Parent() {
        // Box takes the centre and the size: 250 - 150 = 100 and 600 - 100 = 500 give the
        // lower-left corner. The top edge is at 700, which is 260 below the top of the 960-high
        // canvas.
        SceneObject& parent = Box("Parent", {250, 600, 300, 200});
        return parent;
    }
    static Rect ScreenRect(SceneObject& object) { return object.RequireComponent<RectTransform>().GetScreenRect(); }
};

// A child's own point at its anchor sits `position` from that point of the parent: a top-anchored
// child hangs from the parent's top edge, a left-anchored one starts at its left edge.
TEST_F(KitTest, ChildrenSitAtTheirAnchorPointOfTheParent) {
    // Positions have y pointing up while the expected rectangles have y pointing down. For "top
    // left", x is 100 + 50 = 150 and y is 260 + 20 = 280; for "above the top edge", +20 gives 260
    // - 20 = 240.
    const struct {
        const char* name;
        Vector2 anchor;
        Vector2 position;
        Rect expected;
    } cases[] = {
        {"centre", Kit::CENTER, {}, {200, 340, 100, 40}},
        {"top", Kit::TOP, {0, -30}, {200, 290, 100, 40}},
        {"bottom", Kit::BOTTOM, {0, 30}, {200, 390, 100, 40}},
        {"left", Kit::LEFT, {60, 0}, {160, 340, 100, 40}},
        {"right", Kit::RIGHT, {-60, 0}, {240, 340, 100, 40}},
        {"top left", Kit::TOP_LEFT, {50, -20}, {150, 280, 100, 40}},
        {"top right", Kit::TOP_RIGHT, {-50, -20}, {250, 280, 100, 40}},
        {"bottom left", Kit::BOTTOM_LEFT, {50, 20}, {150, 400, 100, 40}},
        {"above the top edge", Kit::TOP, {0, 20}, {200, 240, 100, 40}},
    };
    SceneObject& parent = Parent();
    for (const auto& c : cases) {
        SceneObject& child = Kit::Child(parent, c.name, c.anchor, {100, 40}, c.position);
        EXPECT_EQ(child.GetName(), c.name);
        EXPECT_EQ(child.GetParent(), &parent);
        EXPECT_EQ(ScreenRect(child), c.expected) << c.name;
    }
}

TEST_F(KitTest, StretchedAndInsetChildrenFollowTheParentsEdges) {
    SceneObject& parent = Parent();
    EXPECT_EQ(ScreenRect(Kit::Stretched(parent, "Whole")), (Rect{100, 260, 300, 200}));
    // Left, bottom, right, top.
    EXPECT_EQ(ScreenRect(Kit::Inset(parent, "Inset", 10, 20, 30, 40)), (Rect{110, 300, 260, 140}));
    // Negative insets push the edges outwards: 5 on the left and right make the width 310, 5 at
    // the bottom makes the height 205, and the top edge stays at 260.
    EXPECT_EQ(ScreenRect(Kit::Inset(parent, "Outset", -5, -5, -5, 0)), (Rect{95, 260, 310, 205}));
}

TEST_F(KitTest, SafeFramesAndBleedsCarryTheirComponents) {
    // The second argument becomes ignoreTop. Left out, it is false, and the name falls back to
    // "SafeArea".
    SceneObject& frame = Kit::SafeFrame(*root, true, "TabBarArea");
    ASSERT_NE(frame.GetComponent<Loomkit::Utils::UI::SafeArea>(), nullptr);
    EXPECT_TRUE(frame.GetComponent<Loomkit::Utils::UI::SafeArea>()->ignoreTop);
    EXPECT_FALSE(Kit::SafeFrame(*root).RequireComponent<Loomkit::Utils::UI::SafeArea>().ignoreTop);
    EXPECT_EQ(Kit::SafeFrame(*root).GetName(), "SafeArea");
    EXPECT_NE(Kit::Bleed(frame, "Fade").GetComponent<Loomkit::Utils::UI::SafeAreaBleed>(), nullptr);
}

// Panels take touches, decorations and labels do not; each takes its colour from the theme.
TEST_F(KitTest, SurfacesTakeTheThemesColoursAndOnlyPanelsTakeTouches) {
    SceneObject& parent = Parent();
    Image& panel = Kit::Panel(Kit::Stretched(parent, "Panel"), "panel", "window");
    Image& decoration = Kit::Decoration(Kit::Stretched(parent, "Shade"), "muted");
    Image& touch = Kit::TouchArea(Kit::Stretched(parent, "Touch"));
    EXPECT_EQ(panel.GetColor(), Color::FromRGBA8(0x22, 0x29, 0x48));
    EXPECT_TRUE(panel.raycastTarget);
    // The red, green and blue come from "text" (#F5F3EE is 245, 243, 238), and the alpha is the
    // 0.7 that "muted" sets.
    EXPECT_EQ(decoration.GetColor(), Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 0.7f));
    EXPECT_FALSE(decoration.raycastTarget);
    // Fully transparent but still a raycast target, so it catches touches without being seen.
    EXPECT_EQ(touch.GetColor(), Color::Clear());
    EXPECT_TRUE(touch.raycastTarget);
    // A misspelt colour or radius role is an error and does not fall back to a default look.
    EXPECT_THROW(Kit::Panel(Kit::Stretched(parent, "Bad"), "pannel"), std::logic_error);
    EXPECT_THROW(Kit::Panel(Kit::Stretched(parent, "Bad radius"), "panel", "windw"), std::logic_error);

    // Centred in the parent: 100 + (300 - 200) / 2 = 150 and 260 + (200 - 100) / 2 = 310.
    SceneObject& window = Kit::Window(Kit::Stretched(parent, "Window"), {200, 100});
    EXPECT_EQ(ScreenRect(window), (Rect{150, 310, 200, 100})) << "in the middle";
    EXPECT_NE(window.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_TRUE(window.RequireComponent<Image>().raycastTarget);
}

TEST_F(KitTest, LabelsAreSetInTheirRolesStyle) {
    SceneObject& parent = Parent();
    Text& title = Kit::Label(Kit::Stretched(parent, "Title"), "Leave?", "title", "text");
    EXPECT_EQ(title.GetText(), "Leave?");
    EXPECT_EQ(title.GetFont(), UiFont::DisplayBold);
    EXPECT_EQ(title.GetFontSize(), 42.0f);
    EXPECT_EQ(title.GetHAlign(), Text::HAlign::Center);
    EXPECT_EQ(title.GetVAlign(), Text::VAlign::Middle);
    EXPECT_TRUE(title.GetWrap());
    EXPECT_TRUE(title.GetBestFit());
    // With no shrinkTo in the role, text may shrink to half its size: 42 x 0.5 = 21.
    EXPECT_EQ(title.GetMinFontSize(), 21.0f);
    EXPECT_EQ(title.GetColor(), Color::FromRGBA8(0xF5, 0xF3, 0xEE));
    EXPECT_FALSE(title.raycastTarget);

    // A label also accepts a colour value in place of a role name. The role still supplies the
    // font, the left alignment and the lower size limit.
    Text& card = Kit::Label(Kit::Stretched(parent, "Card"), "7/80", "card", Color::White());
    EXPECT_EQ(card.GetFont(), UiFont::Display);
    EXPECT_EQ(card.GetHAlign(), Text::HAlign::Left);
    EXPECT_FALSE(card.GetWrap());
    EXPECT_EQ(card.GetMinFontSize(), 26.0f * 0.6f);
    EXPECT_EQ(card.GetColor(), Color::White());
    EXPECT_THROW(Kit::Label(Kit::Stretched(parent, "Bad"), "x", "headline", "text"), std::logic_error);

    SvgImage& icon = Kit::Icon(Kit::Stretched(parent, "Icon"), "star", "confirm");
    EXPECT_EQ(icon.GetColor(), Color::FromRGBA8(0x4C, 0xD0, 0x8A));
    EXPECT_FALSE(icon.raycastTarget);
}

TEST_F(KitTest, ButtonsHaveAPanelAndAnInsetCaption) {
    SceneObject& parent = Parent();
    // The bottom anchor lies at y 460, so rising by 50 puts the button's lower edge at 410 and its
    // top at 350. Horizontally it is centred: 250 - 100 = 150.
    SceneObject& button =
        Kit::Button(parent, "StayButton", "Keep playing", {"confirm", "dark"}, Kit::BOTTOM, {200, 60}, {0, 50});
    EXPECT_EQ(button.GetName(), "StayButton");
    EXPECT_EQ(ScreenRect(button), (Rect{150, 350, 200, 60}));
    EXPECT_TRUE(button.RequireComponent<Image>().raycastTarget) << "the button's graphic takes its press";
    EXPECT_EQ(button.RequireComponent<Image>().GetColor(), Color::FromRGBA8(0x4C, 0xD0, 0x8A));
    SceneObject* caption = button.FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    // Unless told otherwise, the caption is inset by buttonCaptionX and buttonCaptionY on both
    // sides: 150 + 16 = 166, 350 + 4 = 354, 200 - 32 = 168 and 60 - 8 = 52.
    EXPECT_EQ(ScreenRect(*caption), (Rect{166, 354, 168, 52}));
    Text& text = caption->RequireComponent<Text>();
    EXPECT_EQ(text.GetText(), "Keep playing");
    EXPECT_EQ(text.GetFontSize(), 34.0f);
    EXPECT_EQ(text.GetColor(), Color::FromRGBA8(0x14, 0x16, 0x24));

    // Replaces the default text style, radius and insets by role name. "tight" is 0 in the test
    // theme, so the caption covers the whole button.
    SceneObject& flat = Kit::Button(parent, "Ok", "OK",
                                    {.fill = "panel",
                                     .caption = "text",
                                     .style = "small",
                                     .radius = "window",
                                     .captionInsetX = "tight",
                                     .captionInsetY = "tight"},
                                    Kit::CENTER, {100, 40});
    EXPECT_EQ(ScreenRect(*flat.FindChild("Caption")), ScreenRect(flat)) << "no inset";
    EXPECT_EQ(flat.FindChild("Caption")->RequireComponent<Text>().GetFontSize(), 20.0f);
}

TEST_F(KitTest, RowsColumnsAndGridsTakeTheThemesSpacing) {
    SceneObject& parent = Parent();
    auto& row = Kit::Row(Kit::Stretched(parent, "Row"), "row", ChildAlignment::MiddleCenter);
    EXPECT_EQ(row.spacing, 12.0f);
    EXPECT_EQ(row.childAlignment, ChildAlignment::MiddleCenter);
    auto& column = Kit::Column(Kit::Stretched(parent, "Column"), "tight", ChildAlignment::UpperCenter);
    EXPECT_EQ(column.spacing, 0.0f);
    EXPECT_EQ(column.childAlignment, ChildAlignment::UpperCenter);
    SceneObject& gridObject = Kit::Stretched(parent, "Grid");
    // The horizontal gap role comes before the vertical one. The test theme gives them different
    // values, 10 and 14, so swapping them would fail. The count of 5 fixes the number of columns.
    auto& grid = Kit::Grid(gridObject, {88, 88}, 5, "cellX", "cellY", ChildAlignment::UpperCenter);
    EXPECT_EQ(grid.cellSize, (Vector2{88, 88}));
    EXPECT_EQ(grid.spacing, (Vector2{10, 14}));
    EXPECT_EQ(grid.constraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 5);

    // Three 20-wide children in the 300-wide row: 84 units of children and gaps, centred.
    for (int i = 0; i < 3; ++i)
        Kit::Child(*parent.FindChild("Row"), "Cell" + std::to_string(i), Kit::CENTER, {20, 20});
    // The children take 3 x 20 + 2 x 12 = 84, so the first starts at 100 + 108 = 208. The third
    // starts two cells and two gaps further on, 2 x (20 + 12) = 64. The row decides these places,
    // not the centre anchor the children were created with.
    EXPECT_EQ(ScreenRect(*parent.FindChild("Row")->FindChild("Cell0")).x, 100 + (300 - 84) / 2.0f);
    EXPECT_EQ(ScreenRect(*parent.FindChild("Row")->FindChild("Cell2")).x, 100 + (300 - 84) / 2.0f + 64);
}

} // namespace
