#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Runtime {

// Base of components that lay themselves out for the screen size: after each frame's updates,
// when the screen size differs from the one last handled, RefreshLayout() runs and the new size
// is stored. So each one refreshes on its first frame and after every resize or rotation.
class LayoutBehaviour : public Loom::Component {
public:
    // The screen size last handled (0 until the first refresh).
    int width = 0;
    int height = 0;

    virtual void RefreshLayout() = 0;

protected:
    void LateUpdate() final;
};

} // namespace Loomkit::Runtime
