/*
 * Turns pointer events into scale animations of one target node and into click callbacks. A press
 * shrinks the target and a release brings it back to rest, and both call TryAnimateCTA on
 * completion, which is how the attention pulse resumes after a touch. Pointer handlers, clicks and
 * the pulse ask Interactable first, and the code that scales the target checks LiveTarget before
 * using the raw pointer.
 */
#include "framework/ui/LoomButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/CallbackExtensions.h"

#include <stdexcept>
#include <string>

namespace Loomkit::UI {

using Loom::Sequence;
using Loom::Tween;

void LoomButton::ViewAwake() {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(animationStrength >= MIN_ANIMATION_STRENGTH && animationStrength <= MAX_ANIMATION_STRENGTH))
        throw std::invalid_argument("LoomButton '" + GameObject().GetName() + "': animationStrength " +
                                    std::to_string(animationStrength) + " is outside [0, 0.5]");
    if (!animationTarget)
        animationTarget = &GetTransform();
    LiveTarget(); // starts watching the target's object while it surely exists
}

void LoomButton::ViewDestroyed() {
    // The animations may scale a node that outlives the button; their callbacks must not.
    scaleTweener.Kill();
    ctaTweener.Kill();
}

// The lookup runs once, even when it finds nothing, so a group added after the first call is not
// picked up.
Loom::CanvasGroup* LoomButton::Group() const {
    if (!groupLooked) {
        group = Loom::Weak<Loom::CanvasGroup>(GetComponent<Loom::CanvasGroup>());
        groupLooked = true;
    }
    return group.Get();
}

bool LoomButton::Interactable() const {
    return Loom::CanvasGroup::IsInteractable(GameObject());
}

void LoomButton::SetInteractable(bool interactable) {
    if (Loom::CanvasGroup* found = Group()) {
        found->alpha = interactable ? 1.0f : DISABLED_ALPHA;
        found->interactable = interactable;
    }
}

// The weak reference is rebuilt when the pointer differs from the one last seen, so a new target
// must still exist at the first call after it is assigned. From then on a destroyed target gives
// null instead of a dangling pointer.
Loom::Transform* LoomButton::LiveTarget() {
    if (animationTarget != watchedTarget) {
        watchedTarget = animationTarget;
        watchedObject = Loom::Weak<Loom::SceneObject>(animationTarget ? &animationTarget->GameObject() : nullptr);
    }
    return watchedObject ? animationTarget : nullptr;
}

void LoomButton::KillScale() {
    // Every animation of the target: ours, the attention pulse, and any other scale of it.
    Tween::Kill(animationTarget);
}

void LoomButton::OnPointerDown(const Loom::PointerEventData&) {
    if (!Interactable() || !LiveTarget())
        return;
    KillScale();
    // With the default strength of 0.2 the target shrinks to 0.8. KillScale has also ended a
    // running pulse, so this callback is what starts it again, with its full delay.
    scaleTweener = Tween::ScaleTo(*animationTarget, 1.0f - animationStrength, PRESS_DURATION).OnComplete([this] {
        TryAnimateCTA();
    });
}

void LoomButton::OnPointerUp(const Loom::PointerEventData& data) {
    if (!Interactable() || !LiveTarget())
        return;
    KillScale();
    if (data.dragging) {
        scaleTweener = Tween::ScaleTo(*animationTarget, 1.0f, RELEASE_DURATION);
    } else {
        // With strength 0.2 the scale runs to 1.2 and back to 1. SetTarget ties the whole sequence
        // to the node, because KillScale finds animations by their target.
        scaleTweener = Sequence::Create()
                           .Append(Tween::ScaleTo(*animationTarget, 1.0f + animationStrength, RELEASE_DURATION))
                           .Append(Tween::ScaleTo(*animationTarget, 1.0f, SETTLE_DURATION))
                           .SetTarget(animationTarget, &animationTarget->GameObject());
    }
    scaleTweener.OnComplete([this] { TryAnimateCTA(); });
}

void LoomButton::OnPointerClick(const Loom::PointerEventData&) {
    Click();
}

void LoomButton::Click() {
    if (!Interactable())
        return;
    Utils::Extensions::CallbackExtensions::Dispatch(OnClick);
    AfterClick();
}

void LoomButton::SetCTA(bool value) {
    if (value == cta)
        return;
    cta = value;
    TryAnimateCTA();
}

void LoomButton::TryAnimateCTA() {
    if (cta && Interactable() && LiveTarget()) {
        if (ctaTweener.IsActive())
            return;
        // With strength 0.2 the four loops go 1 to 1.2, 1, 1.2 and 1. Completion calls back here
        // to start the next wait and pulse.
        ctaTweener = Tween::ScaleTo(*animationTarget, 1.0f + animationStrength, CTA_PULSE_DURATION)
                         .SetDelay(ctaDelay)
                         .SetLoops(CTA_LOOPS, Loom::LoopType::Yoyo)
                         .OnComplete([this] { TryAnimateCTA(); });
        return;
    }
    // Cleared before completing: completing runs the pulse's own callback, which lands here again.
    Tween running = ctaTweener;
    ctaTweener = Tween();
    running.Complete();
}

void LoomButton::DumpState(Loom::UiDumpFields& fields) const {
    fields.Add("cta", cta);
}

} // namespace Loomkit::UI
