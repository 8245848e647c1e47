#pragma once

#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Loom {

class Canvas;
class Graphic;

// One object under the pointer. `graphic` is set for interface hits; hits added by an extension
// (for instance a world hit-tester behind a board image) may carry only the object.
struct RaycastResult {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0; // place in drawing order of its canvas (larger is nearer the top)
};

// Lets pointers reach the graphics of a canvas: while enabled on an active object below (or on) a
// canvas, it is one of the pointer dispatcher's hit testers (the main input's unless another is
// given), with `priority` above the board's camera hit testers, so the interface takes a touch
// first and the board only gets what the interface does not take.
//
// Raycast reports the graphics under the pointer topmost first: only graphics with raycastTarget,
// inside their rectangle and every mask around them, not under a group that lets pointers through.
// Only the subtree of the raycaster's own object is tested (the whole canvas when it sits on the
// canvas object). Derive from it to add hits from elsewhere (override Raycast, call the base).
class GraphicRaycaster : public Component, public IPointerHitTester {
public:
    // The interface's default place among hit testers (cameras use 0).
    static constexpr int DEFAULT_PRIORITY = 100;

    explicit GraphicRaycaster(int priority = DEFAULT_PRIORITY, PointerDispatcher* dispatcher = nullptr);
    ~GraphicRaycaster() override;

    int GetPriority() const { return priority; }
    // Takes effect at once when registered.
    void SetPriority(int value);

    // Appends the hits for `eventData.position` (screen pixels), topmost first.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& hits);

    void HitTest(Vector2 screenPixels, std::vector<SceneObject*>& hits) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();

    int priority;
    PointerDispatcher* dispatcher;
    bool registered = false;
    std::vector<RaycastResult> scratch;
};

} // namespace Loom
