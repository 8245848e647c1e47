#pragma once

#include "core/GameplayModel.h"
#include "core/HintData.h"

#include <cstdint>
#include <optional>

// Compares what the player has done with the stored solution paths and names the next thing
// to do: a cut where a path has left its solution (wrong turns first), else the next step of
// the first unfinished tip. It does no search of its own. A level whose stored solution misses a
// tip's path (or has none at all) has no hints: GetNextHint gives nothing and HasHints says so;
// the per-tip calls need that tip's path (std::out_of_range otherwise).
class HintsModel {
public:
    GameplayModel* gameplayModel = nullptr;

    explicit HintsModel(GameplayModel& gameplayModel) : gameplayModel(&gameplayModel) {}

    // Whether the level's stored solution has a path for every tip.
    bool HasHints() const;
    // Nothing when every tip's moves already equal its whole stored path, or without hints.
    std::optional<HintData> GetNextHint() const;
    std::optional<HintData> ValidateCurrentMoves() const;
    std::optional<HintData> ValidateOneTipMoves(std::int32_t tipID) const;
    std::optional<HintData> FindNextMoves() const;
    std::optional<HintData> FindOneTipMove(std::int32_t tipID) const;
};
