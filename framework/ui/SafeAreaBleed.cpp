/*
 * Stretches a rectangle back over the whole screen by recomputing the insets of the SafeArea on
 * its parent and applying them with the opposite sign.
 */
#include "framework/ui/SafeAreaBleed.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/RectExtensions.h"
#include "framework/ui/SafeArea.h"

namespace Loomkit::Utils::UI {

using Loom::Vector2;

void SafeAreaBleed::RefreshLayout() {
    auto& rectTransform = GameObject().RequireComponent<Loom::RectTransform>();
    rectTransform.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rectTransform.SetPivot({0.0f, 1.0f});
    const Loom::SceneObject* parent = GameObject().GetParent();
    const SafeArea* frame = parent ? parent->GetComponent<SafeArea>() : nullptr;
    const Vector2 screenSize{static_cast<float>(Loom::Screen::Width()), static_cast<float>(Loom::Screen::Height())};
    Loom::Canvas* surface = Extensions::RectExtensions::GetParentSurface(rectTransform);
    // Also guards the division by the screen width below.
    if (!frame || !surface || screenSize.x <= 0.0f) {
        rectTransform.SetSizeDelta({0.0f, 0.0f});
        rectTransform.SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    // The parent's offsets from the screen's edges, undone.
    const float surfaceWidth = surface->GetScreenArea().width / surface->GetScaleFactor();
    // Computed afresh from the screen and the parent's ignoreTop, not read from its rectangle, so
    // it does not matter whether the parent has refreshed yet.
    const SafeArea::Offsets parentOffsets =
        SafeArea::ComputeOffsets(SafeArea::SafeRect(Loom::Screen::SafeArea(), screenSize, frame->ignoreTop),
                                 screenSize, surfaceWidth / screenSize.x);
    const Vector2 min = -parentOffsets.min, max = -parentOffsets.max;
    // If the parent is inset 34 at the bottom and 44 at the top, min.y is -34 and max.y is 44, so
    // the height grows by 78. The pivot is the top-left corner, hence the position takes min.x and
    // max.y.
    rectTransform.SetSizeDelta(max - min);
    rectTransform.SetAnchoredPosition({min.x, max.y});
}

} // namespace Loomkit::Utils::UI
