/*
 * Switches the target on during Awake, or does nothing when the weak reference is empty.
 */
#include "framework/runtime/EnableOnAwake.h"

namespace Loomkit::Runtime {

void EnableOnAwake::Awake() {
    if (Loom::Component* target = behaviour.Get())
        target->SetEnabled(true);
}

} // namespace Loomkit::Runtime
