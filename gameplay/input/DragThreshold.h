#pragma once

#include <cstdint>

namespace Loomkit::Utils::UI {

// Turns a physical drag distance into whole screen pixels, so that drags feel the same on every
// screen. A screen that reports no density gives 0: every movement starts a drag.
inline constexpr float INCH_TO_CM = 2.54f;
inline std::int32_t DragThresholdPixels(float dragThresholdCm, float dotsPerInch) {
    if (!(dotsPerInch > 0.0f) || !(dragThresholdCm > 0.0f))
        return 0;
    return static_cast<std::int32_t>(dragThresholdCm * dotsPerInch / INCH_TO_CM);
}

} // namespace Loomkit::Utils::UI
