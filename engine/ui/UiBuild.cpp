/*
 * Builds interface elements as scene objects with a rectangle and sets rectangles to fill their
 * parent.
 */
#include "engine/ui/UiBuild.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Loom::UiBuild {

SceneObject& Element(const std::string& name, SceneObject& parent) {
    SceneObject& object = SceneObject::Create(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

RectTransform& RectOf(SceneObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>())
        return *rect;
    return object.AddComponent<RectTransform>();
}

// The size delta is relative to the parent: left 10 and right 30 make the rectangle 40 narrower
// and move its centre by -10.
void StretchInset(RectTransform& rect, float left, float bottom, float right, float top) {
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-(left + right), -(bottom + top)});
    rect.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

} // namespace Loom::UiBuild
