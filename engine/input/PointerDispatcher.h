#pragma once

#include "engine/base/Vector.h"
#include "engine/input/InputEvents.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Loom {

class SceneObject;

// A source of pointer hits: the world's hit areas seen through a camera, a screen-space interface, ...
class IPointerHitTester {
public:
    virtual ~IPointerHitTester() = default;
    // Appends the objects under the screen pixel, topmost first.
    virtual void HitTest(Vector2 screenPixels, std::vector<SceneObject*>& hits) = 0;
};

// Turns raw pointer events into press, release, click and drag notifications for handler components.
// A press goes to the topmost object hit; a drag begins once the pressed pointer has moved
// `dragThreshold` pixels from where it went down (a shorter movement stays a press), then every movement
// is a drag step until release; a release without a drag over the pressed object is a click.
// Targets destroyed on the way are skipped: a drag whose object is gone simply ends silently.
class PointerDispatcher {
public:
    // In whole pixels; 0 makes any movement of a pressed pointer start a drag.
    int dragThreshold = 10;

    // Hit testers are asked by descending priority (equal priorities in the order added); the first hit of
    // the first tester that hits anything is the topmost. The dispatcher does not own them: remove a tester
    // before it goes away.
    void AddHitTester(IPointerHitTester& tester, int priority = 0);
    void RemoveHitTester(IPointerHitTester& tester);

    void Dispatch(const PointerEvent& event);
    // Releases every pressed pointer where it last was, ending drags (focus lost, scene change).
    void ReleaseAll();

    // The topmost object under the pixel, or nullptr.
    SceneObject* HitTest(Vector2 screenPixels);
    bool IsPressed(int pointerId) const;
    bool IsDragging(int pointerId) const;

private:
    struct Tester {
        IPointerHitTester* tester;
        int priority;
    };
    struct Pointer {
        int id = 0;
        int button = 0;
        Vector2 pressPosition;
        Vector2 position;
        bool dragging = false;
        Weak<SceneObject> pressed; // the object hit by the press
        Weak<SceneObject> downTarget, upTarget, clickTarget, dragTarget;
    };

    Pointer* Find(int pointerId);
    void Press(const PointerEvent& event);
    void Move(Pointer& pointer, Vector2 position);
    void Release(Pointer& pointer, Vector2 position);
    PointerEventData DataFor(const Pointer& pointer, Vector2 delta) const;

    std::vector<Tester> testers;
    std::vector<Pointer> pointers;
};

} // namespace Loom
