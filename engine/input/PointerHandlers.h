#pragma once

#include "engine/base/Vector.h"

namespace Loom {

class SceneObject;

// What a pointer handler is told. Positions are screen pixels (top-left origin, y down).
struct PointerEventData {
    int pointerId = 0;
    int button = 0;
    Vector2 position;      // where the pointer is now
    Vector2 pressPosition; // where it went down
    Vector2 delta;         // movement since the previous event of this pointer
    bool dragging = false;
    // The object the press hit (valid during the call only); may be a child of the handler's object.
    SceneObject* pressedObject = nullptr;
};

// Components implement these to hear about pointers. A notification goes to the topmost object under the
// pointer, or to its nearest ancestor that has a handler of that kind; every enabled handler component of
// that object hears it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The pointer that pressed this object was released (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Pressed and released on this object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The pressed pointer moved the drag threshold away from its press point.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Every movement of a dragging pointer, the one that began the drag included.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// The dragging pointer was released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace Loom
