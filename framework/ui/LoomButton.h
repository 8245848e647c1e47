#pragma once

#include "engine/base/CallbackList.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiInspector.h"
#include "framework/context/LoomView.h"

namespace Loom {
class CanvasGroup;
class SceneObject;
class Transform;
} // namespace Loom

namespace Loomkit::UI {

// The game's button: a press squashes `animationTarget` to 1 - animationStrength in 0.05 s, a release
// stretches it past its rest scale and settles, and a click runs OnClick. With SetCTA(true) it pulses
// every `ctaDelay` seconds to draw the player's attention. Its alpha and interactivity come from the
// CanvasGroup on its object, when there is one.
//
//     auto& play = object.AddComponent<LoomButton>();
//     play.OnClick.Add([] { StartLevel(); });   // a mediator usually does this (LoomButtonMediator)
class LoomButton : public Context::LoomView,
                   public Loom::IPointerDownHandler,
                   public Loom::IPointerUpHandler,
                   public Loom::IPointerClickHandler,
                   public Loom::IUiDumpState {
public:
    static constexpr float MIN_ANIMATION_STRENGTH = 0.0f;
    static constexpr float MAX_ANIMATION_STRENGTH = 0.5f;
    static constexpr float PRESS_DURATION = 0.05f;
    static constexpr float RELEASE_DURATION = 0.1f;
    static constexpr float SETTLE_DURATION = 0.05f;
    static constexpr float CTA_PULSE_DURATION = 0.1f;
    // Out, back, out, back: the pulse ends at the rest scale.
    static constexpr int CTA_LOOPS = 4;
    static constexpr float DISABLED_ALPHA = 0.5f;

    // What the press animation scales; the button's own node when left unset. Set it while building
    // the button (or later to a live node): its object is watched from then on.
    Loom::Transform* animationTarget = nullptr;
    // Within [MIN_ANIMATION_STRENGTH, MAX_ANIMATION_STRENGTH]; checked when the button is created.
    float animationStrength = 0.2f;
    float ctaDelay = 5.0f;
    Loom::CallbackList<> OnClick;
    bool cta = false;
    // The running attention pulse (inactive when none runs).
    Loom::Tween ctaTweener;

    // False while a group on the button or on one of its parents refuses input (a window that is
    // closing, a disabled button); true without groups.
    bool Interactable() const;
    // Sets the group's flag and its alpha (1, or DISABLED_ALPHA); does nothing without a group.
    void SetInteractable(bool interactable);

    void SetCTA(bool value);
    // Starts the attention pulse when `cta` is set and the button is interactable (one at most);
    // otherwise completes a running pulse at once.
    void TryAnimateCTA();

    // Runs the click as a tap would, when interactable: OnClick, then the button's own reaction.
    void Click();

    void OnPointerDown(const Loom::PointerEventData& data) override;
    void OnPointerUp(const Loom::PointerEventData& data) override;
    void OnPointerClick(const Loom::PointerEventData& data) override;

    // In an interface dump: "cta" while the attention pulse is asked for; interactable as the group says.
    void DumpState(Loom::UiDumpFields& fields) const override;
    bool IsInteractableNow() const override { return Interactable(); }

protected:
    void ViewAwake() override;
    void ViewDestroyed() override;
    // Runs after the OnClick callbacks of a click, so mediators see the state before the click.
    virtual void AfterClick() {}

private:
    Loom::CanvasGroup* Group() const;
    // The animation target while its object exists (a node outside the button may go first).
    Loom::Transform* LiveTarget();
    void KillScale();

    mutable Loom::Weak<Loom::CanvasGroup> group;
    mutable bool groupLooked = false;
    Loom::Tween scaleTweener;
    Loom::Transform* watchedTarget = nullptr;
    Loom::Weak<Loom::SceneObject> watchedObject;
};

} // namespace Loomkit::UI
