/*
 * Plays two kinds of looping hint: Update steps the arrow by hand, while a tween sequence runs the
 * outline. AnimateForward only sets up state; Update then alternates between growing and wiping
 * until StopAnimation clears both flags. Neither start method hides the other kind, so
 * StopAnimation belongs between a step hint and a cut hint.
 */
#include "gameplay/views/HintView.h"

#include "engine/app/Time.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/AnimationConstants.h"

#include <algorithm>
#include <stdexcept>

float HintView::AnimateForward(Loom::Vector3 position, Loom::Color color, Loomkit::Utils::Math::Point2D direction,
                               float size) {
    if (forwardArrowRenderer != nullptr) {
        forwardArrowRenderer->SetEnabled(true);
        forwardArrowRenderer->SetColor(color);
    }
    SetLength(SIZE_CAP);
    GetTransform().SetLocalRotation(direction.ToDegrees());
    GetTransform().SetPosition(position);
    animatingForward = true;
    timePassed = 0.0f;
    sizeMax = size;
    SetFill(0.0f);
    return 0.0f;
}

float HintView::AnimatePoint(Loom::Vector3 position, Loom::Color color) {
    if (outlineRenderer != nullptr) {
        outlineRenderer->SetEnabled(true);
        outlineRenderer->SetColor(color);
    }
    GetTransform().SetPosition(position);
    // The old loop must end first, or two sequences would scale the same outline.
    hintSequence.Kill();
    if (outlineTransform != nullptr) {
        // Each loop goes from 1 to 0.75 and back to 1, so starting at 1 makes the restart
        // seamless.
        outlineTransform->SetLocalScale(1.0f);
        hintSequence =
            Loom::Sequence::Create()
                .Append(Loom::Tween::ScaleTo(*outlineTransform, 0.75f, AnimationConstants::HINT_POINT_DURATION)
                            .SetEase(Loom::Ease::OutCubic))
                .Append(Loom::Tween::ScaleTo(*outlineTransform, 1.0f, AnimationConstants::HINT_POINT_DURATION)
                            .SetEase(Loom::Ease::InCubic))
                .SetLoops(-1, Loom::LoopType::Restart)
                .SetTarget(this, &GameObject());
    }
    return 0.0f;
}

float HintView::StopAnimation() {
    hintSequence.Kill();
    if (forwardArrowRenderer != nullptr)
        forwardArrowRenderer->SetEnabled(false);
    if (outlineRenderer != nullptr)
        outlineRenderer->SetEnabled(false);
    animatingForward = false;
    animatingBackward = false;
    return 0.0f;
}

void HintView::OnDestroy() {
    hintSequence.Kill();
}

void HintView::Update() {
    const float dt = Loom::Time::deltaTime();
    const float speed = AnimationConstants::HINT_FORWARD_SPEED;
    if (animatingForward) {
        timePassed += dt;
        const float t = std::min(1.0f, std::max(0.0f, timePassed * speed));
        // With sizeMax 2, t = 0.5 gives length 1. A size of zero meets the test below at once and
        // goes straight to the wipe.
        const float length = SIZE_CAP + (sizeMax - SIZE_CAP) * t;
        SetLength(length);
        if (length >= sizeMax) {
            SetLength(sizeMax);
            antiFill = 0.0f;
            SetFill(0.0f);
            timePassed = 0.0f;
            animatingForward = false;
            animatingBackward = true;
        }
    } else if (animatingBackward) {
        timePassed += dt;
        antiFill = std::min(1.0f, timePassed * speed);
        SetFill(antiFill);
        if (antiFill >= 1.0f) {
            antiFill = 0.0f;
            SetFill(0.0f);
            // The length drops to zero together with the wipe reset; otherwise the whole arrow
            // would show again for a frame before growing.
            SetLength(0.0f);
            timePassed = 0.0f;
            animatingBackward = false;
            animatingForward = true;
        }
    }
}

HintView& HintFactory::CreateHintView(Loom::SceneObject& parent) {
    return Loom::Instantiate<HintView>(RequireInstance().hintViewTemplate, &parent);
}
