/*
 * Converts a pointer's screen position into a pixel of the gameplay camera's picture, collects the
 * board objects hit there, then lets the base class add the tab's own hits. CameraToScreen maps
 * the other way. Both leave the position unscaled when the tab's rectangle is missing or has no
 * area.
 */
#include "gameplay/tab/GameplayRaycaster.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/tab/GameplayCamera.h"

namespace Loomkit::Gameplay {

void GameplayRaycaster::SetTargetRaycaster(GameplayCamera* camera) {
    raycaster = camera;
}

void GameplayRaycaster::Raycast(const Loom::PointerEventData& eventData, std::vector<Loom::RaycastResult>& hits) {
    GameplayCamera* camera = raycaster.Get();
    // Returning here also skips the base call, so without a live camera the tab's own interface
    // gets no hits either.
    if (!camera || !IsActiveAndEnabled())
        return;
    // The camera's image covers the tab's rectangle; while the tab slides the board moves with it.
    Loom::Vector2 position = eventData.position;
    if (auto* rect = GameObject().GetComponent<Loom::RectTransform>()) {
        const Loom::Rect area = rect->GetScreenRect();
        // With a screen 1000 wide and an area at x 100, 500 wide, pointer x 350 becomes (350 -
        // 100) * 1000 / 500 = 500.
        if (area.width > 0.0f && area.height > 0.0f)
            position = {(position.x - area.x) * static_cast<float>(Loom::Screen::Width()) / area.width,
                        (position.y - area.y) * static_cast<float>(Loom::Screen::Height()) / area.height};
    }
    // The list is a member reused between calls, so old hits must go first.
    worldHits.clear();
    camera->Raycaster().HitTest(position, worldHits);
    for (Loom::SceneObject* object : worldHits)
        hits.push_back({object, nullptr, 0});
    GraphicRaycaster::Raycast(eventData, hits);
}

Loom::Vector2 GameplayRaycaster::CameraToScreen(Loom::Vector2 pixel) const {
    auto* rect = GameObject().GetComponent<Loom::RectTransform>();
    if (rect == nullptr || Loom::Screen::Width() <= 0 || Loom::Screen::Height() <= 0)
        return pixel;
    const Loom::Rect area = rect->GetScreenRect();
    if (area.width <= 0.0f || area.height <= 0.0f)
        return pixel;
    // Inverse of the scaling in Raycast: 100 + 500 * 500 / 1000 gives 350 again.
    return {area.x + pixel.x * area.width / static_cast<float>(Loom::Screen::Width()),
            area.y + pixel.y * area.height / static_cast<float>(Loom::Screen::Height())};
}

} // namespace Loomkit::Gameplay
