/*
 * Lays the child screens out in a row and moves the whole row sideways to bring one of them into
 * view. The row's offset is minus the index times the screen width, a rule shared by
 * TransitionScreen() and RefreshLayout(). `currentIndex` changes when a slide starts, while
 * OnTransitionComplete is dispatched when its tween completes.
 */
#include "framework/tabs/ScreenContainer.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdlib>

namespace Loomkit::Tabs {

namespace {
// Adds the rect when it is missing, so callers can use the result without a null check.
Loom::RectTransform& RectOf(Loom::SceneObject& object) {
    if (auto* rect = object.GetComponent<Loom::RectTransform>())
        return *rect;
    return object.AddComponent<Loom::RectTransform>();
}
} // namespace

float ScreenContainer::ScreenWidth() const {
    Loom::Canvas* canvas = RectOf(GameObject()).GetCanvas();
    if (!canvas)
        return static_cast<float>(Loom::Screen::Width());
    // Dividing by the canvas scale gives interface units: an area 1080 wide at scale 2 is 540
    // units.
    return canvas->GetScreenArea().width / canvas->GetScaleFactor();
}

float ScreenContainer::ScreenHeight() const {
    Loom::Canvas* canvas = RectOf(GameObject()).GetCanvas();
    if (!canvas)
        return static_cast<float>(Loom::Screen::Height());
    return canvas->GetScreenArea().height / canvas->GetScaleFactor();
}

float ScreenContainer::Offset() const {
    return RectOf(GameObject()).GetAnchoredPosition().x;
}

void ScreenContainer::SetOffset(float x) {
    RectOf(GameObject()).SetAnchoredPosition({x, 0.0f});
}

bool ScreenContainer::ShowScreen(int index, bool animate) {
    if (index == currentIndex)
        return false;
    TransitionScreen(index, animate);
    return true;
}

void ScreenContainer::TransitionScreen(int index, bool animate) {
    slide.Kill();
    // At a width of 540, screen 2 needs an offset of -1080.
    const float target = -static_cast<float>(index) * ScreenWidth();
    // Uses the old `currentIndex`, so it has to come before the assignment below. Going from
    // screen 0 to 2 takes 2 * 0.1 + 0.25 = 0.45 seconds; the first switch, from -1 to 0, counts as
    // one screen.
    const float duration =
        animate ? static_cast<float>(std::abs(index - currentIndex)) * SLIDE_DURATION_PER_SCREEN + SLIDE_BASE_DURATION
                : 0.0f;
    currentIndex = index;
    // Without animation the row is where it belongs at once; the switch still completes with the
    // next tween update, so a switch is always announced as started before it is announced as done.
    if (duration <= 0.0f)
        SetOffset(target);
    slide = Loom::Tween::To([this] { return Offset(); }, [this](float x) { SetOffset(x); }, target, duration)
                .SetEase(Loom::Ease::OutBack)
                .SetTarget(this, &GameObject())
                .OnComplete([this] { OnTransitionComplete.Dispatch(currentIndex); });
}

void ScreenContainer::RefreshLayout() {
    const float w = ScreenWidth();
    const float h = ScreenHeight();
    Loom::RectTransform& rect = RectOf(GameObject());
    const std::size_t count = GameObject().GetChildCount();
    // Anchor and pivot both sit at the left edge, so offset 0 lines the first screen up with the
    // parent's left side.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({w * static_cast<float>(count), h});
    // Each screen one screen wide, side by side.
    for (std::size_t i = 0; i < count; ++i) {
        Loom::RectTransform& child = RectOf(GameObject().GetChild(i));
        // The anchors span the row's full height, so a height delta of 0 makes the screen exactly
        // as tall as the row.
        child.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        child.SetPivot({0.0f, 0.5f});
        child.SetSizeDelta({w, 0.0f});
        child.SetAnchoredPosition({w * static_cast<float>(i), 0.0f});
    }
    // A running slide sets the offset itself, and at -1 there is no screen to align to, so both
    // cases leave the row alone.
    if (currentIndex >= 0 && !slide.IsActive())
        SetOffset(-static_cast<float>(currentIndex) * w);
}

} // namespace Loomkit::Tabs
