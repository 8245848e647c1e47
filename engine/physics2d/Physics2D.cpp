/*
 * Answers point probes by scanning the colliders that SceneManager finds, keeping those that
 * contain the point and ordering them topmost first. The single-hit and screen-pixel probes both
 * build on OverlapPointAll, so the three agree on order.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Loom {

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 world) {
    std::vector<Collider2D*> hits;
    const std::vector<Collider2D*> colliders = SceneManager::FindObjectsOfType<Collider2D>();
    // Newest first, then a stable sort by depth keeps newest first among equal depths.
    for (auto it = colliders.rbegin(); it != colliders.rend(); ++it)
        if ((*it)->IsActiveAndEnabled() && (*it)->OverlapPoint(world))
            hits.push_back(*it);
    // Depth is the only sort key, so stability carries the tie order: hits collected as B (z 0), A
    // (z 0), C (z 1) come out as C, B, A.
    std::stable_sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->GetTransform().GetPosition().z > b->GetTransform().GetPosition().z;
    });
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 world) {
    const std::vector<Collider2D*> hits = OverlapPointAll(world);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastScreenPoint(const IScreenToWorld& camera, Vector2 screenPixels) {
    const Vector2 world = camera.ScreenToWorld(screenPixels);
    std::vector<RaycastHit2D> hits;
    for (Collider2D* collider : OverlapPointAll(world))
        hits.push_back({collider, world});
    return hits;
}

} // namespace Loom
