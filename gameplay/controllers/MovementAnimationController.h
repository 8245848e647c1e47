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
// play as sequences. It also keeps the hint arrow up to date and blocks input after the win.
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
    void OnDestroy() override;

private:
    TipModel& CurrentTip() const;
    void Detach();

    struct ViewHandles {
        Loom::Weak<Loom::Object> view;
        std::vector<Loom::CallbackHandle> handles;
    };
    std::shared_ptr<GameplayModel> gameplayModelOwner;
    std::vector<ViewHandles> tipHandles;
    std::vector<ViewHandles> tileHandles;
    Loom::CallbackHandle wonHandle;
    Loom::CallbackHandle sequencesDoneHandle;
    Loom::Weak<Loom::Object> sequencerRef;
    Loom::CallbackHandle hintsOnHandle;
    Loom::CallbackHandle hintsOffHandle;
    // Jumps over the board's edge through warp cells.
    std::unique_ptr<WarpMovement> warp;
};
