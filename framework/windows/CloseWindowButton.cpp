#include "framework/windows/CloseWindowButton.h"

#include "engine/scene/SceneObject.h"

namespace Loomkit::Windows {

void CloseWindowButton::Start() {
    if (parentWindow)
        return;
    // From the button's own object up; the root itself is not a window's place.
    for (Loom::SceneObject* object = &GameObject(); object && object->GetParent(); object = object->GetParent())
        if (auto* window = object->GetComponent<Window>()) {
            parentWindow = window;
            return;
        }
}

} // namespace Loomkit::Windows
