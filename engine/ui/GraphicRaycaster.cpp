/*
 * Turns a screen position into the interface objects under it by walking the canvas's element list
 * backwards, from what is drawn last to what is drawn first. Enabling registers the raycaster with
 * a dispatcher; disabling, destruction and the destructor all go through Unregister, whose flag
 * makes repeated calls do nothing. HitTest fills a reused scratch list through the virtual
 * Raycast, so hits added by a subclass are passed on too, as objects alone.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Loom {

GraphicRaycaster::GraphicRaycaster(int priority, PointerDispatcher* dispatcher)
    : priority(priority), dispatcher(dispatcher) {}

GraphicRaycaster::~GraphicRaycaster() {
    Unregister();
}

void GraphicRaycaster::SetPriority(int value) {
    priority = value;
    // Before registration the value is only stored; OnEnable hands it over later.
    if (registered)
        (dispatcher ? *dispatcher : InputSystem::Main().Pointers()).AddHitTester(*this, priority);
}

void GraphicRaycaster::OnEnable() {
    (dispatcher ? *dispatcher : InputSystem::Main().Pointers()).AddHitTester(*this, priority);
    registered = true;
}

void GraphicRaycaster::OnDisable() {
    Unregister();
}

void GraphicRaycaster::OnDestroy() {
    Unregister();
}

void GraphicRaycaster::Unregister() {
    if (!registered)
        return;
    (dispatcher ? *dispatcher : InputSystem::Main().Pointers()).RemoveHitTester(*this);
    registered = false;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& hits) {
    Canvas* canvas = GameObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled())
        return;
    const auto& elements = canvas->Elements();
    // The raycaster's own subtree of the canvas.
    std::size_t first = 0, end = 0;
    // If the object has no element in the list, both bounds stay 0 and nothing is tested.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (&elements[i].rect->GameObject() == &GameObject()) {
            first = i;
            end = elements[i].subtreeEnd;
            break;
        }
    const Vector2 p = eventData.position;
    // The test comes before the decrement, so bounds 2 and 5 visit 4, 3, 2 and the unsigned index
    // is never used below first.
    for (std::size_t i = end; i-- > first;) {
        const Canvas::Element& e = elements[i];
        if (e.graphicCount == 0 || (e.clip && !e.clip->Contains(p)))
            continue;
        const Rect screenRect = Canvas::ScreenRectOf(e);
        for (auto it = canvas->GraphicsOf(e).rbegin(); it != canvas->GraphicsOf(e).rend(); ++it) {
            Graphic* graphic = *it;
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !graphic->HitTest(p, screenRect))
                continue;
            // A graphic that was hit but lets pointers through ends the search in this element
            // only; elements drawn earlier are still tested.
            if (!CanvasGroup::BlocksPointer(graphic->GameObject()))
                break;
            hits.push_back({&graphic->GameObject(), graphic, static_cast<int>(i)});
            break;
        }
    }
}

void GraphicRaycaster::HitTest(Vector2 screenPixels, std::vector<SceneObject*>& hits) {
    if (!IsActiveAndEnabled())
        return;
    PointerEventData data;
    data.position = data.pressPosition = screenPixels;
    scratch.clear();
    Raycast(data, scratch);
    for (const RaycastResult& hit : scratch)
        hits.push_back(hit.object);
}

} // namespace Loom
