/*
 * Pointer handlers that animate the button's scale and turn the first click into a stored consent
 * and a scene load.
 */
#include "framework/consent/GDPRAcceptButton.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"

namespace Loomkit::GDPR {

void GDPRAcceptButton::OnPointerDown(const Loom::PointerEventData&) {
    // Ends a release tween still running after a quick second press, so two tweens never drive one
    // scale.
    Loom::Tween::Kill(&GetTransform());
    Loom::Tween::ScaleTo(GetTransform(), PRESSED_SCALE, PRESS_DURATION);
}

void GDPRAcceptButton::OnPointerUp(const Loom::PointerEventData&) {
    Loom::Tween::Kill(&GetTransform());
    Loom::Tween::ScaleTo(GetTransform(), 1.0f, RELEASE_DURATION);
}

void GDPRAcceptButton::OnPointerClick(const Loom::PointerEventData&) {
    if (loading)
        return;
    loading = true;
    isAccepted.Value(true);
    Loom::Log::Info("[GDPR] Consent given");
    Loom::SceneManager::LoadSceneAsync(SPLASH_SCENE);
}

} // namespace Loomkit::GDPR
