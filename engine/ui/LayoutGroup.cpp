/*
 * Works out sizes and places for interface elements: groups write their children's rectangles, and
 * a fitter writes the size of its own element. Sizes are gathered upwards, since PreferredSizeOf
 * asks a child's components and one of them may be a group that asks its own children in turn.
 * Places are handed downwards: ArrangeChildren divides self.rect, which must therefore be current
 * before the call. Measuring and arranging both start from LaidOutChildren, so they count the same
 * children.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Loom {
namespace {

float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The largest value an element's layout components give on an axis (below 0: none).
template <typename Get> Vector2 Largest(RectTransform& child, Get get, Vector2 fallback) {
    // Starting at -1 lets an answer of 0 count as set. The axes are independent: answers of (120,
    // -1) and (80, 30) give (120, 30), and the fallback fills only an axis nobody answered.
    Vector2 result{-1.0f, -1.0f};
    for (const auto& component : child.GameObject().Components()) {
        // The child's own RectTransform is passed over, as are components that are disabled or on
        // an inactive object.
        if (!component->IsActiveAndEnabled() || component.get() == &child)
            continue;
        auto* element = dynamic_cast<ILayoutElement*>(component.get());
        if (element == nullptr)
            continue;
        const Vector2 v = get(*element);
        result.x = std::max(result.x, v.x);
        result.y = std::max(result.y, v.y);
    }
    return {result.x >= 0.0f ? result.x : fallback.x, result.y >= 0.0f ? result.y : fallback.y};
}

} // namespace

Vector2 LayoutElement::GetMinSize() {
    return minSize;
}

Vector2 LayoutElement::GetPreferredSize() {
    return preferredSize;
}

Vector2 LayoutElement::GetFlexibleSize() {
    return flexibleSize;
}

void LayoutGroup::MarkLayoutDirty() const {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

void LayoutGroup::OnEnable() {
    MarkLayoutDirty();
}

void LayoutGroup::OnDisable() {
    MarkLayoutDirty();
}

Vector2 LayoutGroup::PreferredSizeOf(RectTransform& child) {
    return Largest(child, [](ILayoutElement& e) { return e.GetPreferredSize(); }, child.GetSizeDelta());
}

Vector2 LayoutGroup::FlexibleSizeOf(RectTransform& child) {
    return Largest(child, [](ILayoutElement& e) { return e.GetFlexibleSize(); }, {0.0f, 0.0f});
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren(RectTransform& self) const {
    std::vector<RectTransform*> children;
    SceneObject& object = self.GameObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = object.GetChild(i);
        // Only the child's own active flag is read, so the state of its parents does not change
        // the list.
        if (child.IsDestroyed() || !child.IsActiveSelf())
            continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr || !rect->IsEnabled())
            continue;
        // A disabled LayoutElement loses its say, and the child is laid out again.
        if (const LayoutElement* element = child.GetComponent<LayoutElement>();
            element != nullptr && element->IsEnabled() && element->ignoreLayout)
            continue;
        children.push_back(rect);
    }
    return children;
}

void LayoutGroup::SetChildRect(RectTransform& child, float x, float y, float w, float h) {
    // Driven values are written directly: placing children is part of the layout pass itself.
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    // With both anchors on one point the size delta is the size itself.
    child.sizeDelta = {w, h};
    // The position is that of the pivot, measured from the upper-left anchor with y upwards, hence
    // the minus sign. For x = 10, y = 20, a size of 100 x 40 and a centred pivot it is (60, -40).
    child.anchoredPosition = {x + child.pivot.x * w, -(y + (1.0f - child.pivot.y) * h)};
}

float LayoutGroup::AlignOffset(int axis, float available, float used) const {
    // Relies on ChildAlignment listing three columns for each of three rows. MiddleRight is 5, so
    // column 2 and row 1, giving shares of 1 and 0.5; with 40 units left over, the offsets are 40
    // across and 20 down. If the block is larger than the room, the offset turns negative for all
    // but the start alignment.
    const int index = static_cast<int>(childAlignment);
    const int column = index % 3, row = index / 3;
    const float share = (axis == 0 ? column : row) * 0.5f;
    return (available - used) * share;
}

// Works in three steps: measure every child, hand out the spare room, then place the children one
// after another. Indexes 0 and 1 mean x and y throughout, so one body serves rows and columns.
void HorizontalOrVerticalLayoutGroup::ArrangeChildren(RectTransform& self) {
    const std::vector<RectTransform*> children = LaidOutChildren(self);
    const Rect rect = self.rect;
    const float inner[2] = {rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    const int main = vertical ? 1 : 0, cross = 1 - main;
    const bool control[2] = {controlChildWidth, controlChildHeight};
    const bool expand[2] = {forceExpandWidth, forceExpandHeight};

    std::vector<Vector2> sizes;
    float used = 0.0f, flexibleTotal = 0.0f;
    for (RectTransform* child : children) {
        const Vector2 preferred = PreferredSizeOf(*child);
        Vector2 size{control[0] ? preferred.x : child->sizeDelta.x, control[1] ? preferred.y : child->sizeDelta.y};
        // Filling the cross axis overrides the measured size, even where the group does not
        // control that axis.
        if (expand[cross])
            (cross == 0 ? size.x : size.y) = inner[cross];
        sizes.push_back(size);
        used += Axis(size, main);
        flexibleTotal += Axis(FlexibleSizeOf(*child), main);
    }
    // There is one gap fewer than children; the check keeps the unsigned size() - 1 from wrapping
    // when there are none.
    if (!children.empty())
        used += spacing * static_cast<float>(children.size() - 1);
    // Spare room along the main axis goes to the children that expand.
    const float spare = std::max(0.0f, inner[main] - used);
    // Spare room is never negative, so children that need more than the group has keep their sizes
    // and run over its edge.
    if (expand[main] && spare > 0.0f && !children.empty()) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            const float flexible = Axis(FlexibleSizeOf(*children[i]), main);
            // With 90 to spare, flexible sizes 1 and 2 add 30 and 60. Once any child has a
            // flexible size, those with 0 get nothing; with none set, all get equal parts. The
            // room is added even to a child whose size on this axis is not controlled.
            const float share = flexibleTotal > 0.0f ? flexible / flexibleTotal : 1.0f / children.size();
            (main == 0 ? sizes[i].x : sizes[i].y) += spare * share;
        }
        // The children now fill the axis, so the alignment offset below becomes 0.
        used = inner[main];
    }
    float at = AlignOffset(main, inner[main], used);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = sizes[i];
        // Across the axis each child is aligned by its own size, while along it the whole line is
        // aligned as one block.
        const float crossOffset = AlignOffset(cross, inner[cross], Axis(size, cross));
        if (vertical)
            SetChildRect(*children[i], padding.left + crossOffset, padding.top + at, size.x, size.y);
        else
            SetChildRect(*children[i], padding.left + at, padding.top + crossOffset, size.x, size.y);
        at += Axis(size, main) + spacing;
    }
}

// Measures with the same size choice as ArrangeChildren but leaves out expansion, which depends on
// the room given. A row of children 50 and 70 wide, with spacing 10 and padding 5 on both sides,
// asks for 140.
Vector2 HorizontalOrVerticalLayoutGroup::GetPreferredSize() {
    const std::vector<RectTransform*> children = LaidOutChildren(GetTransform().GameObject().RequireComponent<RectTransform>());
    float along = 0.0f, across = 0.0f;
    for (RectTransform* child : children) {
        const Vector2 preferred = PreferredSizeOf(*child);
        const Vector2 size{controlChildWidth ? preferred.x : child->sizeDelta.x,
                           controlChildHeight ? preferred.y : child->sizeDelta.y};
        along += vertical ? size.y : size.x;
        across = std::max(across, vertical ? size.x : size.y);
    }
    if (!children.empty())
        along += spacing * static_cast<float>(children.size() - 1);
    const float w = (vertical ? across : along) + padding.left + padding.right;
    const float h = (vertical ? along : across) + padding.top + padding.bottom;
    return {w, h};
}

std::pair<int, int> GridLayoutGroup::GridSize(int count, float width) const {
    if (count <= 0)
        return {0, 0};
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounds up so that the rows asked for are enough: 7 children in 3 rows need 3 columns.
        // The row count is a ceiling, as 5 children with 4 rows get 2 columns and so fill only 3
        // rows.
        columns = (count + rows - 1) / rows;
    } else {
        // n cells have n - 1 gaps, so one extra gap is added before dividing: an inner width of
        // 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. A width too small for one cell
        // still gets one column.
        const float inner = width - padding.left - padding.right;
        // A tiny tolerance so that an exact fit is not lost to rounding.
        columns = std::max(1, static_cast<int>(std::floor((inner + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
    }
    // Unused columns are dropped, so alignment works on the width the cells really take.
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    return {columns, rows};
}

void GridLayoutGroup::ArrangeChildren(RectTransform& self) {
    const std::vector<RectTransform*> children = LaidOutChildren(self);
    const Rect rect = self.rect;
    const auto [columns, rows] = GridSize(static_cast<int>(children.size()), rect.width);
    if (columns == 0)
        return;
    const float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
    const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
    // The grid is aligned as one block; a last row that is not full still starts at its left edge.
    const float x0 = padding.left + AlignOffset(0, rect.width - padding.left - padding.right, usedW);
    const float y0 = padding.top + AlignOffset(1, rect.height - padding.top - padding.bottom, usedH);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        SetChildRect(*children[i], x0 + column * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
                     cellSize.x, cellSize.y);
    }
}

Vector2 GridLayoutGroup::GetPreferredSize() {
    RectTransform& self = GameObject().RequireComponent<RectTransform>();
    const auto children = LaidOutChildren(self);
    // A flexible grid's height depends on its current width, so self.rect must be up to date
    // before this is asked.
    const auto [columns, rows] = GridSize(static_cast<int>(children.size()), self.rect.width);
    const float w = columns > 0 ? columns * cellSize.x + (columns - 1) * spacing.x : 0.0f;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void ContentSizeFitter::OnEnable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

// Sets the size delta so that the rectangle comes out at the wanted size. Only sizeDelta carries
// the result: self.rect still holds the size from before the fit, so it has to be computed again
// afterwards.
void ContentSizeFitter::FitSize(RectTransform& self) {
    if (horizontalFit == Fit::Unconstrained && verticalFit == Fit::Unconstrained)
        return;
    // The element's rectangle with its current values first, so content that depends on the width
    // (a flexible grid, wrapping text) measures against the right one.
    const SceneObject* parentObject = self.GameObject().GetParent();
    const RectTransform* parent = parentObject ? parentObject->GetComponent<RectTransform>() : nullptr;
    const Rect parentRect = parent ? parent->rect : Rect{};
    // The part of the size that the anchors already give. An element stretched over a parent 400
    // wide that wants 500 needs a size delta of 100; with both anchors on one point this is 0.
    const auto extent = [&](int axis) {
        const float size = axis == 0 ? parentRect.width : parentRect.height;
        return (Axis(self.anchorMax, axis) - Axis(self.anchorMin, axis)) * size;
    };
    self.rect = RectTransform::Compute(parentRect, self.anchorMin, self.anchorMax, self.pivot, self.anchoredPosition,
                                       self.sizeDelta)
                    .rect;
    // An axis no component answers for keeps its present size under PreferredSize, but drops to 0
    // under MinSize.
    const Vector2 preferred = Largest(self, [](ILayoutElement& e) { return e.GetPreferredSize(); }, self.rect.Size());
    const Vector2 minimum = Largest(self, [](ILayoutElement& e) { return e.GetMinSize(); }, {0.0f, 0.0f});
    if (horizontalFit != Fit::Unconstrained)
        self.sizeDelta.x = (horizontalFit == Fit::PreferredSize ? preferred.x : minimum.x) - extent(0);
    if (verticalFit != Fit::Unconstrained)
        self.sizeDelta.y = (verticalFit == Fit::PreferredSize ? preferred.y : minimum.y) - extent(1);
}

} // namespace Loom
