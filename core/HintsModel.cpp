/*
 * Turns the difference between played moves and stored paths into at most one hint, reading both
 * afresh on each call and changing neither. GetNextHint asks HasHints first, so the throwing path
 * lookup finds an entry for every tip. It then looks for a cut across the tips, and only without
 * one for a next step, because the step search goes by the number of moves alone. Both searches
 * stop at the first tip that yields a hint.
 */
#include "core/HintsModel.h"

#include <stdexcept>
#include <string>

namespace {

const std::vector<SerializedGameplayEventData>& PathOf(const LevelModel& level, std::int32_t tipID) {
    const auto* path = level.hints.TryGet(tipID);
    if (!path)
        throw std::out_of_range("HintsModel: tip " + std::to_string(tipID) + " has no stored path");
    return *path;
}

const std::vector<GameplayEventData>& MovesOf(const GameplayModel& rules, std::int32_t tipID) {
    const auto* moves = rules.moves.TryGet(tipID);
    if (!moves)
        throw std::out_of_range("HintsModel: tip " + std::to_string(tipID) + " has no move history");
    return *moves;
}

} // namespace

bool HintsModel::HasHints() const {
    const LevelModel& level = *gameplayModel->levelModel;
    for (const auto& entry : level.tips) {
        const auto* path = level.hints.TryGet(entry.first);
        if (!path || path->empty())
            return false;
    }
    // Without tips the loop checks nothing, so an empty level must be turned down here.
    return !level.tips.empty();
}

std::optional<HintData> HintsModel::GetNextHint() const {
    if (!HasHints())
        return std::nullopt;
    if (auto cut = ValidateCurrentMoves())
        return cut;
    return FindNextMoves();
}

std::optional<HintData> HintsModel::ValidateCurrentMoves() const {
    for (const auto& entry : gameplayModel->levelModel->tips)
        if (auto hint = ValidateOneTipMoves(entry.first))
            return hint;
    return std::nullopt;
}

std::optional<HintData> HintsModel::ValidateOneTipMoves(std::int32_t tipID) const {
    const LevelModel& level = *gameplayModel->levelModel;
    const auto& moves = MovesOf(*gameplayModel, tipID);
    const auto& path = PathOf(level, tipID);
    std::size_t i = 0;
    // Counts the leading moves that agree with the path. Stored destinations 4, 5, 6 against moves
    // to 4, 5, 9 give i = 2, so the cut falls on the tile the third move left. Moves running past
    // the path's end also count as wrong.
    while (i < moves.size() && i < path.size() && moves[i].destination &&
           moves[i].destination->id == path[i].destinationID)
        ++i;
    if (i == moves.size())
        return std::nullopt;
    // A tile under a tip cannot be cut at: step back to the move before.
    for (const auto& [id, tip] : level.tips) {
        // Any tip counts here, not just this one; at i = 0 there is no earlier move, so the first
        // source stays.
        if (tip->position == moves[i].source->position) {
            if (i > 0)
                --i;
            break;
        }
    }
    return HintData{moves[i].source->id, Loomkit::Utils::Math::Point2D::zero, 0.0f};
}

std::optional<HintData> HintsModel::FindNextMoves() const {
    for (const auto& entry : gameplayModel->levelModel->tips)
        if (auto hint = FindOneTipMove(entry.first))
            return hint;
    return std::nullopt;
}

std::optional<HintData> HintsModel::FindOneTipMove(std::int32_t tipID) const {
    const auto& moves = MovesOf(*gameplayModel, tipID);
    const auto& path = PathOf(*gameplayModel->levelModel, tipID);
    if (moves.size() >= path.size())
        return std::nullopt;
    // After three moves this is path[3], the right step only if those three match the path.
    const SerializedGameplayEventData& next = path[moves.size()];
    return HintData{next.sourceID, next.direction, next.hintSize > 1.0f ? next.hintSize : 1.0f};
}
