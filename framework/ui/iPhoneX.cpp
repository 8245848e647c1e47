/*
 * Awake destroys the whole object, with its other components and children.
 */
#include "framework/ui/iPhoneX.h"

#include "engine/scene/SceneObject.h"

namespace Loomkit::Utils::UI {

void iPhoneX::Awake() {
    GameObject().Destroy();
}

} // namespace Loomkit::Utils::UI
