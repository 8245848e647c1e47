/*
 * Plays the current level through queued pointer events, one small step per frame. Update is a
 * state machine: Idle reads the next hint and presses, Dragging walks the finger towards a target
 * pixel, and Settling waits out the pause after a release. The board is only read here, so
 * progress shows up through the movement controller's current tip and its hints model. When a
 * dragged tip reaches its cell, PlanNextStep either extends the same drag or has it released, and
 * Idle then starts afresh from the next hint.
 */
#include "gameplay/autoplay/Autoplayer.h"

#include "core/HintsModel.h"
#include "core/TipModel.h"
#include "engine/app/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "gameplay/controllers/GameplayController.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/scene/GameplayScene.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileView.h"
#include "gameplay/views/TipView.h"

using Loom::PointerEvent;

// Empty while the scene lacks a view or camera, or when no tile view has this id; Update then
// retries in Idle and releases in Dragging.
std::optional<Loom::Vector2> Autoplayer::CellPixel(std::int32_t tileID) const {
    auto* movement = MovementAnimationController::InstanceIfExists();
    const Loom::Camera* camera = FindGameplayCamera();
    if (movement == nullptr || movement->levelView == nullptr || camera == nullptr)
        return std::nullopt;
    TileView* const* view = movement->levelView->tiles.TryGet(tileID);
    if (view == nullptr)
        return std::nullopt;
    return camera->WorldToScreen((*view)->CentrePosition());
}

float Autoplayer::CellPixels() const {
    const auto* movement = MovementAnimationController::InstanceIfExists();
    const Loom::Camera* camera = FindGameplayCamera();
    if (movement == nullptr || camera == nullptr)
        return 40.0f;
    // The orthographic size is half the visible height in world units: a cell spacing of 1 with
    // size 5 on an 800 pixel high screen gives 1 * 800 / 10 = 80 pixels.
    return movement->referenceDistance * static_cast<float>(camera->PixelHeight()) / (2.0f * camera->orthographicSize);
}

// Lifts the finger where it last was. Going through Settling gives the board time to handle the
// release before Idle reads the hints again.
void Autoplayer::Release() {
    Queue().PushPointer(PointerEvent::Kind::Up, finger);
    state = State::Settling;
    wait = settleSeconds;
}

bool Autoplayer::PlanNextStep() {
    // The next cell of a continuing drag: the hint must be a step from the cell the dragged tip stands on.
    auto* movement = MovementAnimationController::InstanceIfExists();
    if (movement == nullptr || movement->currentTipView == nullptr || movement->currentTipView->id != tipID)
        return false;
    const auto hint = movement->hintsModel->GetNextHint();
    const TileModel* standing = movement->levelModel->GetTile(movement->levelModel->tips.At(tipID)->position);
    // A cut has no direction to drag in, and a hint for another cell needs its own press. With the
    // tip on cell 5, only a hint for cell 5 with a direction continues the drag.
    if (!hint || hint->direction == Loomkit::Utils::Math::Point2D::zero || standing == nullptr ||
        hint->targetTileID != standing->id)
        return false;
    const TileModel* next = movement->levelModel->GetTileByPositionAndConnection(standing->position, hint->direction);
    // No neighbour in that direction means a warp; the drag ends here and Idle starts a new one
    // that sets the edge target.
    if (next == nullptr)
        return false;
    targetTileID = next->id;
    edgeTarget.reset();
    // The timeout therefore applies to each cell of a drag, not to the whole drag.
    gestureTime = 0.0f;
    return true;
}

void Autoplayer::Update() {
    auto* controller = GameplayController::InstanceIfExists();
    auto* movement = MovementAnimationController::InstanceIfExists();
    if (controller == nullptr || movement == nullptr || !controller->gameplayInitialized ||
        movement->hintsModel == nullptr)
        return;
    // A drag in progress is let go, and the settle wait stands still until movement is allowed
    // again.
    if (movement->movementBlocked) {
        if (state == State::Dragging)
            Release();
        return;
    }
    // Checked in Idle only, so a drag under way and the pause after it still run to their end.
    if (state == State::Idle && holdWhile && holdWhile())
        return;
    switch (state) {
    case State::Settling:
        // A little slack: the time steps need not add up to the wait exactly.
        wait -= Loom::FrameLoop::Main().DeltaTime();
        if (wait <= 1e-4f)
            state = State::Idle;
        return;
    case State::Idle: {
        // Wait for cuts, passages and jumps to finish playing.
        if (movement->animating || movement->currentTipView != nullptr || movement->AnyTipTeleporting() ||
            (movement->sequencer != nullptr && movement->sequencer->sequenceCount > 0))
            return;
        if (!movement->hintsModel->HasHints()) {
            if (toldNoHints != movement->hintsModel.get())
                Loom::Log::Warning("[Autoplay] This level has no stored hints: there is nothing to play");
            // Remembering the model rather than a flag lets the warning come again for another
            // level's hints model.
            toldNoHints = movement->hintsModel.get();
            return;
        }
        const auto hint = movement->hintsModel->GetNextHint();
        if (!hint)
            return;
        const auto pixel = CellPixel(hint->targetTileID);
        if (!pixel)
            return;
        finger = *pixel;
        ++gesturesStarted;
        if (hint->direction == Loomkit::Utils::Math::Point2D::zero) {
            // A cut: the press does it.
            Queue().PushPointer(PointerEvent::Kind::Down, finger);
            Queue().PushPointer(PointerEvent::Kind::Up, finger);
            state = State::Settling;
            wait = settleSeconds;
            return;
        }
        const TileModel* source = movement->levelModel->GetTile(hint->targetTileID);
        tipID = -1;
        // The hint names a cell, not a tip, so the tip is found by comparing positions.
        for (const auto& [id, tip] : movement->levelModel->tips)
            if (source != nullptr && tip->position == source->position)
                tipID = id;
        const TileModel* next =
            source != nullptr ? movement->levelModel->GetTileByPositionAndConnection(source->position, hint->direction)
                              : nullptr;
        if (tipID < 0 || source == nullptr)
            return;
        edgeTarget.reset();
        if (next != nullptr) {
            targetTileID = next->id;
        } else {
            // A warp: drag past the edge, screen y pointing down.
            targetTileID = -1;
            edgeTarget =
                finger + Loom::Vector2{static_cast<float>(hint->direction.x), -static_cast<float>(hint->direction.y)} *
                             (0.9f * CellPixels());
        }
        gestureTime = 0.0f;
        // The controller has not seen the press yet, so an empty currentTipView must not count as
        // an ended drag until it has been set once.
        dragBegun = false;
        Queue().PushPointer(PointerEvent::Kind::Down, finger);
        state = State::Dragging;
        return;
    }
    case State::Dragging: {
        gestureTime += Loom::FrameLoop::Main().DeltaTime();
        if (gestureTime > gestureTimeout + 1e-4f) {
            Release();
            return;
        }
        // A cell's pixel is worked out anew each frame and so follows the camera, while a warp's
        // edge point stays fixed on the screen.
        const auto target = edgeTarget ? edgeTarget : CellPixel(targetTileID);
        if (movement->currentTipView != nullptr)
            dragBegun = true;
        if (!target || (dragBegun && movement->currentTipView == nullptr)) {
            // Gone, or a teleport or warp passage ended the drag.
            Release();
            return;
        }
        const Loom::Vector2 toTarget = *target - finger;
        // At 20.4 cells a second, a 1/60 s frame and 80 pixels a cell, this is about 27 pixels.
        const float step = cellsPerSecond * Loom::FrameLoop::Main().DeltaTime() * CellPixels();
        if (toTarget.Length() > 0.5f) {
            // The last step lands exactly on the target, so the finger never overshoots and swings
            // back.
            finger = toTarget.Length() <= step ? *target : finger + toTarget.Normalized() * step;
            Queue().PushPointer(PointerEvent::Kind::Move, finger);
            return;
        }
        // At the cell centre: go on once the rules have taken the step.
        TipView* tipView = movement->levelView->tips.At(tipID);
        const bool arrived = tipView->currentTileView() != nullptr && tipView->currentTileView()->id == targetTileID;
        if (!arrived) {
            // Nudge, so that the drag updates while the tip catches up.
            Queue().PushPointer(PointerEvent::Kind::Move, finger);
            return;
        }
        if (!PlanNextStep())
            Release();
        return;
    }
    }
}
