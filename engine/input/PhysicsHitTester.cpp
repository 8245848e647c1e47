/*
 * Appends the object of each collider the camera's screen-point raycast reports, in that order;
 * adds nothing while disabled.
 */
#include "engine/input/PhysicsHitTester.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/SceneObject.h"

namespace Loom {

void PhysicsHitTester::HitTest(Vector2 screenPixels, std::vector<SceneObject*>& hits) {
    if (!enabled)
        return;
    for (const RaycastHit2D& hit : Physics2D::RaycastScreenPoint(*camera, screenPixels))
        hits.push_back(&hit.collider->GameObject());
}

} // namespace Loom
