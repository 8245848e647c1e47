/*
 * Checks how layout groups place their children, by building a 300 x 200 group on the fixture's
 * canvas and comparing screen rectangles. Nothing here draws or steps a frame: reading a rectangle
 * or size is enough to bring a pending layout up to date. A new or deactivated child is picked up
 * unaided, while a group setting changed after the first read is followed by MarkLayoutDirty.
 */
#include "UiFixture.h"

#include "engine/ui/LayoutGroup.h"

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

class LayoutTest : public UiFixture {
protected:
    // A 300 x 200 group element centred on the screen: screen x 120..420, y 380..580.
    SceneObject& Group() { return Box("Group", {270, 480, 300, 200}); }
    // The zero position does not matter because the group moves the child. Only the size counts,
    // and the order of calls sets the order in the group.
    RectTransform& Child(SceneObject& parent, const std::string& name, Vector2 size) {
        return *Box(name, {0, 0, size.x, size.y}, &parent).GetComponent<RectTransform>();
    }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    SceneObject& group = Group();
    auto& layout = group.AddComponent<VerticalLayoutGroup>();
    // Left, right, top, bottom: the expected rectangles keep 10 free on the left, 20 on the right
    // and 5 at the top.
    layout.padding = {10, 20, 5, 0};
    layout.spacing = 4;
    layout.childAlignment = ChildAlignment::UpperCenter;
    RectTransform& a = Child(group, "A", {100, 30});
    RectTransform& b = Child(group, "B", {50, 40});
    // Inner width 300 - 10 - 20 = 270: A centred at 10 + 85, B at 10 + 110.
    EXPECT_EQ(a.GetScreenRect(), (Rect{120 + 95, 385, 100, 30}));
    EXPECT_EQ(b.GetScreenRect(), (Rect{120 + 120, 385 + 34, 50, 40}));
    EXPECT_EQ(layout.GetPreferredSize(), (Vector2{130, 79})) << "widest child plus padding; heights plus spacing";

    // The reads above have settled the layout and this is a plain field, so the dirty mark has to
    // follow before the next read.
    layout.childAlignment = ChildAlignment::LowerRight;
    layout.MarkLayoutDirty();
    EXPECT_EQ(b.GetScreenRect(), (Rect{420 - 20 - 50, 580 - 40, 50, 40}));
    EXPECT_EQ(a.GetScreenRect(), (Rect{420 - 20 - 100, 580 - 40 - 4 - 30, 100, 30}));

    b.GameObject().SetActive(false);
    EXPECT_EQ(a.GetScreenRect(), (Rect{420 - 20 - 100, 580 - 30, 100, 30})) << "inactive children take no room";
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    SceneObject& group = Group();
    auto& layout = group.AddComponent<HorizontalLayoutGroup>();
    layout.forceExpandWidth = true;
    layout.forceExpandHeight = true;
    layout.spacing = 10;
    RectTransform& a = Child(group, "A", {40, 10});
    RectTransform& b = Child(group, "B", {60, 10});
    // The weights make four parts of 190 / 4 = 47.5, so A is 87.5 wide and B 202.5; with the
    // spacing of 10 they fill the 300 exactly.
    b.GameObject().AddComponent<LayoutElement>().flexibleSize = {3, -1};
    a.GameObject().AddComponent<LayoutElement>().flexibleSize = {1, -1};
    // Spare: 300 - 40 - 60 - 10 = 190, shared 1 : 3.
    EXPECT_EQ(a.GetScreenRect(), (Rect{120, 380, 40 + 47.5f, 200}));
    EXPECT_EQ(b.GetScreenRect(), (Rect{120 + 87.5f + 10, 380, 60 + 142.5f, 200}));
    // Leaving B out also drops the spacing, so A grows from 40 by 260.
    b.GameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    layout.MarkLayoutDirty();
    EXPECT_EQ(a.GetScreenRect(), (Rect{120, 380, 300, 200})) << "an ignored child leaves the room to the others";
}

TEST_F(LayoutTest, GridFitsColumnsToTheWidthExactlyAndTheFitterSizesItsContent) {
    SceneObject& group = Group();
    auto& rect = *group.GetComponent<RectTransform>();
    auto& grid = group.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    for (int i = 0; i < 7; ++i)
        Child(group, "Cell " + std::to_string(i), {1, 1});
    // 3 × 100 + 2 × 10 = 320 is the exact width for three columns.
    struct Case {
        float width;
        int columns;
    };
    // Each limit is tried from both sides: four columns need 4 × 100 + 3 × 10 = 430, and a tenth
    // of a unit less leaves three.
    for (const Case& c : {Case{320, 3}, Case{319.9f, 2}, Case{430, 4}, Case{429.9f, 3}}) {
        rect.SetSizeDelta({c.width, 200});
        EXPECT_EQ(grid.GridSize(7, rect.GetRect().width).first, c.columns) << c.width;
    }
    rect.SetSizeDelta({320, 200});
    // Names count from 0, so with three columns Cell 3 opens the second row, 50 + 5 below the
    // first.
    const RectTransform& fourth = *group.FindChild("Cell 3")->GetComponent<RectTransform>();
    const Rect r = rect.GetScreenRect();
    EXPECT_EQ(fourth.GetScreenRect(), (Rect{r.x, r.y + 55, 100, 50})) << "row by row from the upper left";

    auto& fitter = group.AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::Fit::PreferredSize;
    EXPECT_FLOAT_EQ(rect.GetRect().height, 3 * 50 + 2 * 5) << "three rows";
    // Seven cells stand as 3 + 3 + 1, so the next two only fill the third row and the last one
    // makes the height 215.
    Child(group, "Cell 7", {1, 1});
    Child(group, "Cell 8", {1, 1});
    Child(group, "Cell 9", {1, 1});
    EXPECT_FLOAT_EQ(rect.GetRect().height, 4 * 50 + 3 * 5) << "a tenth cell opens a fourth row";
}

} // namespace
