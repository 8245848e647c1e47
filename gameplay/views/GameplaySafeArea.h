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

    // Its own rectangle; by default the screen's safe area (notches and rounded corners left out).
    RectSource rectangle;
    // The rectangle it is measured against; by default the whole screen.
    RectSource relativeTo;

    // The screen's safe area turned to lower-left-origin pixels.
    static Loom::Rect ScreenSafeArea();
    static Loom::Rect WholeScreen();
    void Store() const;

protected:
    void Awake() override { Store(); }
    void LateUpdate() override { Store(); }
};

} // namespace Loomkit::Api
