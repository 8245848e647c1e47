#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector.h"
#include "framework/runtime/LayoutBehaviour.h"

#include <string>

namespace Loomkit::Utils::UI {

// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers), or with
// `ignoreTop` to the safe area extended up to the top edge (a header that runs under the notch while
// its bottom keeps clear of the home bar). It stretches over its parent, which is expected to cover
// the whole canvas, and refreshes on the first frame and after every resolution change, logging
// "[SafeArea] Updating with: (x:…, y:…, width:…, height:…)".
class SafeArea : public Runtime::LayoutBehaviour {
public:
    bool ignoreTop = false;

    void RefreshLayout() override;

    // The safe area in screen pixels with the origin at the lower-left corner, y up, from the
    // platform's top-left one; with `ignoreTop` its top edge is the screen's.
    static Loom::Rect SafeRect(const Loom::Rect& topLeftSafeArea, Loom::Vector2 screenSize, bool ignoreTop);
    // The offsets of a rectangle stretched over the screen that make it cover `safeRect` (y up),
    // in layout units (`scale` of them per pixel): the lower-left corner's and the upper-right's.
    struct Offsets {
        Loom::Vector2 min;
        Loom::Vector2 max;
    };
    static Offsets ComputeOffsets(const Loom::Rect& safeRect, Loom::Vector2 screenSize, float scale);
    // "(x:0.00, y:34.00, width:540.00, height:926.00)".
    static std::string Describe(const Loom::Rect& rect);
};

} // namespace Loomkit::Utils::UI
