#pragma once

#include "engine/base/Vector.h"

namespace Loom {

class RectTransform;

// Sizes an element asks for in layout groups and content-size fitters, in canvas units. Texts,
// images, LayoutElement and layout groups themselves implement it; a component of the element
// that implements it is asked (the largest answer wins when there are several).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual Vector2 GetMinSize() { return {}; }
    virtual Vector2 GetPreferredSize() = 0;
    // Share of the spare room the element takes in a group that spreads its children (0: none).
    virtual Vector2 GetFlexibleSize() { return {}; }
};

// Sets its own element's size before the element is placed (content-size fitting).
class ILayoutSelfController {
public:
    virtual ~ILayoutSelfController() = default;
    virtual void FitSize(RectTransform& self) = 0;
};

// Places its element's children once the element's rectangle is known (layout groups).
class ILayoutGroupController {
public:
    virtual ~ILayoutGroupController() = default;
    virtual void ArrangeChildren(RectTransform& self) = 0;
};

} // namespace Loom
