#pragma once

#include "engine/scene/Component.h"

namespace Loom {

// Clips everything below its element (drawing and pointer hits) to the element's rectangle. Masks
// nest: a child inside two masks shows only where both overlap. The element's own graphics are not
// clipped by it. Scroll views put one on their viewport.
class RectMask : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Loom
