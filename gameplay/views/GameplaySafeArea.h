#pragma once

#include "engine/base/Rect.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Loomkit::Api {

// Tells the board where it may be laid out: once per frame (and when created) it stores its
// rectangle, measured from the lower-left corner of `relativeTo`, as the facade's safe area.
// Rectangles are in screen pixels with the origin at the lower-left corner, y up.
class GameplaySafeArea : public Loom::Component {
public:
    using RectSource = std::function<Loom::Rect()>;

    // The board's margin inside the safe area, as a share of the screen's shorter side, so
    // that a board as wide as the screen still keeps clear of its edges.
    static constexpr float MARGIN_SHARE = 0.045f;

    // Its own rectangle; by default the screen's safe area (notches and rounded corners left
    // out) less the margin.
    RectSource rectangle;
    // The rectangle it is measured against; by default the whole screen.
    RectSource relativeTo;

    // The screen's safe area turned to lower-left-origin pixels and inset by the margin.
    static Loom::Rect ScreenSafeArea();
    // `area` inset by `margin` on every side; a side too short for two margins keeps a pixel
    // around its centre.
    static Loom::Rect Inset(const Loom::Rect& area, float margin);
    static float Margin();
    static Loom::Rect WholeScreen();
    void Store() const;

protected:
    void Awake() override { Store(); }
    void LateUpdate() override { Store(); }
};

} // namespace Loomkit::Api
