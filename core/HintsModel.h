#pragma once

#include "core/GameplayModel.h"
#include "core/HintData.h"

#include <cstdint>
#include <optional>

// Compares what the player has done with the stored solution paths and names the next thing
// to do: a cut where a path has left its solution (wrong turns first), else the next step of
// the first unfinished tip. It does no search of its own. Every tip needs a hint list
// (std::out_of_range otherwise).
class HintsModel {
public:
    GameplayModel* gameplayModel = nullptr;

    explicit HintsModel(GameplayModel& gameplayModel) : gameplayModel(&gameplayModel) {}

    // Nothing when every tip's moves already equal its whole stored path.
    std::optional<HintData> GetNextHint() const;
    std::optional<HintData> ValidateCurrentMoves() const;
    std::optional<HintData> ValidateOneTipMoves(std::int32_t tipID) const;
    std::optional<HintData> FindNextMoves() const;
    std::optional<HintData> FindOneTipMove(std::int32_t tipID) const;
};
