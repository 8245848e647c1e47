#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Rect.h"

#include <optional>

namespace Loom {

// The screen the game draws into, in pixels with the origin at the top-left corner and y down
// (the same space as pointer positions). The platform backend keeps it up to date.
class Screen {
public:
    // Density used when the display does not report one.
    static constexpr float DEFAULT_DPI = 96.0f;

    static int Width() { return State().width; }
    static int Height() { return State().height; }
    static float Dpi() { return State().dpi; }

    // The part of the screen not covered by notches or rounded corners, as a rectangle whose x, y is
    // its top-left corner. The whole screen unless a simulated safe area was set; always clipped to the screen.
    static Rect SafeArea();

    // Called by the backend (and tests). Dispatches Resized when the size changes.
    static void SetSize(int width, int height);
    // A non-positive or missing value means "unknown": the default density is used.
    static void SetDpi(std::optional<float> dpi);
    // Simulates a notch (`--safe-area x,y,w,h`); nullopt restores the whole screen. Throws on a negative size.
    static void SetSafeAreaOverride(std::optional<Rect> area);

    // (width, height) after every size change.
    static CallbackList<int, int>& Resized() { return State().resized; }

private:
    struct Data {
        int width = 540;
        int height = 960;
        float dpi = DEFAULT_DPI;
        std::optional<Rect> safeArea;
        CallbackList<int, int> resized;
    };
    static Data& State();
};

} // namespace Loom
