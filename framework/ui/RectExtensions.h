#pragma once

#include "engine/base/Rect.h"

namespace Loom {
class Canvas;
class RectTransform;
} // namespace Loom

namespace Loomkit::Utils::Extensions {

class RectExtensions {
public:
    // The canvas on the rectangle's object or its nearest ancestor; nullptr outside any canvas.
    static Loom::Canvas* GetParentSurface(const Loom::RectTransform& rect);
    // Where the rectangle is on the screen (laid out first if needed), in pixels (x, y = its top-left corner,
    // y down, like pointer positions), its transforms' scales included.
    static Loom::Rect GetWorldRect(const Loom::RectTransform& rect);
};

} // namespace Loomkit::Utils::Extensions
