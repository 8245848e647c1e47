#pragma once

#include "core/GameplayEventData.h"
#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/Tuple.h"
#include "engine/base/CallbackList.h"
#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <vector>

// The rules of one level being played: the per-tip move history, which steps and undos are
// allowed, carrying them out on the level, star points and the win.
//
// Callers test with CanPlayerMove / CanPlayerUndo before the matching Handle call; the Handle
// calls do not test the rules again. Ids that name no tip or tile throw std::out_of_range.
class GameplayModel {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;
    using Points = Loomkit::Utils::Structures::Tuple<std::int32_t, std::int32_t>;

    // The board being played (not owned; it must outlive the rules).
    LevelModel* levelModel = nullptr;
    // Fired when the number of filled star tiles changes.
    Loom::CallbackList<> PointsChanged;
    // Fired after every move that satisfies the victory conditions.
    Loom::CallbackList<> GameplayWon;
    // Set on the first win; never reset.
    bool gameplayWon = false;
    // first: filled star tiles; second: star tiles on the board. Empty before Initialize().
    std::optional<Points> points;
    // The forward moves of each tip, oldest first: the undo history.
    Loom::OrderedMap<std::int32_t, std::vector<GameplayEventData>> moves;

    explicit GameplayModel(LevelModel& levelModel) : levelModel(&levelModel) {}
    GameplayModel(const GameplayModel&) = delete;
    GameplayModel& operator=(const GameplayModel&) = delete;

    // Fills the tiles under the tips, starts an empty history per tip and counts the points.
    void Initialize();

    bool CanPlayerMove(std::int32_t tipID, Point2D direction) const;
    // The same test for the step towards an adjacent tile (warp jumps are found by direction only).
    bool CanPlayerMove(std::int32_t tipID, std::int32_t targetTileID) const;
    GameplayEventData HandlePlayerMove(std::int32_t tipID, Point2D direction);

    // Does a step in the direction take the tip's last move back (a teleport passage cannot be
    // dragged back on its own).
    bool CanPlayerUndo(std::int32_t tipID, Point2D direction) const;
    // Takes the tip's last move back; the backward records, empty when the tip has no move.
    std::vector<GameplayEventData> HandlePlayerUndo(std::int32_t tipID) { return HandleSingleUndo(tipID); }
    // May the path through this tile be cut back to it.
    bool CanChainUndo(std::int32_t tileID) const;
    // Cuts the path of the tile's last tip back so that the tip stands on the tile again; all
    // backward records in order, empty when that tip has no move.
    std::vector<GameplayEventData> HandleChainUndo(std::int32_t tileID);
    // A preview of taking the last move back; throws std::invalid_argument without moves.
    GameplayEventData GetUndoInfo(std::int32_t tipID) const;
    // Every destination tile is filled.
    bool CheckVictoryConditions() const;

    // Internal steps, public for the generator's replays and for tests.
    void AddMove(const GameplayEventData& data);
    void InitializeTips();
    void InitializeMoves();
    void CalculatePoints();
    std::vector<GameplayEventData> HandleSingleUndo(std::int32_t tipID);
    void HandlePlayerMoveResults(const GameplayEventData& data);

private:
    TipModel& Tip(std::int32_t tipID) const;
    TileModel& TileUnder(const TipModel& tip) const;
    TileModel& TileById(std::int32_t tileID) const;
    void HandleSingleUndoInto(std::int32_t tipID, std::vector<GameplayEventData>& result);
};
