/*
 * Turns a boolean state into colour and knob position. Clicks and SetActive change isActive and
 * then go through Refresh, which first completes whatever is still running and then starts new
 * tweens from settled values. ShowState uses the same path but completes the new tweens
 * immediately, so both routes end in the same look.
 */
#include "framework/ui/LoomToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UiTweens.h"

namespace Loomkit::UI {

using Loom::Tween;
using Loom::Vector2;

void LoomToggle::ViewAwake() {
    // Read before ShowState below, because Refresh places the knob at startX or its mirror.
    if (button)
        startX = button->GetAnchoredPosition().x;
    LoomButton::ViewAwake();
    // A toggle shows its state when it appears; only changes animate.
    ShowState();
}

void LoomToggle::ShowState() {
    Refresh();
    FinishAnimations();
}

void LoomToggle::AfterClick() {
    if (handlesClicks)
        HandleClick();
}

void LoomToggle::HandleClick() {
    if (!toggleOnClick)
        return;
    isActive = !isActive;
    Refresh();
}

void LoomToggle::SetActive(bool active) {
    if (active == isActive)
        return;
    isActive = active;
    Refresh();
}

void LoomToggle::SetActiveColor(Loom::Color color) {
    activeColor = color;
    Refresh();
}

void LoomToggle::FinishAnimations() {
    if (Loom::Image* image = background.Get())
        Tween::Kill(image, true);
    if (Loom::RectTransform* knob = button.Get())
        Tween::Kill(knob, true);
}

void LoomToggle::Refresh() {
    // Completing rather than just stopping matters: the size read below must be the knob's resting
    // size, or repeated quick switches would build on a half-squashed one.
    FinishAnimations();
    if (Loom::Image* image = background.Get())
        Tween::ColorTo(*image, isActive ? activeColor : inactiveColor, SWITCH_DURATION);
    Loom::RectTransform* found = button.Get();
    if (!found)
        return;
    Loom::RectTransform& knob = *found;
    // With startX at -30, on slides to 30 and off returns to -30.
    AnchoredXTo(knob, isActive ? -startX : startX, SWITCH_DURATION).SetEase(Loom::Ease::OutBack);
    // The squash stretches the knob's rectangle about its pivot, there and back.
    const Vector2 size = knob.GetSizeDelta();
    // Two loops of 0.125 s fill the 0.25 s slide, and the yoyo ends at the starting size.
    SizeDeltaTo(knob, {size.x * SQUASH_X, size.y * SQUASH_Y}, SQUASH_DURATION)
        .SetEase(Loom::Ease::Linear)
        .SetLoops(2, Loom::LoopType::Yoyo);
}

void LoomToggle::DumpState(Loom::UiDumpFields& fields) const {
    LoomButton::DumpState(fields);
    fields.Add("isOn", isActive);
}

} // namespace Loomkit::UI
