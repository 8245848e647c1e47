/*
 * Switching a mask on or off touches no clipping here; it marks the canvas's layout dirty when a
 * RectTransform exists.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Loom {

void RectMask::OnEnable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

void RectMask::OnDisable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

} // namespace Loom
