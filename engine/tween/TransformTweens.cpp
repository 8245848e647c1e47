/*
 * Builds tweens that read and write a Transform through lambdas, handed to To or to the shared
 * manager's Punch and ToAngle. The lambdas hold the transform by reference, so the tween must not
 * outlive it; the SetTarget call ending each chain ties the two together. All of them share one
 * key, so killing by the transform ends its moves, scales and rotations alike.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace Loom {

// Transform tweens: the transform is the kill key and its scene object the owner, so destroying
// the object stops them before it goes.

Tween Tween::MoveTo(Transform& transform, Vector3 end, float duration) {
    return To([&transform] { return transform.GetPosition(); }, [&transform](Vector3 p) { transform.SetPosition(p); },
              end, duration)
        .SetTarget(&transform, &transform.GameObject());
}

Tween Tween::LocalMoveTo(Transform& transform, Vector3 end, float duration) {
    return To([&transform] { return transform.GetLocalPosition(); },
              [&transform](Vector3 p) { transform.SetLocalPosition(p); }, end, duration)
        .SetTarget(&transform, &transform.GameObject());
}

Tween Tween::ScaleTo(Transform& transform, float end, float duration) {
    return To([&transform] { return transform.GetLocalScale(); }, [&transform](float s) { transform.SetLocalScale(s); },
              end, duration)
        .SetTarget(&transform, &transform.GameObject());
}

Tween Tween::PunchScale(Transform& transform, float amount, float duration, int oscillations, float elasticity) {
    return TweenManager::Shared()
        .Punch([&transform] { return transform.GetLocalScale(); }, [&transform](float s) { transform.SetLocalScale(s); },
               amount, duration, oscillations, elasticity)
        .SetTarget(&transform, &transform.GameObject());
}

// With shortestWay, going from 350 to 10 turns 20 degrees forward and the last value passed to the
// setter is 370, not 10; without it the turn runs 340 degrees back.
Tween Tween::RotateTo(Transform& transform, float endDegrees, float duration, bool shortestWay) {
    return TweenManager::Shared()
        .ToAngle([&transform] { return transform.GetLocalRotation(); },
                 [&transform](float degrees) { transform.SetLocalRotation(degrees); }, endDegrees, duration,
                 shortestWay)
        .SetTarget(&transform, &transform.GameObject());
}

} // namespace Loom
