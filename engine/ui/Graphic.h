#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

#include <optional>

namespace Loom {

class RectTransform;
class RenderDevice;

// What a graphic is drawn with this frame.
struct GraphicDrawState {
    RenderDevice& device;
    Rect screenRect;   // the element's rectangle in screen pixels (x, y = top-left)
    float screenScale; // screen pixels per canvas unit for this element
    float canvasScale; // screen pixels per canvas unit of the canvas alone (no element scales)
    float alpha;       // the groups' alpha product, to multiply into every colour
    // Where on the screen what the element adds can show (the masks' clip within the screen), or
    // nullopt when that is not known before the mesh is done (a turned element moves it later).
    std::optional<Rect> visible = std::nullopt;
};

// Base of everything an interface element shows (images, texts, icons). Needs a RectTransform on
// its object (added when missing). Its colour tints what it draws; `raycastTarget` makes it catch
// pointers (the canvas's GraphicRaycaster reports it, topmost first). Drawn in hierarchy order:
// parents before children, earlier siblings before later ones.
//
// A new kind of graphic overrides Populate and adds its quads to the mesh; change notifications
// are not needed: the canvas rebuilds the mesh every frame from the current values, while layout
// and text rasterisation only run after a change.
class Graphic : public Component {
public:
    Graphic() = default;
    ~Graphic() override;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    bool raycastTarget = true;

    RectTransform& GetRectTransform() const;

    // Whether the screen pixel is on the graphic (inside its rectangle by default).
    virtual bool HitTest(Vector2 screenPixels, const Rect& screenRect) const { return screenRect.Contains(screenPixels); }
    virtual void Populate(UiMesh& mesh, const GraphicDrawState& state) = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Color color = Color::White();
};

} // namespace Loom
