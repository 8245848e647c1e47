#pragma once

#include <string>

namespace Loom {
class SceneObject;
class RectTransform;
} // namespace Loom

// Small builders for interface trees made in code (the screens' templates): an element is a plain
// scene object with a rectangle.
namespace Loom::UiBuild {

// A child of `parent` with a rectangle.
SceneObject& Element(const std::string& name, SceneObject& parent);
// The object's rectangle, added when it has none yet.
RectTransform& RectOf(SceneObject& object);
// Anchors (0, 0)-(1, 1) inset from the parent's edges by the given margins (canvas units).
void StretchInset(RectTransform& rect, float left, float bottom, float right, float top);

} // namespace Loom::UiBuild
