/*
 * Converts the platform's safe area into anchors, size and position for a rectangle stretched over
 * its parent. RefreshLayout flips the area to y up, turns its distance from the screen edges into
 * layout units and applies the result. The static helpers do the arithmetic from their arguments
 * alone.
 */
#include "framework/ui/SafeArea.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectExtensions.h"

#include <cstdio>

namespace Loomkit::Utils::UI {

using Loom::Rect;
using Loom::Vector2;

Rect SafeArea::SafeRect(const Rect& topLeftSafeArea, Vector2 screenSize, bool ignoreTop) {
    // On a 540 by 960 screen, an area with y 40 and height 886 gives bottom 34 and top 920; with
    // ignoreTop the top is 960 and the height 926.
    const float bottom = screenSize.y - (topLeftSafeArea.y + topLeftSafeArea.height);
    const float top = ignoreTop ? screenSize.y : screenSize.y - topLeftSafeArea.y;
    return {topLeftSafeArea.x, bottom, topLeftSafeArea.width, top - bottom};
}

SafeArea::Offsets SafeArea::ComputeOffsets(const Rect& safeRect, Vector2 screenSize, float scale) {
    // That area at scale 2 gives min (0, 68) and max (0, -80): positive min and negative max
    // values move the edges inwards.
    return {safeRect.Min() * scale, (safeRect.Max() - screenSize) * scale};
}

std::string SafeArea::Describe(const Rect& rect) {
    char text[128];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", rect.x, rect.y, rect.width,
                  rect.height);
    return text;
}

void SafeArea::RefreshLayout() {
    const Vector2 screenSize{static_cast<float>(Loom::Screen::Width()), static_cast<float>(Loom::Screen::Height())};
    const Rect rect = SafeRect(Loom::Screen::SafeArea(), screenSize, ignoreTop);
    Loom::Log::Info("[SafeArea] Updating with: " + Describe(rect));

    auto& rectTransform = GameObject().RequireComponent<Loom::RectTransform>();
    Loom::Canvas* surface = Extensions::RectExtensions::GetParentSurface(rectTransform);
    // The width is the divisor of the scale below, so zero must stop here, before the rectangle is
    // touched.
    if (!surface || screenSize.x <= 0.0f) {
        Loom::Log::Error("[SafeArea] '" + GameObject().GetName() + "' is not inside a canvas; left as it is");
        return;
    }
    rectTransform.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rectTransform.SetPivot({0.0f, 1.0f});
    // Dividing by the scale factor gives the canvas width in layout units; 1080 units over 540
    // pixels makes the scale 2.
    const float surfaceWidth = surface->GetScreenArea().width / surface->GetScaleFactor();
    const Offsets offsets = ComputeOffsets(rect, screenSize, surfaceWidth / screenSize.x);
    // With the pivot at the upper-left corner: the size grows by the offsets' difference and the
    // pivot sits at the left offset and the top one.
    rectTransform.SetSizeDelta(offsets.max - offsets.min);
    rectTransform.SetAnchoredPosition({offsets.min.x, offsets.max.y});
}

} // namespace Loomkit::Utils::UI
