/*
 * Builds the views of a level, plays its hints and win animation, and keeps the board fitted to
 * the screen. LevelViewFactory::Create copies and places an empty LevelView; Initialize must then
 * fill it, since hints and the win animation find cells and tips by id in the maps it builds. The
 * factory remembers its last placement, and its LateUpdate repeats it when the camera's picture or
 * the safe area changes.
 */
#include "gameplay/views/LevelView.h"

#include "engine/scene/SceneObject.h"
#include "framework/api/LoomApi.h"
#include "gameplay/BoardLayout.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/GameplayFeedback.h"
#include "gameplay/animations/GameplayAnimations.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/ColorSymbols.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/ViewFactories.h"

#include <cmath>
#include <stdexcept>

using Loomkit::Utils::AnimationSequencer::AnimationSequence;
using Loomkit::Utils::AnimationSequencer::AnimationSequencer;

void LevelView::Awake() {
    // May be null when the sequencer does not exist yet; AnimateWin looks again.
    sequencer = AnimationSequencer::InstanceIfExists();
}

// Meant to run once per view: it adds a ColorSymbols component and appends to the containers
// without clearing them.
void LevelView::Initialize(std::shared_ptr<LevelModel> model) {
    levelModel = std::move(model);
    colorConfig = &ColorConfigProvider::GetColorConfig();
    ColorSymbols& symbols = GameObject().AddComponent<ColorSymbols>();
    const auto [size, shift] = levelModel->FindRealContentSizeAndShift();
    // The bounds start at the shift, not at zero: shift (1, 2) with size (3, 4) visits x 1 to 3
    // and y 2 to 5.
    for (std::int32_t x = shift.x; x < shift.x + size.x; ++x)
        for (std::int32_t y = shift.y; y < shift.y + size.y; ++y) {
            const TileModel* tile = levelModel->GetTile(x, y);
            // Holes go to their own list and never into tiles, so a lookup by tile id cannot
            // return one.
            if (tile == nullptr) {
                emptyTiles.push_back(&TileViewFactory::CreateEmptyTileView({x, y}, GameObject(), *levelModel));
                continue;
            }
            TileView& view = TileViewFactory::CreateTileView(*tile, GameObject(), *levelModel);
            tiles.Insert(tile->id, &view);
            if (tile->value != 0)
                view.Fill(colorConfig->PathColor(tile->value), false);
            if (tile->tileType == TileType::Source || tile->tileType == TileType::Destination)
                // A source carries its tip's colour, a destination the colour it waits for.
                symbols.Add(view, tile->value != 0 ? tile->value : tile->parameter1());
        }
    for (const auto& [tipID, tip] : levelModel->tips)
        tips.Insert(tipID, &TipViewFactory::CreateTipView(*tip, GameObject(), *levelModel));
    hintView = &HintFactory::CreateHintView(GameObject());
}

void LevelView::AnimateHints(const std::optional<HintData>& hintData) {
    if (!hintData || hintView == nullptr)
        return;
    TileView* const* target = tiles.TryGet(hintData->targetTileID);
    if (target == nullptr)
        return;
    const Loom::Vector3 centre = (*target)->CentrePosition();
    // A zero direction marks a hint with nowhere to point, so the cell is outlined instead of
    // growing an arrow.
    if (hintData->direction != Loomkit::Utils::Math::Point2D::zero)
        hintView->AnimateForward(centre, Loom::Color::White(), hintData->direction, hintData->size);
    else
        hintView->AnimatePoint(centre, Loom::Color::White());
}

void LevelView::DisableHints() {
    if (hintView != nullptr)
        hintView->StopAnimation();
}

namespace {
// Wraps a single step in a sequence bound to its target, so steps on different cells can be put
// together in one parent sequence.
template <typename Step, typename... Args> std::unique_ptr<AnimationSequence> On(Loom::Object& target, Args&&... args) {
    auto sequence = std::make_unique<AnimationSequence>(&target, false);
    sequence->Add<Step>(std::forward<Args>(args)...);
    return sequence;
}
} // namespace

void LevelView::AnimateWin(const Loom::OrderedMap<std::int32_t, std::vector<GameplayEventData>>& moves) {
    // The flag tells whether children run together: true here for all paths at once, false below
    // for the cells of one path in turn. A path A-B-C has two records, which flash A and then B; C
    // follows in the closing sequence together with the tip.
    auto root = std::make_unique<AnimationSequence>(true);
    for (const auto& [tipID, records] : moves) {
        // A tip without moves has no last record, and back() on an empty vector is undefined.
        if (records.empty())
            continue;
        auto path = std::make_unique<AnimationSequence>(false);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const GameplayEventData& record = records[i];
            // The layer on which the path entered this cell.
            const bool layer2 = i > 0 && records[i - 1].layer2;
            auto step = std::make_unique<AnimationSequence>(false);
            step->Add(On<TileWinAnimation>(*tiles.At(record.source->id), record.direction, layer2));
            // With a secondary destination the move covers more than one cell, so its destination
            // gets a flash of its own right after the source's.
            if (record.secondaryDestination != nullptr)
                step->Add(On<TileWinAnimation>(*tiles.At(record.destination->id), Loomkit::Utils::Math::Point2D::zero,
                                               false));
            path->Add(std::move(step));
        }
        auto last = std::make_unique<AnimationSequence>(true);
        last->Add(On<TileWinAnimation>(*tiles.At(records.back().destination->id), Loomkit::Utils::Math::Point2D::zero,
                                       false));
        last->Add(On<TipWinAnimation>(*tips.At(tipID)));
        path->Add(std::move(last));
        root->Add(std::move(path));
    }
    if (sequencer == nullptr)
        sequencer = AnimationSequencer::InstanceIfExists();
    // Without a sequencer the animation is dropped, but the win sound below still plays.
    if (sequencer != nullptr)
        sequencer->RunSequence(std::move(root));
    if (auto* feedback = GameplayFeedback::InstanceIfExists())
        feedback->PlaySound(GameplaySound::Win);
}

LevelView& LevelViewFactory::CreateLevelView(const LevelModel& levelModel) {
    return RequireInstance().Create(levelModel);
}

LevelView& LevelViewFactory::Create(const LevelModel& levelModel) {
    Loom::Camera* camera = gameplayCamera != nullptr ? gameplayCamera : Loom::Camera::Main();
    if (camera == nullptr)
        throw std::logic_error("LevelViewFactory: no gameplay camera");
    const auto size = levelModel.FindRealContentSizeAndShift().first;
    // The copy is placed but still empty; the level model is used here only for its content size.
    LevelView& levelView = Loom::Instantiate<LevelView>(levelViewTemplate, &GameObject());
    Place(levelView, size, *camera);
    return levelView;
}

void LevelViewFactory::Place(LevelView& levelView, Loomkit::Utils::Math::Point2D contentSize,
                             const Loom::Camera& camera) {
    // The safe area is in screen pixels from the lower-left corner; the camera's pixels run from the top-left.
    const Loom::Rect safe = Loomkit::Api::LoomApi::SafeArea();
    const Loom::Vector2 view{static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())};
    const float scale =
        BoardLayout::BoardScale(safe, view, contentSize, camera.orthographicSize, camera.Aspect(), scaleCap);
    const Loom::Vector2 centre = safe.Center();
    // Flips y between the two origins: in a picture 1000 pixels high, a safe area centred 400
    // above the bottom is 600 below the top.
    const Loom::Vector2 world = camera.ScreenToWorld({centre.x, view.y - centre.y});
    levelView.GetTransform().SetPosition({world, 0.0f});
    levelView.GetTransform().SetLocalScale(scale);
    // What LateUpdate compares against. The view is held weakly, so a board destroyed in the
    // meantime reads as null there and is not placed again.
    placed = &levelView;
    placedContentSize = contentSize;
    placedWidth = camera.PixelWidth();
    placedHeight = camera.PixelHeight();
    placedSafeArea = safe;
}

void LevelViewFactory::LateUpdate() {
    LevelView* levelView = placed.Get();
    Loom::Camera* camera = gameplayCamera != nullptr ? gameplayCamera : Loom::Camera::Main();
    if (levelView == nullptr || camera == nullptr)
        return;
    // The safe area of a resized screen may arrive a frame after the camera's new size; a change of
    // under half a pixel is rounding (the tab's position taken off while it slides).
    const Loom::Rect safe = Loomkit::Api::LoomApi::SafeArea();
    // The comparison is with the area last placed for, not last frame's, so slow drift adds up:
    // three shifts of 0.2 pixels make 0.6 and trigger a new placement.
    const auto moved = [](float a, float b) { return std::fabs(a - b) > 0.5f; };
    if (camera->PixelWidth() == placedWidth && camera->PixelHeight() == placedHeight &&
        !moved(safe.x, placedSafeArea.x) && !moved(safe.y, placedSafeArea.y) &&
        !moved(safe.width, placedSafeArea.width) && !moved(safe.height, placedSafeArea.height))
        return;
    Place(*levelView, placedContentSize, *camera);
    // Must follow Place, because the distance depends on the new scale, and only matters when the
    // controller is moving tips on this very board.
    if (auto* movement = MovementAnimationController::InstanceIfExists(); movement && movement->levelView == levelView)
        movement->CalculateReferenceDistance();
}
