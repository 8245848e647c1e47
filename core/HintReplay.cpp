/*
 * Checks a stored solution by playing it on a level built just for the purpose, so no level in
 * play is touched. Each hint is compared with the board before its step and with the tiles reached
 * after it, and the first mismatch ends the replay with a problem text. The win is judged once all
 * steps have been played, so steps after an early win must be valid too. Standard exceptions from
 * building or playing the level also become a problem text.
 */
#include "core/HintReplay.h"

#include "core/GameplayModel.h"
#include "core/LevelFactory.h"

#include <exception>

namespace {

std::int32_t IdOf(const TileModel* tile) {
    return tile ? tile->id : -1;
}

std::string Entry(std::size_t index) {
    return "serializedHints[" + std::to_string(index) + "]";
}

} // namespace

HintReplayResult HintReplay::Replay(const SerializedLevelModel& record) {
    HintReplayResult result;
    try {
        auto level = LevelFactory::CreateLevelModel(record);
        GameplayModel rules(*level);
        rules.Initialize();
        for (std::size_t i = 0; i < record.serializedHints.size(); ++i) {
            const SerializedGameplayEventData& hint = record.serializedHints[i];
            auto* tip = level->tips.TryGet(hint.tipID);
            if (!tip) {
                result.problem = Entry(i) + ".tipID: no tip " + std::to_string(hint.tipID);
                return result;
            }
            // The tip's real tile is compared first, so a gap in the stored path is reported as
            // such. If hint 4 says tile 7 while its tip is on tile 9, the problem names
            // serializedHints[4].sourceID and both tiles.
            const std::int32_t here = IdOf(level->GetTile((*tip)->position));
            if (here != hint.sourceID) {
                result.problem = Entry(i) + ".sourceID: tip " + std::to_string(hint.tipID) + " stands on tile " +
                                 std::to_string(here) + ", not on tile " + std::to_string(hint.sourceID);
                return result;
            }
            // HandlePlayerMove does not test the rules itself, so a forbidden step has to be
            // stopped here.
            if (!rules.CanPlayerMove(hint.tipID, hint.direction)) {
                result.problem = Entry(i) + ": tip " + std::to_string(hint.tipID) + " cannot move " +
                                 hint.direction.ToString() + " from tile " + std::to_string(here);
                return result;
            }
            const GameplayEventData move = rules.HandlePlayerMove(hint.tipID, hint.direction);
            // Counted before the tiles are compared: a step that lands on the wrong tile was still
            // carried out and is included.
            ++result.stepsPlayed;
            if (IdOf(move.destination) != hint.destinationID ||
                IdOf(move.secondaryDestination) != hint.secondaryDestinationID) {
                result.problem = Entry(i) + ": the step reached tile " + std::to_string(IdOf(move.destination)) +
                                 " (then " + std::to_string(IdOf(move.secondaryDestination)) + "), the record says " +
                                 std::to_string(hint.destinationID) + " (then " +
                                 std::to_string(hint.secondaryDestinationID) + ")";
                return result;
            }
        }
        // Reached only after a full replay; a list left empty by an early return says nothing
        // about the tips. Tips listed here do not prevent a win.
        for (const auto& [id, tip] : level->tips)
            if (!level->hints.Contains(id))
                result.tipsWithoutHints.push_back(id);
        result.won = rules.CheckVictoryConditions();
        if (!result.won) {
            std::size_t unfilled = 0;
            for (const TileModel* destination : level->destinationTiles)
                unfilled += destination->IsFilled() ? 0 : 1;
            result.problem = "the stored hints leave " + std::to_string(unfilled) + " of " +
                             std::to_string(level->destinationTiles.size()) + " destinations unfilled";
        }
    } catch (const std::exception& error) {
        result.won = false;
        result.problem = std::string("the rules refused the level: ") + error.what();
    }
    return result;
}
