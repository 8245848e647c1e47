#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Vector.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Loom {

class RectTransform;

// A scroll view: `content` (a child of `viewport`, usually with a layout group and a
// ContentSizeFitter) moves inside `viewport` (the ScrollRect's own element unless set; give it a
// RectMask to clip). Dragging moves the content with the pointer; released, it glides on with
// `inertia`, slowing by `decelerationRate` per second; beyond an end it is held back elastically
// while dragged (the further the harder) and springs back within about `elasticity` seconds.
// The mouse wheel scrolls the scroll view that was enabled last, `wheelStep` canvas units a notch.
// A drag that starts on a button inside the view scrolls the view and the button gets no click
// (the pointer dispatcher sends drags to the nearest drag handler, and a dragged press clicks nothing).
//
//   auto& scroll = view.AddComponent<ScrollRect>();
//   scroll.content = &content.RequireComponent<RectTransform>();
//   scroll.horizontal = false;
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // nullptr: this element
    bool horizontal = true;
    bool vertical = true;
    bool elastic = true;      // false clamps at the ends
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float wheelStep = 60.0f;

    // Canvas units per second, y up (positive y moves the content up).
    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    bool IsDragging() const { return dragging; }

    // 0..1 on each axis: x 0 shows the left end, y 1 the top. Content smaller than the viewport reports 0.
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    // Moves the content the least so that `item` (a descendant of the content) is wholly in view
    // (as much as fits), staying within the ends. Stops any glide.
    void ScrollTo(RectTransform& item);
    // One wheel movement (positive: away from the user, which shows content further up).
    void Scroll(float notches);

    // The content's position changed (by dragging, gliding, springing, the wheel or a setter).
    CallbackList<Vector2> ValueChanged;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // How far the content would have to move (canvas units) to be within its ends now.
    Vector2 OutOfBounds();

    // One frame of gliding and springing back (Update calls it with the frame's time).
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Bounds {
        Vector2 viewMin, viewMax, contentMin, contentMax;
    };
    Bounds GetBounds();
    RectTransform& View();
    void MoveContentTo(Vector2 anchoredPosition);
    Vector2 PixelsToUnits(Vector2 screenDelta);

    Vector2 velocity;
    bool dragging = false;
    Vector2 pointerStart, contentStart;
    Vector2 previousPosition;
};

} // namespace Loom
