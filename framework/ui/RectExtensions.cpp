/*
 * Finds the canvas a rectangle belongs to and reads its screen rectangle from an up-to-date
 * layout.
 */
#include "framework/ui/RectExtensions.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Loomkit::Utils::Extensions {

Loom::Canvas* RectExtensions::GetParentSurface(const Loom::RectTransform& rect) {
    return rect.GameObject().GetComponentInParent<Loom::Canvas>();
}

Loom::Rect RectExtensions::GetWorldRect(const Loom::RectTransform& rect) {
    // Layout must run before the read; outside a canvas the rectangle is read as it stands.
    if (Loom::Canvas* canvas = GetParentSurface(rect))
        canvas->EnsureLayout();
    return rect.GetScreenRect();
}

} // namespace Loomkit::Utils::Extensions
