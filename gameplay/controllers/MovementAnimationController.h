#pragma once

#include "core/GameplayModel.h"
#include "core/HintData.h"
#include "core/HintsModel.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/runtime/Singleton.h"

#include <memory>
#include <optional>
#include <vector>

class LevelView;
class TileView;
class TipView;
class ConnectionView;
class WarpMovement;
class ColorConfig;
namespace Loomkit::Utils::AnimationSequencer {
class AnimationSequence;
class AnimationSequencer;
} // namespace Loomkit::Utils::AnimationSequencer

// Where the player's input meets the move rules: the dragged tip follows the finger within one
// cell, strips stretch and shrink between cells, moves and undos are committed when the tip
// enters a neighbouring cell, pressed cells cut their path back, and teleport passages and cuts
// play as sequences. While the finger is held further away than the next cell (a fast swipe), the
// tip goes on stepping towards it, one cell a frame with every rule check, until it stands under
// the finger or is blocked; a drag that began on a cell (a press that cut the path there, or the
// source) draws on the path of the tip standing there. A refused step shakes the cell in the way;
// a press on a destination not yet reached pulses its source. It also keeps the hint arrow up to
// date and blocks input after the win.
class MovementAnimationController : public Loomkit::Runtime::Singleton<MovementAnimationController> {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    LevelView* levelView = nullptr;
    GameplayModel* gameplayModel = nullptr;
    LevelModel* levelModel = nullptr;
    const ColorConfig* colorConfig = nullptr;
    Loomkit::Utils::AnimationSequencer::AnimationSequencer* sequencer = nullptr;
    std::unique_ptr<HintsModel> hintsModel;
    TipView* currentTipView = nullptr;
    ConnectionView* currentConnectionView = nullptr;
    std::optional<HintData> previousHint;
    float referenceDistance = 1.0f;
    bool movementBlocked = false;
    bool animating = false;
    // A tip grabbed while a cut played; its drag starts once the cut is over.
    std::int32_t waitingTipID = -1;
    bool gameplayModelCallbacksAttached = false;
    bool hintsEnabled = false;

    MovementAnimationController();
    ~MovementAnimationController() override;

    // Connects the board's views to the rules through the scene's controller.
    // The controller keeps the rules (and through them the board) alive while it is attached.
    static void Initialize(LevelView& levelView, std::shared_ptr<GameplayModel> gameplayModel, bool hintsEnabled);
    void Setup(LevelView& levelView, std::shared_ptr<GameplayModel> gameplayModel, bool hintsEnabled);

    // Input handlers; positions are 2D world points.
    void OnSwipeStarted(std::int32_t tipID);
    void OnSwipe(std::int32_t tipID, Loom::Vector2 position);
    void OnSwipeEnded(std::int32_t tipID, Loom::Vector2 position);
    void OnTileRaycastHit(std::int32_t tileID);
    void OnTileClicked(std::int32_t tileID);
    // Drags that began on a cell, handed to the tip standing there.
    void OnTileSwipeStarted(std::int32_t tileID);
    void OnTileSwipe(std::int32_t tileID, Loom::Vector2 position);
    void OnTileSwipeEnded(std::int32_t tileID, Loom::Vector2 position);
    // One cell towards the held finger, with the rules' checks; false when the tip stands under the
    // finger, is blocked, or no drag is held.
    bool StepTowardsPointer();

    void OnGameplayWon();
    void DisableAnimating() { animating = false; }
    void OnTurnOnHints();
    void OnTurnOffHints();

    // Internal steps, public for tests.
    void HandleConnection(bool undo, Point2D swipeDirection);
    bool AnyTipTeleporting() const;
    void FinishConnectionView();
    void FillTile(TileView& tileView, const TileModel& tileModel, const TipModel& tipModel, bool layer2);
    void HandleSingleUndo(const GameplayEventData& data);
    void HandleChainUndo(const std::vector<GameplayEventData>& data);
    void HandleTeleportUndo(Loomkit::Utils::AnimationSequencer::AnimationSequence& mainSequence,
                            const GameplayEventData& data);
    void HandleHints();
    void AttachToTips();
    void AttachToTiles();
    void CalculateReferenceDistance();

    TileView& ViewOf(const TileModel& tile) const;
    TipView& ViewOf(const TipModel& tip) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    TipModel& CurrentTip() const;
    void Detach();

    std::shared_ptr<GameplayModel> gameplayModelOwner;
    // The level's callbacks (its tips', tiles' and rules' and the sequencer's), dropped together
    // when the next level is set up; declared after the rules' owner so they go first.
    std::vector<Loom::Connection> levelConnections;
    // Shakes the cell that refused the step from `standing` in `direction`, once until the finger
    // comes back or another cell refuses.
    void ShowBlocked(const TileView& standing, Point2D direction);
    // The cell the tip stands on at `view`'s position, as the rules have it; -1 for none.
    std::int32_t TipStandingOn(std::int32_t tileID) const;

    // The finger of the drag held now (world), while a tip is dragged or waits for a cut to end.
    std::optional<Loom::Vector2> heldPointer;
    // A move or undo was committed in this frame (the tip steps at most one cell a frame).
    bool steppedThisFrame = false;
    // The cell whose refusal was last shown, so a held finger does not shake it again and again.
    Point2D lastBlockedCell{-1, -1};
    bool blockedShown = false;
    // The tip a drag begun on a cell drives.
    std::int32_t tileDragTipID = -1;
    // Jumps over the board's edge through warp cells.
    std::unique_ptr<WarpMovement> warp;
};
