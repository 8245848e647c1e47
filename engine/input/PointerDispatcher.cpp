/*
 * Follows each pointer from press to release and calls handler components on scene objects. A
 * press runs the hit test once and fixes the targets for down, up, click and drag; later moves and
 * the release use those stored targets, and only a click tests for hits again. Handlers can call
 * back into the dispatcher or destroy objects, so targets are held weakly, and pointer state is
 * updated before handlers are called and copied or looked up again around the calls.
 */
#include "engine/input/PointerDispatcher.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Loom {
namespace {

// True when one active, enabled component implements at least one of the listed interfaces.
template <typename... Handlers> bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled() && (... || (dynamic_cast<Handlers*>(component.get()) != nullptr)))
            return true;
    return false;
}

// The hit object itself or its nearest ancestor with a handler of one of these kinds.
template <typename... Handlers> SceneObject* FindTarget(SceneObject* hit) {
    for (SceneObject* object = hit; object != nullptr; object = object->GetParent())
        if (!object->IsDestroyed() && object->IsActiveInHierarchy() && HasHandler<Handlers...>(*object))
            return object;
    return nullptr;
}

// Calls every enabled handler of that kind on the target. Handlers may destroy things, themselves included:
// each is looked at again just before its call.
template <typename Handler, typename Call> void Send(const Weak<SceneObject>& target, Call call) {
    SceneObject* object = target.Get();
    if (object == nullptr)
        return;
    // The list is gathered before the first call, because a handler may change the object's
    // components during the loop.
    std::vector<Weak<Component>> handlers;
    for (const auto& component : object->Components())
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
            handlers.emplace_back(component.get());
    for (const auto& handler : handlers)
        if (Component* component = handler.Get(); component != nullptr && component->IsActiveAndEnabled())
            call(*dynamic_cast<Handler*>(component));
}

} // namespace

void PointerDispatcher::AddHitTester(IPointerHitTester& tester, int priority) {
    // Adding a tester again moves it to its new priority instead of listing it twice.
    RemoveHitTester(tester);
    // Finds the first lower priority and inserts before it: adding 5 to 5, 0 gives 5, 5, 0 with
    // the new one second.
    const auto at = std::find_if(testers.begin(), testers.end(),
                                 [priority](const Tester& other) { return other.priority < priority; });
    testers.insert(at, {&tester, priority});
}

void PointerDispatcher::RemoveHitTester(IPointerHitTester& tester) {
    std::erase_if(testers, [&tester](const Tester& other) { return other.tester == &tester; });
}

SceneObject* PointerDispatcher::HitTest(Vector2 screenPixels) {
    std::vector<SceneObject*> hits;
    // A copy: a tester may add or remove testers while it runs.
    const std::vector<Tester> asked = testers;
    for (const Tester& tester : asked) {
        hits.clear();
        tester.tester->HitTest(screenPixels, hits);
        // Destroyed and inactive objects are passed over, so the answer can come from a lower hit
        // or a later tester.
        for (SceneObject* hit : hits)
            if (hit != nullptr && !hit->IsDestroyed() && hit->IsActiveInHierarchy())
                return hit;
    }
    return nullptr;
}

PointerDispatcher::Pointer* PointerDispatcher::Find(int pointerId) {
    for (Pointer& pointer : pointers)
        if (pointer.id == pointerId)
            return &pointer;
    return nullptr;
}

bool PointerDispatcher::IsPressed(int pointerId) const {
    return std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == pointerId; });
}

bool PointerDispatcher::IsDragging(int pointerId) const {
    return std::any_of(pointers.begin(), pointers.end(),
                       [&](const Pointer& p) { return p.id == pointerId && p.dragging; });
}

// The pressed object is read through its weak reference at this moment, so it is null once that
// object is gone.
PointerEventData PointerDispatcher::DataFor(const Pointer& pointer, Vector2 delta) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.button = pointer.button;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.delta = delta;
    data.dragging = pointer.dragging;
    data.pressedObject = pointer.pressed.Get();
    return data;
}

// Moves and releases of a pointer that is not pressed are ignored. A second button going down on
// the same pointer id ends the first press.
void PointerDispatcher::Dispatch(const PointerEvent& event) {
    Pointer* pointer = Find(event.pointerId);
    switch (event.kind) {
    case PointerEvent::Kind::Down:
        if (pointer != nullptr)
            Release(*pointer, pointer->position); // the platform lost a release: finish the old press first
        Press(event);
        break;
    case PointerEvent::Kind::Move:
        if (pointer != nullptr)
            Move(*pointer, event.screenPixels);
        break;
    case PointerEvent::Kind::Up:
        if (pointer != nullptr)
            Release(*pointer, event.screenPixels);
        break;
    }
}

void PointerDispatcher::Press(const PointerEvent& event) {
    Pointer pointer;
    pointer.id = event.pointerId;
    pointer.button = event.button;
    pointer.pressPosition = pointer.position = event.screenPixels;
    SceneObject* hit = HitTest(event.screenPixels);
    pointer.pressed = hit;
    // Each kind is searched for separately, so a child may take the down while its parent takes
    // the drag.
    pointer.downTarget = FindTarget<IPointerDownHandler>(hit);
    pointer.upTarget = FindTarget<IPointerUpHandler>(hit);
    pointer.clickTarget = FindTarget<IPointerClickHandler>(hit);
    pointer.dragTarget = FindTarget<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit);
    // Stored before the handlers run, so they already see the pointer as pressed.
    pointers.push_back(pointer);
    const PointerEventData data = DataFor(pointer, {});
    Send<IPointerDownHandler>(pointer.downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerDispatcher::Move(Pointer& pointer, Vector2 position) {
    // Measured from the last event, while the drag threshold is measured from the press position.
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    const int id = pointer.id;
    if (!pointer.dragging) {
        // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and
        // starts the drag; (105, 105) is about 7 away and does not.
        if (!pointer.dragTarget || (position - pointer.pressPosition).Length() < static_cast<float>(dragThreshold))
            return;
        pointer.dragging = true;
        const Weak<SceneObject> target = pointer.dragTarget;
        const PointerEventData data = DataFor(pointer, delta);
        Send<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Handlers may have released or re-pressed this pointer; look it up again.
    Pointer* current = Find(id);
    if (current == nullptr || !current->dragging)
        return;
    // Target and data are copied, since a handler that presses or releases changes the pointer
    // list and can invalidate current. The move that begins a drag also sends the first drag step,
    // with the same delta.
    const Weak<SceneObject> target = current->dragTarget;
    const PointerEventData data = DataFor(*current, delta);
    Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void PointerDispatcher::Release(Pointer& pointer, Vector2 position) {
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    // Take the pointer out first so that handlers see it released (and may press again).
    const Pointer released = pointer;
    // The reference parameter is not valid for this pointer after the erase; everything below uses
    // the copy.
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == released.id; });
    const PointerEventData data = DataFor(released, delta);
    Send<IPointerUpHandler>(released.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A release that ends a drag is never also a click.
    if (released.dragging) {
        Send<IEndDragHandler>(released.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        return;
    }
    SceneObject* clicked = released.clickTarget.Get();
    // Handler objects are compared, not the hits: pressing one child of a button and releasing
    // over another still clicks the button. The test runs after the up handlers, so it sees their
    // changes to the scene.
    if (clicked != nullptr && FindTarget<IPointerClickHandler>(HitTest(position)) == clicked)
        Send<IPointerClickHandler>(released.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void PointerDispatcher::ReleaseAll() {
    // Each release removes its pointer, so the front is read anew each time. A pointer that was
    // not dragging can still click here.
    while (!pointers.empty())
        Release(pointers.front(), pointers.front().position);
}

} // namespace Loom
