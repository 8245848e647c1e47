/*
 * Keeps an element's anchors, pivot, offset and size, and answers where they put it. Setters store
 * a value and mark the nearest canvas at or above the element; nothing is computed then. GetRect,
 * GetScreenRect and GetScreenScale first have that canvas lay out, then return what its pass
 * wrote. Compute is the bare arithmetic and touches no object.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Loom {

RectTransform::~RectTransform() = default;

RectTransform::Placement RectTransform::Compute(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                                Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 parentMin = parentRect.Min(), parentSize = parentRect.Size();
    // Example: in a parent rectangle of (-270, -480, 540, 960), both anchors at (0.5, 1) give the
    // point (0, 480). With pivot (0.5, 1), sizeDelta (400, 80) and anchoredPosition (0, -40), the
    // rectangle is (-200, -80, 400, 80) and the pivot sits at (0, 440).
    const Vector2 aMin{parentMin.x + anchorMin.x * parentSize.x, parentMin.y + anchorMin.y * parentSize.y};
    const Vector2 aMax{parentMin.x + anchorMax.x * parentSize.x, parentMin.y + anchorMax.y * parentSize.y};
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    Placement placement;
    placement.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placement.pivotInParent = reference + anchoredPosition;
    return placement;
}

Canvas* RectTransform::GetCanvas() const {
    return GameObject().GetComponentInParent<Canvas>();
}

void RectTransform::EnsureLaidOut() const {
    // A changed transform scale on the way up to the canvas also moves this element.
    for (const SceneObject* object = &GameObject(); object != nullptr; object = object->GetParent()) {
        const RectTransform* rt = object->GetComponent<RectTransform>();
        if (rt == nullptr)
            return;
        // The scale is compared with the one last laid out, and marking must come before
        // EnsureLayout below. Marking starts from this element but reaches the same canvas, as
        // both walks stop at the first one.
        if (rt->laidOutScale != object->GetTransform().GetLocalScale())
            MarkLayoutDirty();
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            canvas->EnsureLayout();
            return;
        }
    }
}

Rect RectTransform::GetRect() const {
    EnsureLaidOut();
    return rect;
}

Rect RectTransform::GetScreenRect() const {
    EnsureLaidOut();
    return screenRect;
}

float RectTransform::GetScreenScale() const {
    EnsureLaidOut();
    return screenScale;
}

void RectTransform::MarkLayoutDirty() const {
    for (const SceneObject* object = &GameObject(); object != nullptr; object = object->GetParent())
        if (Canvas* canvas = object->GetComponent<Canvas>()) {
            canvas->MarkLayoutDirty();
            return;
        }
}

// An equal value returns early, so setting the same value every frame causes no new layout.
#define LOOM_RECT_SETTER(Name, field)                                                                                  \
    void RectTransform::Name(Vector2 value) {                                                                          \
        if (field == value)                                                                                            \
            return;                                                                                                    \
        field = value;                                                                                                 \
        MarkLayoutDirty();                                                                                             \
    }
LOOM_RECT_SETTER(SetAnchorMin, anchorMin)
LOOM_RECT_SETTER(SetAnchorMax, anchorMax)
LOOM_RECT_SETTER(SetPivot, pivot)
LOOM_RECT_SETTER(SetAnchoredPosition, anchoredPosition)
LOOM_RECT_SETTER(SetSizeDelta, sizeDelta)
#undef LOOM_RECT_SETTER

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetAnchoredPosition({});
    SetSizeDelta({});
}

void RectTransform::Place(Vector2 anchor, Vector2 size, Vector2 position) {
    SetAnchors(anchor, anchor);
    // With the pivot on the anchor, position is the gap to that edge or corner: anchor (1, 1) and
    // position (-10, -10) leave 10 units to the parent's top and right.
    SetPivot(anchor);
    SetSizeDelta(size);
    SetAnchoredPosition(position);
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent =
        GameObject().GetParent() ? GameObject().GetParent()->GetComponent<RectTransform>() : nullptr;
    // Reads the parent's rectangle as last laid out, without starting a layout. Example: parent
    // width 540, anchors 0 to 1 and a wanted width of 500 give a sizeDelta of -40.
    const Vector2 parentSize = parent ? parent->rect.Size() : Vector2{};
    const Vector2 extent{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y};
    SetSizeDelta(size - extent);
}

void RectTransform::Awake() {
    MarkLayoutDirty();
}

void RectTransform::OnEnable() {
    MarkLayoutDirty();
}

void RectTransform::OnDisable() {
    MarkLayoutDirty();
}

void RectTransform::OnDestroy() {
    MarkLayoutDirty();
}

} // namespace Loom
