#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"

namespace Loom {

class Canvas;

// The rectangle of an interface element, placed against its parent's rectangle. Units are canvas
// units (the 540 x 960 reference), x right and y up, as a UI designer expects:
// - anchorMin / anchorMax: where the element's corners hang in the parent, 0..1 across it from the
//   lower-left corner. Equal anchors pin a point (the element keeps its own size); apart, the element
//   stretches with the parent.
// - sizeDelta: the element's size minus the anchors' extent (its plain size when the anchors meet).
// - pivot: the element's own reference point, 0..1 across it from its lower-left corner; it scales
//   and is positioned about this point.
// - anchoredPosition: the pivot's offset from the anchor reference point (the anchors' rectangle
//   at the pivot's fraction).
// The object's Transform contributes its local scale (uniform, about the pivot) and its local rotation
// (the element and everything below it are drawn turned about the pivot; hit-testing, masks and
// layout keep to the unturned rectangle); its position is not used by the interface. Placement is recomputed by the
// canvas only after something changed: every setter here marks the canvas for a new layout.
//
//   auto& rt = obj.AddComponent<RectTransform>();
//   rt.SetAnchors({0.5f, 1}, {0.5f, 1}); rt.SetPivot({0.5f, 1});
//   rt.SetSizeDelta({400, 80}); rt.SetAnchoredPosition({0, -40});  // 40 units below the top edge
class RectTransform : public Component {
public:
    RectTransform() = default;
    ~RectTransform() override;

    Vector2 GetAnchorMin() const { return anchorMin; }
    Vector2 GetAnchorMax() const { return anchorMax; }
    Vector2 GetPivot() const { return pivot; }
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Anchors (0, 0)-(1, 1), no offsets: covers the parent exactly.
    void Stretch();
    // Convenience for the common fixed-size element: anchors and pivot at `anchor`, size `size`,
    // pivot offset `position`.
    void Place(Vector2 anchor, Vector2 size, Vector2 position = {});
    // Sets sizeDelta so that the element's size becomes `size` with the current anchors (needs a
    // laid-out parent for stretched anchors).
    void SetSize(Vector2 size);

    // The rectangle in the element's own space: lower-left corner relative to the pivot, and size,
    // unscaled. These three getters lay the canvas out first when something changed.
    Rect GetRect() const;
    Vector2 GetSize() const { return GetRect().Size(); }
    // Where the element is on the screen, in pixels (x, y = top-left corner, y down), scale included.
    Rect GetScreenRect() const;
    // Canvas units to screen pixels for this element (canvas scale times the transforms' scales).
    float GetScreenScale() const;

    // The canvas this element is laid out by (nullptr when it is outside any canvas).
    Canvas* GetCanvas() const;
    // Asks the element's canvas for a new layout before the next hit test or drawing.
    void MarkLayoutDirty() const;

    // Pure placement maths, used by the canvas and usable in tests. `parentRect` is the parent's
    // rectangle in the parent's space; returns the element's rectangle in its own space and the
    // pivot's position in the parent's space.
    struct Placement {
        Rect rect;
        Vector2 pivotInParent;
    };
    static Placement Compute(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                             Vector2 anchoredPosition, Vector2 sizeDelta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Canvas;
    friend class LayoutGroup;
    friend class HorizontalOrVerticalLayoutGroup;
    friend class GridLayoutGroup;
    friend class ScrollRect;
    friend class ContentSizeFitter;
    void EnsureLaidOut() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};

    // Written by the canvas's layout pass.
    Rect rect;
    Rect screenRect;
    float screenScale = 1.0f;
    float laidOutScale = 1.0f; // the transform's local scale when last laid out
};

} // namespace Loom
