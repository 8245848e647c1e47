/*
 * Turns the object each frame by elapsed time, independent of frame rate.
 */
#include "framework/ui/RotationAnimation.h"

#include "engine/app/Time.h"
#include "engine/scene/Transform.h"

namespace Loomkit::Utils::UI {

void RotationAnimation::Update() {
    GetTransform().Rotate(Loom::Time::deltaTime() * speed);
}

} // namespace Loomkit::Utils::UI
