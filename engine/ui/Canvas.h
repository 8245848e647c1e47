#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Drawing.h"
#include "engine/ui/UiMesh.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Loom {

class CanvasGroup;
class Graphic;
class RectTransform;
class SceneObject;

// The root of a screen-space interface: a drawing that lays out and draws the interface elements
// below its object (each needs a RectTransform; an object without one is skipped with its subtree).
// Canvas units come from a reference resolution (540 x 960 by default) scaled to the screen:
// `matchWidthOrHeight` 0 keeps the reference width across the screen, 1 the height, values between
// blend the two (logarithmically). With `fitSafeArea` the canvas covers only the screen's safe area.
// The canvas's own rectangle is that area; children anchor against it.
//
// Layout (rectangles, layout groups, fitters, masks) is recomputed only when something changed:
// a RectTransform setter, an element enabled, disabled, added, removed, moved in the hierarchy, a
// transform scale changed, or the screen or safe area changed. Drawing happens every frame from
// the current colours and alphas, sorted against other canvases and screen-space drawings by
// `sortingOrder`. Add a GraphicRaycaster to the canvas object to let pointers reach its elements.
//
//   auto& root = SceneObject::Create("UI");
//   root.AddComponent<Canvas>();
//   root.AddComponent<GraphicRaycaster>();
//   auto& panel = SceneObject::Create("Panel", &root);
//   panel.AddComponent<Image>().SetRoundedRect(24.0f);
class Canvas : public Drawing {
public:
    Canvas();
    ~Canvas() override;

    bool IsScreenSpace() const override { return true; }
    void Draw(DrawContext& context) override;

    Vector2 GetReferenceResolution() const { return referenceResolution; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetReferenceResolution(Vector2 value);
    float GetMatchWidthOrHeight() const { return match; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float value);
    // With expand on, the scale is the smaller of the two sides' (whatever the match), so the whole
    // reference area always shows and the canvas grows along the longer side.
    bool GetExpand() const { return expand; }
    void SetExpand(bool value);
    bool GetFitSafeArea() const { return fitSafeArea; }
    void SetFitSafeArea(bool value);

    // Screen pixels per canvas unit, and the part of the screen the canvas covers (pixels, top-left).
    float GetScaleFactor();
    Rect GetScreenArea();
    // Canvas units (y up, lower-left origin of the canvas) to screen pixels and back.
    Vector2 CanvasToScreen(Vector2 canvasPoint);
    Vector2 ScreenToCanvas(Vector2 screenPixels);

    void MarkLayoutDirty() { layoutDirty = true; }
    bool IsLayoutDirty() const { return layoutDirty; }
    // Lays out now if anything changed since the last layout (transform scales are looked at once
    // per frame, when the canvas is drawn or hit-tested).
    void EnsureLayout();

    // One laid-out element, in drawing order (parents first, siblings in order).
    struct Element {
        RectTransform* rect = nullptr;
        int parent = -1;              // index of the parent element, -1 for the canvas itself
        std::size_t subtreeEnd = 0;   // one past its last descendant
        std::optional<Rect> clip;     // the masks' rectangle around it, screen pixels
        CanvasGroup* group = nullptr; // a group on its object, if any
        std::uint32_t firstGraphic = 0, graphicCount = 0;
        float localScale = 1.0f; // the transform's local scale it was laid out with
    };
    // Lays out first if needed (transform scales included). Element 0 is the canvas's own object.
    const std::vector<Element>& Elements();
    static Rect ScreenRectOf(const Element& element);
    // The graphics of an element (valid until the next layout).
    std::span<Graphic* const> GraphicsOf(const Element& element) const;

    // The mesh of the last frame drawn.
    const UiMesh& Mesh() const { return mesh; }
    // Fills `mesh` with what the interface shows now (Draw does this, then sends it to the device).
    void BuildMesh(RenderDevice& device);

    // Layout passes run by all canvases since the program started (benchmarks and tests count them).
    static std::uint64_t LayoutPassCount();

    // The canvases that exist, in no particular order.
    static const std::vector<Canvas*>& All();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    struct ScreenState {
        int width = 0, height = 0;
        Rect safeArea;
        bool operator==(const ScreenState&) const = default;
    };
    void Layout();
    void Refresh();
    void LayoutElement(RectTransform& rect, int parent, Vector2 origin, float scale, std::optional<Rect> clip);
    bool ScalesChanged() const;
    ScreenState CurrentScreen() const;

    Vector2 referenceResolution{540.0f, 960.0f};
    float match = 0.0f;
    bool fitSafeArea = false;
    bool expand = false;
    bool layoutDirty = true;
    bool inLayout = false;
    ScreenState laidOutFor;
    float scaleFactor = 1.0f;
    Rect area;
    std::vector<Element> elements;
    std::vector<Graphic*> graphics;
    std::vector<float> alphas;
    struct Turn {
        std::size_t element, firstVertex;
        Vector2 pivot;
        float degrees;
    };
    std::vector<Turn> turning;
    UiMesh mesh;
};

} // namespace Loom
