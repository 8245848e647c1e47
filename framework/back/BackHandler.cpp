/*
 * Keeps a handler registered with BackManager while it is enabled, and supplies the depth and
 * comparison that order handlers front to back. A press falls through to the object's button, and
 * does nothing if there is none or it is not interactable.
 */
#include "framework/back/BackHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/back/BackManager.h"
#include "framework/ui/LoomButton.h"

namespace Loomkit::Back {

void BackHandler::OnEnable() {
    BackManager::RegisterHandler(*this);
}

void BackHandler::OnDisable() {
    BackManager::RemoveHandler(*this);
}

void BackHandler::OnDestroy() {
    BackManager::RemoveHandler(*this);
}

void BackHandler::Back() {
    auto* button = GameObject().GetComponent<UI::LoomButton>();
    if (button && button->Interactable())
        button->Click();
}

int BackHandler::GetAbsoluteDepth() const {
    auto* rect = GameObject().GetComponent<Loom::RectTransform>();
    Loom::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas)
        return 0;
    // Canvases draw by sorting order; within one, elements draw in hierarchy order.
    constexpr int ELEMENTS_PER_ORDER = 1 << 16;
    const auto& elements = canvas->Elements();
    int index = 0;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i].rect == rect) {
            index = static_cast<int>(i);
            break;
        }
    // The sorting order outweighs the position while a canvas has at most 65536 elements: order 2
    // and index 5 give 131077, above anything in order 1. An element missing from the list counts
    // as index 0.
    return canvas->sortingOrder * ELEMENTS_PER_ORDER + index;
}

int BackHandler::Compare(const BackHandler& h1, const BackHandler& h2) {
    // Negative when h1 is nearer the front: depths 10 and 3 give -7, so h1 sorts first.
    return h2.GetAbsoluteDepth() - h1.GetAbsoluteDepth();
}

} // namespace Loomkit::Back
