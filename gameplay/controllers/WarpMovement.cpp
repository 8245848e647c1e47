/*
 * Handles drag steps for which the level finds no connected tile: it leans the tip outward and,
 * from half of referenceDistance on, turns the step into a rules move or an undo. HandleSwipe
 * makes that decision and Jump carries it out, both working directly on the movement controller's
 * state. Where Jump teleports the tip, it also clears the controller's current tip.
 */
#include "gameplay/controllers/WarpMovement.h"

#include "core/TileModel.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/views/TileView.h"
#include "gameplay/views/TipView.h"

bool WarpMovement::HandleSwipe(TileView& standing, Point2D direction, float along, Loom::Vector3 lean, bool undo) {
    const LevelModel& level = *controller.levelModel;
    const TileModel* tile = level.GetTile(standing.id);
    // An unknown tile id gives false too, the same answer as an ordinary step to a neighbour.
    if (tile == nullptr || level.GetTileByPositionAndConnection(tile->position, direction) != nullptr)
        return false;
    // Off the board's edge: only a warp leads there. The tip leans out and jumps once its centre has
    // crossed the edge.
    controller.currentTipView->Move(standing.GetTransform().GetPosition() + lean * 0.5f,
                                    AnimationConstants::TIP_MOVEMENT_DURATION,
                                    AnimationConstants::TIP_MOVEMENT_DURATION);
    controller.FinishConnectionView();
    // With a referenceDistance of 2 the jump starts at along = 1.0; below that the tip just leans,
    // yet the update still counts as handled.
    if (along >= 0.5f * controller.referenceDistance)
        Jump(undo, direction);
    return true;
}

void WarpMovement::Jump(bool undo, Point2D direction) {
    TipView& tipView = *controller.currentTipView;
    GameplayModel& rules = *controller.gameplayModel;
    const std::int32_t tip = tipView.id;
    TileView* landing = nullptr;
    if (undo) {
        const std::vector<GameplayEventData> records = rules.HandlePlayerUndo(tip);
        // Several records are left wholly to the controller's chain undo; the teleport and the
        // reset of the current tip below belong to a single step.
        if (records.size() > 1) {
            controller.HandleChainUndo(records);
            controller.HandleHints();
            return;
        }
        if (records.empty())
            return;
        controller.HandleSingleUndo(records.front());
        landing = &controller.ViewOf(*records.front().destination);
    } else {
        const GameplayEventData record = rules.HandlePlayerMove(tip, direction);
        landing = &controller.ViewOf(*record.destination);
        controller.FillTile(*landing, *record.destination, *record.tip, record.layer2);
        tipView.TileViewChanged(landing);
    }
    tipView.Teleport(landing->GetTransform().GetPosition(), AnimationConstants::TIP_TELEPORT_DURATION, 0.0f);
    controller.currentTipView = nullptr;
    controller.HandleHints();
}
