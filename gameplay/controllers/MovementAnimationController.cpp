/*
 * Turns drags, presses and the rules' answers into movement of tips, strips and cell fills. Setup
 * binds one level: it stores the model and views, subscribes to their events and measures the cell
 * spacing. A drag then runs from OnSwipeStarted through OnSwipe, which leans the tip and stretches
 * a strip, to OnTileRaycastHit, which commits a step to the rules and updates the views, and ends
 * in OnSwipeEnded. LateUpdate continues a held drag between input events. The shared state is
 * currentTipView for the active drag, waitingTipID for a postponed one, and animating, which holds
 * back new drags and cuts until the sequencer reports completion.
 */
#include "gameplay/controllers/MovementAnimationController.h"

#include "core/Directions.h"
#include "core/TileModel.h"
#include "core/TipModel.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/api/LoomApi.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/GameplayFeedback.h"
#include "gameplay/animations/GameplayAnimations.h"
#include "gameplay/controllers/WarpMovement.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/ConnectionView.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileViewKinds.h"
#include "gameplay/views/TipView.h"

#include <cmath>
#include <stdexcept>

using Loomkit::Api::LoomApi;
using Loomkit::Utils::AnimationSequencer::AnimationSequence;
using Loomkit::Utils::AnimationSequencer::AnimationSequencer;
using Loomkit::Utils::Math::DirectionTetra;

namespace {

// A sequence of one step on one view.
template <typename Step, typename... Args> std::unique_ptr<AnimationSequence> On(Loom::Object& target, Args&&... args) {
    // The target goes to the sequence itself, while the remaining arguments are forwarded to the
    // step's constructor, so a call site names just the step type and its values.
    auto sequence = std::make_unique<AnimationSequence>(&target, false);
    sequence->Add<Step>(std::forward<Args>(args)...);
    return sequence;
}

float Distance(const Loom::Transform& a, const Loom::Transform& b) {
    return Loom::Vector3::Distance(a.GetPosition(), b.GetPosition());
}

} // namespace

// The warp member is declared last, so the other members already have their initial values when
// the helper receives a reference to this controller.
MovementAnimationController::MovementAnimationController() : warp(std::make_unique<WarpMovement>(*this)) {}

// Defaulted here because the header only forward-declares WarpMovement, and destroying the
// unique_ptr needs the complete type.
MovementAnimationController::~MovementAnimationController() = default;

void MovementAnimationController::Awake() {
    // These subscriptions stay out of levelConnections, so Detach does not drop them when a level
    // changes. They can therefore fire before the first Setup, which is why the two handlers check
    // their pointers for null.
    KeepConnection(LoomApi::HintsActivated.Add([this] { OnTurnOnHints(); }));
    KeepConnection(LoomApi::HintsDeactivated.Add([this] { OnTurnOffHints(); }));
}

void MovementAnimationController::OnDestroy() {
    // The level's callbacks capture this, so they have to be dropped before the controller goes
    // away.
    Detach();
}

void MovementAnimationController::Detach() {
    // Whatever of the last level is gone already (its views, its rules) has let go by itself.
    levelConnections.clear();
    gameplayModelCallbacksAttached = false;
}

void MovementAnimationController::Initialize(LevelView& levelView, std::shared_ptr<GameplayModel> gameplayModel,
                                             bool hintsEnabled) {
    RequireInstance().Setup(levelView, std::move(gameplayModel), hintsEnabled);
}

void MovementAnimationController::Setup(LevelView& view, std::shared_ptr<GameplayModel> model, bool hints) {
    // The old subscriptions go before the model is replaced, since assigning the new owner may
    // destroy the old model. The order below matters too: attaching the tips needs levelModel, and
    // the final HandleHints needs hintsModel and the hintsEnabled flag.
    Detach();
    levelView = &view;
    // Shared ownership sits in gameplayModelOwner; the plain gameplayModel pointer is an alias for
    // it and is valid as long as the owner is not reassigned.
    gameplayModelOwner = std::move(model);
    gameplayModel = gameplayModelOwner.get();
    levelConnections.push_back(gameplayModel->GameplayWon.Add([this] { OnGameplayWon(); }));
    gameplayModelCallbacksAttached = true;

    levelModel = gameplayModel->levelModel;
    colorConfig = &ColorConfigProvider::GetColorConfig();
    sequencer = &AnimationSequencer::RequireInstance();
    hintsModel = std::make_unique<HintsModel>(*gameplayModel);
    if (!hintsModel->HasHints())
        Loom::Log::Warning("[Hints] This level has no stored hints for every path: it plays without hints");

    AttachToTips();
    AttachToTiles();
    CalculateReferenceDistance();
    movementBlocked = false;
    // The animating flag covers every running sequence at once: it falls when the sequencer
    // reports that all are complete, not when one particular cut ends.
    levelConnections.push_back(sequencer->OnAllSequencesComplete.Add([this] { DisableAnimating(); }));
    hintsEnabled = hints;
    HandleHints();
}

void MovementAnimationController::AttachToTips() {
    for (auto& [tipID, tipView] : levelView->tips) {
        levelConnections.push_back(tipView->SwipeStart.Add([this](std::int32_t id) { OnSwipeStarted(id); }));
        levelConnections.push_back(
            tipView->Swipe.Add([this](std::int32_t id, Loom::Vector2 position) { OnSwipe(id, position); }));
        levelConnections.push_back(
            tipView->SwipeEnded.Add([this](std::int32_t id, Loom::Vector2 position) { OnSwipeEnded(id, position); }));
        // Gives the view its starting cell from the rules' position. OnSwipe does nothing for a
        // tip whose current tile view is null, so a tip without a cell cannot be dragged.
        const TileModel* tile = levelModel->GetTile(levelModel->tips.At(tipID)->position);
        tipView->TileViewChanged(tile != nullptr ? &ViewOf(*tile) : nullptr);
    }
}

void MovementAnimationController::AttachToTiles() {
    for (auto& [tileID, tileView] : levelView->tiles) {
        levelConnections.push_back(tileView->Clicked.Add([this](std::int32_t id) { OnTileClicked(id); }));
        levelConnections.push_back(tileView->RaycastHit.Add([this](std::int32_t id) { OnTileRaycastHit(id); }));
        levelConnections.push_back(tileView->SwipeStart.Add([this](std::int32_t id) { OnTileSwipeStarted(id); }));
        levelConnections.push_back(
            tileView->Swipe.Add([this](std::int32_t id, Loom::Vector2 position) { OnTileSwipe(id, position); }));
        levelConnections.push_back(tileView->SwipeEnded.Add(
            [this](std::int32_t id, Loom::Vector2 position) { OnTileSwipeEnded(id, position); }));
    }
}

void MovementAnimationController::CalculateReferenceDistance() {
    // The default of 1 stays when the level has no two neighbouring tiles, which keeps the later
    // divisions by this distance defined.
    referenceDistance = 1.0f;
    const auto pair = levelModel->FindTwoNearbyTilesID();
    if (!pair)
        return;
    const Loom::Vector3 a = levelView->tiles.At(pair->first)->GetTransform().GetPosition();
    const Loom::Vector3 b = levelView->tiles.At(pair->second)->GetTransform().GetPosition();
    // Neighbours are apart along one axis, so the larger difference is the cell spacing: views at
    // (0, 0) and (0, 1.2) give max(0, 1.2) = 1.2.
    referenceDistance = std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y));
}

TileView& MovementAnimationController::ViewOf(const TileModel& tile) const {
    // TryGet yields a pointer to the stored view pointer, or null for an unknown id; hence the
    // double dereference at the end.
    TileView* const* view = levelView->tiles.TryGet(tile.id);
    if (view == nullptr)
        throw std::out_of_range("MovementAnimationController: no view for tile " + std::to_string(tile.id));
    return **view;
}

TipView& MovementAnimationController::ViewOf(const TipModel& tip) const {
    TipView* const* view = levelView->tips.TryGet(tip.id);
    if (view == nullptr)
        throw std::out_of_range("MovementAnimationController: no view for tip " + std::to_string(tip.id));
    return **view;
}

// Needs an active drag: currentTipView is dereferenced without a check.
TipModel& MovementAnimationController::CurrentTip() const {
    return *levelModel->tips.At(currentTipView->id);
}

void MovementAnimationController::OnSwipeStarted(std::int32_t tipID) {
    // One tip is dragged at a time, so a second grab is ignored until the first drag has ended.
    if (currentTipView != nullptr || movementBlocked)
        return;
    TipView* const* view = levelView->tips.TryGet(tipID);
    // A tip that is still jumping through a teleport or a warp cannot be grabbed: its jump lands it far from
    // the finger.
    if (view == nullptr)
        return;
    if ((*view)->IsTeleporting()) {
        waitingTipID = -1;
        return;
    }
    // While a cut plays, the drag waits for it: the cut's closing step ends the tip's movement, and its strips
    // are still fading out. The drag starts with its first update after the cut.
    if (animating) {
        waitingTipID = tipID;
        return;
    }
    waitingTipID = -1;
    currentTipView = *view;
    // The drag starts from the tip's cell: a tip still gliding back from a cut stands there at once, or its
    // probe would take the cells it glides over for steps.
    if (TileView* standing = currentTipView->currentTileView()) {
        Loom::Tween::Kill(&currentTipView->GetTransform(), false);
        currentTipView->GetTransform().SetPosition(standing->GetTransform().GetPosition());
    }
    currentTipView->MovementStarted();
}

void MovementAnimationController::OnSwipe(std::int32_t tipID, Loom::Vector2 position) {
    // Input blocked in mid-drag, as after a win, closes the drag on its next update.
    // StepTowardsPointer refuses to step while blocked, so the tip just glides back to the centre
    // of its cell.
    if (movementBlocked && currentTipView != nullptr) {
        OnSwipeEnded(currentTipView->id, position);
        return;
    }
    // The pointer is stored for a waiting tip as well, so that LateUpdate can start its drag later
    // without a new input event.
    if (tipID == waitingTipID || (currentTipView != nullptr && tipID == currentTipView->id))
        heldPointer = position;
    if (currentTipView == nullptr && tipID == waitingTipID && !animating)
        OnSwipeStarted(tipID);
    if (currentTipView == nullptr || tipID != currentTipView->id)
        return;
    TileView* tileView = currentTipView->currentTileView();
    if (tileView == nullptr)
        return;
    const Loom::Vector2 centre = tileView->CentrePosition().XY();
    const Point2D dir = Point2D::QuantifyVector<DirectionTetra>(centre, position);
    const Loom::Vector2 axis{static_cast<float>(dir.x), static_cast<float>(dir.y)};
    // The finger's offset is projected onto the chosen axis and limited to one cell. With the
    // centre at (2, 3), the finger at (2.8, 3.3) and dir (1, 0), along is 0.8 and the sideways 0.3
    // is dropped; a finger 2.5 cells away is cut to one cell.
    float along = (position - centre).Dot(axis);
    along = std::clamp(along, -referenceDistance, referenceDistance);
    const Loom::Vector3 v(axis * along, 0.0f);
    const Loom::Vector3 cell = tileView->GetTransform().GetPosition();
    const std::int32_t tip = currentTipView->id;
    // Undo is asked first and rules out a move, the same precedence OnTileRaycastHit uses, so the
    // strip shown while dragging matches the step that gets committed.
    const bool canUndo = gameplayModel->CanPlayerUndo(tip, dir);
    const bool canMove = !canUndo && gameplayModel->CanPlayerMove(tip, dir);
    // When the warp helper returns true it has dealt with this update, and the ordinary lean and
    // strip handling must not run on top of it.
    if ((canUndo || canMove) && warp->HandleSwipe(*tileView, dir, along, v, canUndo))
        return;
    if (canUndo || canMove) {
        blockedShown = false;
        // This moves just the view. The rules change when OnTileRaycastHit is called for the
        // neighbouring cell, by that tile's event or by StepTowardsPointer.
        currentTipView->Move(cell + v, AnimationConstants::TIP_MOVEMENT_DURATION,
                             AnimationConstants::TIP_MOVEMENT_DURATION);
        HandleConnection(canUndo, dir);
    } else {
        // A small give that shows the wall, and the cell in the way shakes once the finger is past
        // the middle of the edge between them.
        currentTipView->Move(cell + v * 0.2f, AnimationConstants::TIP_MOVEMENT_DURATION,
                             AnimationConstants::TIP_MOVEMENT_DURATION);
        // The finger may have swung here from an open direction, so the strip stretched for that
        // direction is settled or removed first.
        FinishConnectionView();
        if (along >= 0.5f * referenceDistance)
            ShowBlocked(*tileView, dir);
        else
            blockedShown = false;
    }
}

void MovementAnimationController::ShowBlocked(const TileView& standing, Point2D direction) {
    const TileModel* tile = levelModel->GetTile(standing.id);
    if (tile == nullptr)
        return;
    const Point2D target = tile->position + direction;
    // A cell shakes once per refusal. The flag is cleared when the finger comes back within half a
    // cell, turns to an open direction or lets go; another target cell also passes this test.
    if (blockedShown && target == lastBlockedCell)
        return;
    blockedShown = true;
    lastBlockedCell = target;
    if (const TileModel* blocking = levelModel->GetTileByPositionAndConnection(tile->position, direction)) {
        ViewOf(*blocking).Shake(direction);
        return;
    }
    // With no tile there, the obstacle may be a hole, which is found by position among the empty
    // cells. Past the board's edge neither search matches and nothing shakes.
    for (EmptyTileView* hole : levelView->emptyTiles)
        if (hole->position == target)
            hole->Shake(direction);
}

// Finds the neighbour on the finger's side, checks the rules and commits through OnTileRaycastHit,
// as if the tip had touched that cell.
bool MovementAnimationController::StepTowardsPointer() {
    if (currentTipView == nullptr || !heldPointer || movementBlocked)
        return false;
    TileView* tileView = currentTipView->currentTileView();
    const TileModel* standing = tileView != nullptr ? levelModel->GetTile(tileView->id) : nullptr;
    if (standing == nullptr)
        return false;
    const Loom::Vector2 centre = tileView->CentrePosition().XY();
    const Point2D dir = Point2D::QuantifyVector<DirectionTetra>(centre, *heldPointer);
    const Loom::Vector2 axis{static_cast<float>(dir.x), static_cast<float>(dir.y)};
    // A step is due once the finger is at least half a cell from the centre. With a finger 3.4
    // cells away in a straight line, the distances are 3.4, 2.4, 1.4 and 0.4, so three steps are
    // made and the fourth call returns false.
    if ((*heldPointer - centre).Dot(axis) < 0.5f * referenceDistance)
        return false;
    // Off the board's edge only a warp leads on, and the drag update jumps it itself.
    const TileModel* next = levelModel->GetTileByPositionAndConnection(standing->position, dir);
    if (next == nullptr)
        return false;
    // A reference is kept because OnTileRaycastHit can set currentTipView to null.
    TipView& tipView = *currentTipView;
    const std::int32_t tip = tipView.id;
    if (!gameplayModel->CanPlayerUndo(tip, dir) && !gameplayModel->CanPlayerMove(tip, next->id))
        return false;
    OnTileRaycastHit(next->id);
    // After a teleport passage or a cut, currentTipView is null and the running sequence moves the
    // tip, so its position must not be set here.
    if (currentTipView != &tipView || tipView.currentTileView() == tileView)
        return true;
    // The tip is put just inside the cell it entered (its probe would otherwise still find it over the
    // cell it left and take the step back); the drag update leans it on towards the finger from there.
    const Loom::Vector3 entered = tipView.currentTileView()->GetTransform().GetPosition();
    const Loom::Vector3 axis3(axis, 0.0f);
    // Keeps the tip's lag behind the new centre, but at most 0.45 of a cell. With spacing 1 and a
    // step from x = 2 to x = 3, a tip at 2.3 lags by 0.7 and is put at 2.55, just past the edge at
    // 2.5; a tip at 2.8 stays there.
    const float behind =
        std::clamp((tipView.GetTransform().GetPosition() - entered).XY().Dot(axis), -0.45f * referenceDistance, 0.0f);
    tipView.GetTransform().SetPosition(entered + axis3 * behind);
    OnSwipe(tip, *heldPointer);
    return true;
}

void MovementAnimationController::LateUpdate() {
    // A drag that waited for a cut starts once the cut is over, also while the finger stays still.
    if (currentTipView == nullptr && waitingTipID != -1 && heldPointer && !animating)
        OnSwipe(waitingTipID, *heldPointer);
    // OnTileRaycastHit sets the flag, so a step already committed by a tile event in this frame is
    // not followed by a second one.
    if (!steppedThisFrame)
        StepTowardsPointer();
    // Cleared last, because StepTowardsPointer sets the flag itself when it commits a step.
    steppedThisFrame = false;
}

std::int32_t MovementAnimationController::TipStandingOn(std::int32_t tileID) const {
    const TileModel* tile = levelModel != nullptr ? levelModel->GetTile(tileID) : nullptr;
    if (tile == nullptr)
        return -1;
    // Compares positions in the rules, not on screen, so a tip still gliding counts as standing on
    // the cell it is heading for.
    for (const auto& [tipID, tip] : levelModel->tips)
        if (tip->position == tile->position)
            return tipID;
    return -1;
}

void MovementAnimationController::OnTileSwipeStarted(std::int32_t tileID) {
    if (currentTipView != nullptr || movementBlocked)
        return;
    // Later events of this drag carry the tile's id, not the tip's, so the tip found here is
    // remembered until the finger is lifted. It is kept even if the grab has to wait for a cut.
    tileDragTipID = TipStandingOn(tileID);
    if (tileDragTipID != -1)
        OnSwipeStarted(tileDragTipID);
}

void MovementAnimationController::OnTileSwipe(std::int32_t, Loom::Vector2 position) {
    if (tileDragTipID != -1)
        OnSwipe(tileDragTipID, position);
}

void MovementAnimationController::OnTileSwipeEnded(std::int32_t, Loom::Vector2 position) {
    // Copied and cleared first, so the field no longer names a tip by the time the drag is closed.
    const std::int32_t tip = tileDragTipID;
    tileDragTipID = -1;
    if (tip != -1)
        OnSwipeEnded(tip, position);
}

void MovementAnimationController::OnSwipeEnded(std::int32_t tipID, Loom::Vector2 position) {
    // Lifting the finger cancels a postponed grab; otherwise LateUpdate would start a drag that
    // nobody holds once the cut is over.
    if (tipID == waitingTipID) {
        waitingTipID = -1;
        heldPointer.reset();
    }
    if (currentTipView == nullptr || tipID != currentTipView->id)
        return;
    // The path lands where the finger left the board: the steps the tip had not made yet are made
    // now, cell by cell with every rule check, up to the first refused one.
    heldPointer = position;
    // The loop condition does the work and the body is empty on purpose. The tile count caps the
    // number of steps, so the loop ends even if StepTowardsPointer keeps returning true.
    for (std::size_t steps = 0; steps < levelView->tiles.size() && StepTowardsPointer(); ++steps) {
    }
    heldPointer.reset();
    blockedShown = false;
    // One of the steps may have entered a teleport or started a cut, which ends the drag and
    // leaves the tip to its sequence.
    if (currentTipView == nullptr || tipID != currentTipView->id)
        return;
    if (TileView* tileView = currentTipView->currentTileView())
        currentTipView->Move(tileView->GetTransform().GetPosition(), AnimationConstants::TIP_MOVEMENT_DURATION,
                             AnimationConstants::TIP_MOVEMENT_DURATION);
    currentTipView->MovementEnded();
    FinishConnectionView();
    currentTipView = nullptr;
}

// Stretches or shrinks the strip between the tip and the cell the path comes from. A strip belongs
// to the earlier cell and points to the later one.
void MovementAnimationController::HandleConnection(bool undo, Point2D swipeDirection) {
    if (currentTipView == nullptr)
        throw std::logic_error("This should have never happened");
    const TipModel& tip = CurrentTip();
    TileView* parent = nullptr;
    Point2D dir = swipeDirection;
    if (undo) {
        // Going back, the strip hangs on the previous cell. If the path ran right from A to B, a
        // swipe left from B has direction (-1, 0), and its opposite (1, 0) finds the strip on A.
        parent = &ViewOf(*gameplayModel->GetUndoInfo(tip.id).destination);
        dir = swipeDirection.Opposite();
    } else {
        parent = currentTipView->currentTileView();
    }
    if (parent == nullptr)
        return;
    ConnectionView* strip = parent->GetConnection(dir);
    // A change of direction or cell picks another strip, so the previous one is finished before
    // this one takes its place. A null result also ends the old strip and leads to a new one
    // below.
    if (strip != currentConnectionView) {
        FinishConnectionView();
        currentConnectionView = strip;
    }
    if (currentConnectionView == nullptr) {
        currentConnectionView = ConnectionFactory::GetConnectionView();
        currentConnectionView->Enable(colorConfig->PathColor(tip.value), dir, parent, colorConfig->tileForegroundColor);
        parent->AddConnection(currentConnectionView);
    }
    // Length is counted in cells: a tip 0.3 away from the parent with a spacing of 1.2 gives 0.25.
    // On an undo the same ratio shrinks as the tip nears the parent.
    currentConnectionView->SetLength(Distance(currentTipView->GetTransform(), parent->GetTransform()) /
                                     referenceDistance);
}

// Settles the strip of the last drag update. If a recorded move leaves the strip's parent in the
// same direction, the strip is set to the full distance between the two cells; with no such move
// the step was never committed, or was taken back, and the strip is disabled.
void MovementAnimationController::FinishConnectionView() {
    if (currentConnectionView == nullptr)
        return;
    ConnectionView* strip = currentConnectionView;
    currentConnectionView = nullptr;
    for (const auto& [tipID, moves] : gameplayModel->moves)
        for (const GameplayEventData& move : moves)
            if (strip->parent != nullptr && move.source->id == strip->parent->id &&
                move.direction == strip->direction) {
                const float length = Distance(ViewOf(*move.destination).GetTransform(), strip->parent->GetTransform()) /
                                     referenceDistance;
                // A warp jump lands far away: no strip across the board.
                if (WarpMovement::SpansAJump(length)) {
                    strip->Disable();
                    return;
                }
                strip->SetLength(length);
                return;
            }
    strip->Disable();
}

// The point where a step becomes real: the rules are changed first, and the views then follow the
// returned records. Without an active drag, or when the rules allow neither undo nor move, the
// model stays as it is.
void MovementAnimationController::OnTileRaycastHit(std::int32_t tileID) {
    if (currentTipView == nullptr)
        return;
    const TileModel* target = levelModel->GetTile(tileID);
    TileView* currentTile = currentTipView->currentTileView();
    if (target == nullptr || currentTile == nullptr)
        return;
    const TileModel* standing = levelModel->GetTile(currentTile->id);
    const Point2D dir = LevelModel::GetConnectionBySourceAndDestination(standing->position, target->position);
    const std::int32_t tip = currentTipView->id;
    if (gameplayModel->CanPlayerUndo(tip, dir)) {
        steppedThisFrame = true;
        // One record is a plain step back, which the drag itself animates; several records play as
        // a cut, which ends the drag.
        const std::vector<GameplayEventData> records = gameplayModel->HandlePlayerUndo(tip);
        if (records.size() == 1)
            HandleSingleUndo(records.front());
        else if (records.size() > 1)
            HandleChainUndo(records);
    } else if (gameplayModel->CanPlayerMove(tip, tileID)) {
        steppedThisFrame = true;
        const GameplayEventData record = gameplayModel->HandlePlayerMove(tip, dir);
        // Without a secondary destination this is an ordinary step: the cell fills and becomes the
        // tip's current one, so the next OnSwipe measures from its centre. The tip's position is
        // left to the drag.
        if (record.secondaryDestination == nullptr) {
            FillTile(ViewOf(*record.destination), *record.destination, *record.tip, record.layer2);
            currentTipView->TileViewChanged(&ViewOf(*record.destination));
        } else {
            // A teleport passage: onto the entry, through to the exit, both teleports fill.
            TipView& tipView = *currentTipView;
            TileView& entry = ViewOf(*record.destination);
            TileView& exit = ViewOf(*record.secondaryDestination);
            const Loom::Color color = colorConfig->PathColor(record.destination->value);
            auto main = std::make_unique<AnimationSequence>(false);
            main->Add(On<MoveAnimation>(tipView, entry.GetTransform().GetPosition(),
                                        AnimationConstants::TIP_MOVEMENT_DURATION,
                                        AnimationConstants::TIP_MOVEMENT_DURATION));
            auto passage = std::make_unique<AnimationSequence>(true);
            passage->Add(On<TeleportAnimation>(tipView, exit.GetTransform().GetPosition(),
                                               AnimationConstants::TIP_TELEPORT_DURATION, 0.0f));
            passage->Add(On<FillAnimation>(entry, color));
            main->Add(std::move(passage));
            main->Add(On<FillAnimation>(exit, color));
            sequencer->RunSequence(std::move(main));
            // Until the jump has started no cut or drag may begin; from then on the jump itself blocks them.
            animating = true;
            FinishConnectionView();
            // The tip is assigned to the exit before the animation gets there, in line with the
            // rules, and the drag ends because the finger is still near the entry.
            tipView.TileViewChanged(&exit);
            currentTipView = nullptr;
        }
    }
    HandleHints();
}

void MovementAnimationController::FillTile(TileView& tileView, const TileModel& tileModel, const TipModel& tipModel,
                                           bool layer2) {
    const Loom::Color color = colorConfig->PathColor(tipModel.value);
    // The layer matters just for multilayer tiles. If the view is not of the matching class, the
    // plain fill below is used.
    if (tileModel.tileType == TileType::Multilayer)
        if (auto* multilayer = dynamic_cast<MultilayerTileView*>(&tileView)) {
            multilayer->Fill(color, layer2, true);
            return;
        }
    tileView.Fill(color, true);
}

void MovementAnimationController::HandleSingleUndo(const GameplayEventData& data) {
    // In an undo record the source is the cell being left and the destination the cell returned
    // to: stepping back from B to A empties B and makes A current.
    TileView& left = ViewOf(*data.source);
    if (auto* multilayer = dynamic_cast<MultilayerTileView*>(&left))
        multilayer->UnFill(data.layer2);
    else
        left.UnFill();
    if (currentTipView != nullptr)
        currentTipView->TileViewChanged(&ViewOf(*data.destination));
}

void MovementAnimationController::OnTileClicked(std::int32_t tileID) {
    if (movementBlocked)
        return;
    // A destination no path has reached points at where its path starts.
    if (const TileModel* pressed = levelModel->GetTile(tileID);
        pressed != nullptr && pressed->tileType == TileType::Destination && pressed->LastTipID() == -1)
        for (const auto& [id, view] : levelView->tiles) {
            const TileModel* tile = levelModel->GetTile(id);
            if (tile != nullptr && tile->tileType == TileType::Source && tile->parameter1() == pressed->parameter1())
                view->Pulse();
        }
    // A press cuts nothing while sequences play or a tip is jumping, since a second cut would move
    // views that the first is still animating.
    if (animating || AnyTipTeleporting() || !gameplayModel->CanChainUndo(tileID))
        return;
    const std::vector<GameplayEventData> records = gameplayModel->HandleChainUndo(tileID);
    if (records.empty())
        return;
    currentTipView = &ViewOf(*records.front().tip);
    animating = true;
    HandleChainUndo(records);
    HandleHints();
}

bool MovementAnimationController::AnyTipTeleporting() const {
    for (const auto& [tipID, tipView] : levelView->tips)
        if (tipView->IsTeleporting())
            return true;
    return false;
}

// Plays an undo the rules have already made, one group of steps per record and in the records'
// order. The list must not be empty, which both callers check, and the first record's tip is the
// one moved throughout.
void MovementAnimationController::HandleChainUndo(const std::vector<GameplayEventData>& records) {
    TipView& tipView = ViewOf(*records.front().tip);
    // Dragged or pressed, no new drag starts until the cut has played.
    animating = true;
    auto main = std::make_unique<AnimationSequence>(false);
    for (const GameplayEventData& record : records) {
        if (record.secondaryDestination != nullptr) {
            HandleTeleportUndo(*main, record);
            continue;
        }
        TileView& returnedTo = ViewOf(*record.destination);
        auto group = std::make_unique<AnimationSequence>(true);
        // The strip hangs on the cell returned to and points to the one being left, against the
        // undo's direction: for an undo of (-1, 0) it is the (1, 0) strip. There may be none, and
        // then the tip just moves.
        if (ConnectionView* strip = returnedTo.GetConnection(record.direction.Opposite()))
            group->Add(On<DisableAnimation>(*strip));
        group->Add(On<MoveAnimation>(tipView, returnedTo.GetTransform().GetPosition(),
                                     AnimationConstants::CHAIN_SINGLE_DURATION, 0.0f));
        group->Add(On<UnfillAnimation>(ViewOf(*record.source), record.layer2));
        main->Add(std::move(group));
    }
    main->Add(On<MoveEndedAnimation>(tipView));
    sequencer->RunSequence(std::move(main));
    if (auto* feedback = GameplayFeedback::InstanceIfExists())
        feedback->PlaySound(GameplaySound::ChainUndo);
    // The tip ends where the last record leads: for a teleport passage that is the cell before the
    // entry, held in secondaryDestination, otherwise the destination. The view is assigned at
    // once, although the animation is still on its way.
    const GameplayEventData& last = records.back();
    tipView.TileViewChanged(
        &ViewOf(last.secondaryDestination != nullptr ? *last.secondaryDestination : *last.destination));
    currentTipView = nullptr;
}

// Plays a passage backwards in two stages: from the exit (source) to the entry (destination) while
// the exit empties, then to the cell before it (secondaryDestination) while the entry empties. The
// whole passage joins the cut as a single step, keeping its place among the other records.
void MovementAnimationController::HandleTeleportUndo(AnimationSequence& mainSequence, const GameplayEventData& data) {
    TipView& tipView = ViewOf(*data.tip);
    TileView& exit = ViewOf(*data.source);
    TileView& entry = ViewOf(*data.destination);
    TileView& before = ViewOf(*data.secondaryDestination);
    auto passage = std::make_unique<AnimationSequence>(false);
    auto back = std::make_unique<AnimationSequence>(true);
    back->Add(On<TeleportAnimation>(tipView, entry.GetTransform().GetPosition(), 0.05f, 0.05f));
    back->Add(On<UnfillAnimation>(exit, false));
    passage->Add(std::move(back));
    auto step = std::make_unique<AnimationSequence>(true);
    // The strip to remove joins the cell before the teleport to its entry; the jump between the
    // two teleports is given none here.
    if (ConnectionView* strip = before.GetConnection(data.direction.Opposite()))
        step->Add(On<DisableAnimation>(*strip));
    step->Add(On<MoveAnimation>(tipView, before.GetTransform().GetPosition(), AnimationConstants::TIP_MOVEMENT_DURATION,
                                0.0f));
    step->Add(On<UnfillAnimation>(entry, false));
    passage->Add(std::move(step));
    mainSequence.Add(std::move(passage));
}

void MovementAnimationController::HandleHints() {
    if (!hintsEnabled)
        return;
    const std::optional<HintData> next = hintsModel->GetNextHint();
    // Runs after steps and cuts, and also after raycast hits that changed nothing, so an unchanged
    // hint returns early and its animation is not restarted.
    if (next == previousHint)
        return;
    previousHint = next;
    levelView->DisableHints();
    levelView->AnimateHints(next);
}

void MovementAnimationController::OnTurnOnHints() {
    hintsEnabled = true;
    if (hintsModel != nullptr && !hintsModel->HasHints())
        Loom::Log::Info("[Hints] This level has no hints to show");
    // Skips the comparison with previousHint: the hint may be the same as before it was turned
    // off, yet it has to be shown again.
    if (levelView != nullptr && hintsModel != nullptr)
        levelView->AnimateHints(hintsModel->GetNextHint());
}

void MovementAnimationController::OnTurnOffHints() {
    hintsEnabled = false;
    if (levelView != nullptr)
        levelView->DisableHints();
}

void MovementAnimationController::OnGameplayWon() {
    // Stays set until the next Setup. Hints are switched off through the same handler as a
    // player's request, which also clears hintsEnabled, so later HandleHints calls show nothing.
    movementBlocked = true;
    if (hintsEnabled)
        OnTurnOffHints();
}
