#pragma once

#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

#include <vector>

namespace Loom {

class RectTransform;

// Sizes an element gives layout groups instead of its own (values below 0 are "not set"), or takes
// the element out of its group's layout altogether.
class LayoutElement : public Component, public ILayoutElement {
public:
    Vector2 minSize{-1.0f, -1.0f};
    Vector2 preferredSize{-1.0f, -1.0f};
    Vector2 flexibleSize{-1.0f, -1.0f};
    bool ignoreLayout = false;

    Vector2 GetMinSize() override;
    Vector2 GetPreferredSize() override;
    Vector2 GetFlexibleSize() override;
};

// Where a group puts its children inside its padded rectangle when they do not fill it.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                            LowerCenter, LowerRight };

struct Padding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Base of the layout groups: places the element's active children (those with a RectTransform,
// not ignoring layout) inside its rectangle, in sibling order. A group drives its children's anchors
// (to its upper-left corner), anchored positions and, where it controls them, sizes; it also reports
// the size its children need (for a ContentSizeFitter or an outer group). Changing a field here
// needs MarkLayoutDirty() (the setters of the subclasses do it).
class LayoutGroup : public Component, public ILayoutGroupController, public ILayoutElement {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void MarkLayoutDirty() const;

    // A child's size for layout: the largest answer of its ILayoutElement components, else its size delta.
    static Vector2 PreferredSizeOf(RectTransform& child);
    static Vector2 FlexibleSizeOf(RectTransform& child);

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<RectTransform*> LaidOutChildren(RectTransform& self) const;
    // Puts a child's rectangle at (x, y) from the group's upper-left corner (y downwards), size w × h.
    static void SetChildRect(RectTransform& child, float x, float y, float w, float h);
    // Offset of a block of size `used` inside `available` for the alignment (0 = start).
    float AlignOffset(int axis, float available, float used) const;
};

// Children in a row (Horizontal) or a column (Vertical), `spacing` apart. With `controlChildSize`
// on an axis a child gets its preferred size on it; with `forceExpand` on an axis the children
// share the spare room (by flexible size, evenly when none is set) along the main axis, or fill the
// cross axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool controlChildWidth = false, controlChildHeight = false;
    bool forceExpandWidth = false, forceExpandHeight = false;

    void ArrangeChildren(RectTransform& self) override;
    Vector2 GetPreferredSize() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of `cellSize`, `spacing` apart, row by row from the upper-left corner: as many
// columns as fit the width (Flexible), or a fixed number of columns or rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren(RectTransform& self) override;
    Vector2 GetPreferredSize() override;

    // Columns and rows for `count` children in a rectangle `width` wide.
    std::pair<int, int> GridSize(int count, float width) const;
};

// Sets its element's size to what its content asks for (its layout group's or text's preferred
// size, or the minimum), on each axis where asked. Scroll views put one on their content.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void FitSize(RectTransform& self) override;

protected:
    void OnEnable() override;
};

} // namespace Loom
