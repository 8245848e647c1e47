/*
 * Animates a path's tip: it pulses at rest, slides or jumps to another cell, and grows and fades
 * on a win, while swipes are passed on with the tip's id. The tip's own transform carries the
 * position and the disc's transform the scale, so sliding and pulsing do not disturb each other.
 * Pulse, jump and win all change that one scale, and a running jump has priority: the others wait
 * for Landed. Update looks for cells only between MovementStarted and MovementEnded.
 */
#include "gameplay/views/TipView.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/input/TipSwipeController.h"
#include "gameplay/views/TileView.h"

using Loom::Tween;

TipView::~TipView() = default;

void TipView::Awake() {
    if (swipeController == nullptr)
        swipeController = GetComponent<TipSwipeController>();
    if (swipeController == nullptr)
        return;
    KeepConnection(swipeController->OnSwipeStart.Add([this] { SwipeStart.Dispatch(id); }));
    KeepConnection(swipeController->OnSwipe.Add([this](Loom::Vector2 position) { Swipe.Dispatch(id, position); }));
    KeepConnection(
        swipeController->OnSwipeEnded.Add([this](Loom::Vector2 position) { SwipeEnded.Dispatch(id, position); }));
}

void TipView::OnDestroy() {
    // Each group of tweens has its own key: slides use the tip's transform, the jump the tip
    // itself, the pulse and win growth the disc's transform, and the fade its renderer. The jump's
    // callbacks use this object, so they must not outlive it.
    Tween::Kill(&GetTransform(), false);
    Tween::Kill(this, false);
    if (spriteTransform != nullptr)
        Tween::Kill(spriteTransform, false);
    if (spriteRenderer != nullptr)
        Tween::Kill(spriteRenderer, false);
}

void TipView::TileViewChanged(TileView* view) {
    // Held weakly, so Update has to cope with the cell being gone.
    currentTile = Loom::Weak<TileView>(view);
}

void TipView::Initialize(std::int32_t id, Loom::Color color) {
    this->id = id;
    if (spriteRenderer != nullptr)
        spriteRenderer->SetColor(color);
    StartIdlePulse();
}

// The disc's tweens are stopped through their handles, never by the disc transform's key: that would also
// kill a running jump, whose shrink and growth are tweens of the same transform.
void TipView::StartIdlePulse() {
    if (spriteTransform == nullptr)
        return;
    pulse.Kill();
    // A running jump restarts the pulse when it lands.
    if (IsTeleporting())
        return;
    // Fixes the low end, so the pulse swings between 0.8 and 1 wherever the scale was before.
    spriteTransform->SetLocalScale(0.8f);
    pulse =
        Tween::ScaleTo(*spriteTransform, 1.0f, AnimationConstants::TIP_CTA_DURATION).SetLoops(-1, Loom::LoopType::Yoyo);
}

void TipView::EndCTAAnimation() {
    if (spriteTransform == nullptr)
        return;
    pulse.Kill();
    // During a jump the scale belongs to the jump, so it is not reset here.
    if (!IsTeleporting())
        spriteTransform->SetLocalScale(1.0f);
}

void TipView::MovementStarted() {
    isMoving = true;
    EndCTAAnimation();
}

void TipView::MovementEnded() {
    isMoving = false;
    StartIdlePulse();
}

float TipView::Move(Loom::Vector3 target, float duration, float reportedDuration) {
    // Stopped without completing, so the new slide starts from where the tip is now.
    Tween::Kill(&GetTransform(), false);
    Tween::MoveTo(GetTransform(), target, duration);
    return reportedDuration;
}

float TipView::Teleport(Loom::Vector3 target, float duration, float reportedDuration) {
    Tween::Kill(&GetTransform(), false);
    // With a duration of 0.4 the disc shrinks until 0.19, the tip changes place at that moment,
    // and the disc grows from 0.21 to 0.4. The duration must exceed 0.02 for both halves to have a
    // positive length.
    const float h = duration * 0.5f;
    // With no disc to shrink, the tip is placed at once and the movement ends here.
    if (spriteTransform == nullptr) {
        GetTransform().SetPosition(target);
        MovementEnded();
        return reportedDuration;
    }
    pulse.Kill();
    jump.Kill();
    // Keyed to the tip itself, so that nothing stopping the disc's tweens by key cancels the jump.
    jump = Loom::Sequence::Create()
               .Append(Tween::ScaleTo(*spriteTransform, 0.0f, h - 0.01f).SetTarget(this, &GameObject()))
               .InsertCallback(h - 0.01f, [this, target] { GetTransform().SetPosition(target); })
               .Insert(h + 0.01f, Tween::ScaleTo(*spriteTransform, 1.0f, h - 0.01f).SetTarget(this, &GameObject()))
               .OnComplete([this] { Landed(); })
               .SetTarget(this, &GameObject());
    return reportedDuration;
}

bool TipView::IsTeleporting() const {
    return jump.IsActive();
}

void TipView::Landed() {
    // Cleared first, because StartIdlePulse asks IsTeleporting and would skip the pulse if the
    // finished jump still counted as active.
    jump = {};
    if (!winPending) {
        MovementEnded();
        return;
    }
    // MovementEnded is not called on this path, since its idle pulse would fight the win growth
    // over the scale; the flag is cleared by hand so that Update stops probing.
    winPending = false;
    isMoving = false;
    PlayWin();
}

float TipView::AnimateWin() {
    pulse.Kill();
    // A winning jump lands first; the disc grows and fades at the destination.
    if (IsTeleporting())
        winPending = true;
    else
        PlayWin();
    return 0.0f;
}

void TipView::PlayWin() {
    if (spriteTransform != nullptr) {
        winScale.Kill();
        winScale =
            Tween::ScaleTo(*spriteTransform, 3.0f, AnimationConstants::TIP_WIN_DURATION).SetEase(Loom::Ease::OutSine);
    }
    if (spriteRenderer != nullptr) {
        // The fade touches only the renderer, so stopping it by key cannot harm a jump.
        Tween::Kill(spriteRenderer, false);
        Tween::FadeTo(*spriteRenderer, 0.0f, AnimationConstants::TIP_WIN_DURATION).SetEase(Loom::Ease::OutSine);
    }
}

void TipView::Update() {
    if (!isMoving)
        return;
    const Loom::Transform& probe = rootTransform != nullptr ? *rootTransform : GetTransform();
    const TileView* current = currentTile.Get();
    for (Loom::Collider2D* hit : Loom::Physics2D::OverlapPointAll(probe.GetPosition().XY())) {
        auto* tile = hit->GameObject().GetComponentInParent<TileView>();
        // Skips colliders that belong to no cell and the cell the tip is already on. Only the
        // first other cell is reported per update, and it is reported again on the next one unless
        // TileViewChanged has made it current.
        if (tile != nullptr && (current == nullptr || tile->id != current->id)) {
            tile->OnRaycastHit();
            return;
        }
    }
}
