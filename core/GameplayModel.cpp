/*
 * Plays one level by changing the tiles and tips of levelModel and keeping a history per tip from
 * which steps can be undone. Initialize must run first, since it fills the starting tiles and
 * creates the histories. A forward step fills the tiles entered, moves the tip, joins that tip's
 * history, then updates the star points and tests for the win. An undo pops the newest record,
 * empties the tiles it names and recounts the stars. Records hold plain pointers into the level,
 * so its tips and tiles must stay in place during play.
 */
#include "core/GameplayModel.h"

#include "core/GameplayEventDataFactory.h"
#include "core/MultilayerTileModel.h"
#include "core/TeleportTileModel.h"
#include "core/WarpTileModel.h"

#include <stdexcept>
#include <string>

namespace {

// Kind checks go through tileType first so ordinary tiles never pay for a cast.
const WarpTileModel* AsWarp(const TileModel& tile) {
    return tile.tileType == TileType::Warp ? dynamic_cast<const WarpTileModel*>(&tile) : nullptr;
}
const TeleportTileModel* AsTeleport(const TileModel* tile) {
    return tile && tile->tileType == TileType::Teleport ? dynamic_cast<const TeleportTileModel*>(tile) : nullptr;
}
// The flag describes the latest change to the tile, so this must be asked straight after Fill or
// UnFill; later the answer may belong to another step.
bool FilledSecondLayer(const TileModel& tile) {
    if (tile.tileType != TileType::Multilayer)
        return false;
    const auto* multilayer = dynamic_cast<const MultilayerTileModel*>(&tile);
    return multilayer && multilayer->lastChangedLayer2;
}

} // namespace

TipModel& GameplayModel::Tip(std::int32_t tipID) const {
    auto* tip = levelModel->tips.TryGet(tipID);
    if (!tip || !*tip)
        throw std::out_of_range("GameplayModel: no tip with id " + std::to_string(tipID));
    return **tip;
}

// A tip has to stand on a tile at all times. An empty cell here means inconsistent level state,
// hence logic_error instead of the out_of_range used for unknown ids.
TileModel& GameplayModel::TileUnder(const TipModel& tip) const {
    TileModel* tile = levelModel->GetTile(tip.position);
    if (!tile)
        throw std::logic_error("GameplayModel: tip " + std::to_string(tip.id) + " stands on an empty cell " +
                               tip.position.ToString());
    return *tile;
}

TileModel& GameplayModel::TileById(std::int32_t tileID) const {
    TileModel* tile = levelModel->GetTile(tileID);
    if (!tile)
        throw std::out_of_range("GameplayModel: no tile with id " + std::to_string(tileID));
    return *tile;
}

// Tips are placed before the stars are counted, so a star tile under a starting tip is included in
// the first count.
void GameplayModel::Initialize() {
    InitializeTips();
    InitializeMoves();
    CalculatePoints();
}

void GameplayModel::InitializeTips() {
    for (auto& [id, tip] : levelModel->tips)
        TileUnder(*tip).Fill(tip->value, tip->id);
}

// Each tip gets an entry before it has moved, so that a missing entry means an unknown id and an
// empty list means nothing to undo.
void GameplayModel::InitializeMoves() {
    moves.clear();
    moves.reserve(levelModel->tips.size());
    for (auto& entry : levelModel->tips)
        moves.Insert(entry.first, {});
}

// The first call starts from 0 filled stars, so PointsChanged fires then just when some star is
// already filled. Later calls fire on a changed count alone: going from 1 to 2 stars fires once, a
// step that leaves the count at 2 fires nothing.
void GameplayModel::CalculatePoints() {
    const auto total = static_cast<std::int32_t>(levelModel->starTiles.size());
    if (!points)
        points = Points{0, total};
    // starTiles holds exactly the star tiles of the board, so counting there equals a board scan.
    std::int32_t sum = 0;
    for (const TileModel* star : levelModel->starTiles)
        if (star->IsFilled())
            ++sum;
    if (sum == points->first)
        return;
    points = Points{sum, total};
    PointsChanged.Dispatch();
}

bool GameplayModel::CanPlayerMove(std::int32_t tipID, Point2D direction) const {
    const TipModel& tip = Tip(tipID);
    const TileModel& here = TileUnder(tip);
    // A path ends on its destination tile; from there the tip can leave only by an undo.
    if (here.tileType == TileType::Destination)
        return false;
    if (const WarpTileModel* warp = AsWarp(here); warp && warp->warpDirection == direction) {
        if (TileById(warp->targetID).CanFill(tip.value))
            return true;
    }
    const TileModel* next = levelModel->GetTileByPositionAndConnection(here.position, direction);
    return next && next->CanFill(tip.value);
}

bool GameplayModel::CanPlayerMove(std::int32_t tipID, std::int32_t targetTileID) const {
    const TipModel& tip = Tip(tipID);
    const Point2D connection =
        LevelModel::GetConnectionBySourceAndDestination(TileUnder(tip).position, TileById(targetTileID).position);
    if (!LevelModel::ValidateDirection(connection))
        return false;
    return CanPlayerMove(tipID, connection);
}

// Takes one of three routes: a warp jump when the direction matches the warp being left, a
// teleport passage that fills both ends and lands on the exit, or a plain step to the neighbour.
// Target tiles are looked up before anything is filled, so an unknown id or a missing neighbour
// throws with the board unchanged.
GameplayEventData GameplayModel::HandlePlayerMove(std::int32_t tipID, Point2D direction) {
    TipModel& tip = Tip(tipID);
    TileModel& source = TileUnder(tip);
    TileModel* destination = nullptr;
    TileModel* secondaryDestination = nullptr;
    bool layer2 = false;
    if (const WarpTileModel* warp = AsWarp(source); warp && warp->warpDirection == direction) {
        destination = &TileById(warp->targetID);
        destination->Fill(tip.value, tip.id);
        tip.position = destination->position;
    } else {
        destination = levelModel->GetTileByPositionAndConnection(source.position, direction);
        if (!destination)
            throw std::invalid_argument("GameplayModel::HandlePlayerMove: no tile " + direction.ToString() + " of " +
                                        source.position.ToString());
        if (const TeleportTileModel* teleport = AsTeleport(destination)) {
            secondaryDestination = &TileById(teleport->targetID);
            destination->Fill(tip.value, tip.id);
            secondaryDestination->Fill(tip.value, tip.id);
            tip.position = secondaryDestination->position;
        } else {
            destination->Fill(tip.value, tip.id);
            tip.position = destination->position;
            layer2 = FilledSecondLayer(*destination);
        }
    }
    const GameplayEventData data{&tip, &source, direction, destination, secondaryDestination, layer2};
    HandlePlayerMoveResults(data);
    return data;
}

// The move is stored before the events fire, so listeners already find it in the history and the
// tip on its new tile.
void GameplayModel::HandlePlayerMoveResults(const GameplayEventData& data) {
    AddMove(data);
    CalculatePoints();
    if (CheckVictoryConditions()) {
        gameplayWon = true;
        GameplayWon.Dispatch();
    }
}

void GameplayModel::AddMove(const GameplayEventData& data) {
    moves[data.tip->id].push_back(data);
}

bool GameplayModel::CanPlayerUndo(std::int32_t tipID, Point2D direction) const {
    const auto* list = moves.TryGet(tipID);
    if (!list || list->empty())
        return false;
    const GameplayEventData& last = list->back();
    // Dragging back means the opposite of the recorded direction: after a step of (1, 0) it takes
    // (-1, 0).
    return last.direction == direction.Opposite() && last.secondaryDestination == nullptr;
}

std::vector<GameplayEventData> GameplayModel::HandleSingleUndo(std::int32_t tipID) {
    std::vector<GameplayEventData> result;
    HandleSingleUndoInto(tipID, result);
    return result;
}

// Appends to result so that a chain undo can gather several calls in one list; an empty history
// adds nothing. Undoing a step that left a teleport calls this method again for the passage before
// it, so one call can remove more than one record. HandleChainUndo allows for that when it counts.
void GameplayModel::HandleSingleUndoInto(std::int32_t tipID, std::vector<GameplayEventData>& result) {
    auto* list = moves.TryGet(tipID);
    if (!list)
        throw std::out_of_range("GameplayModel: no moves for tip id " + std::to_string(tipID));
    if (list->empty())
        return;
    // Copied, not referenced: pop_back destroys the stored record, and the rest of the method
    // still needs its fields.
    const GameplayEventData data = list->back();
    list->pop_back();
    TipModel& tip = *data.tip;
    const Point2D back = data.direction.Opposite();
    if (AsTeleport(data.source)) {
        // The step left an exit teleport: the passage before it is taken back with it.
        if (data.secondaryDestination) {
            // The step was itself a passage into the next pair: empty both of its ends too.
            data.secondaryDestination->UnFill(tip.value, tip.id, false);
            data.destination->UnFill(tip.value, tip.id, false);
            result.push_back({&tip, data.secondaryDestination, back, data.destination, data.source, false});
        } else {
            data.destination->UnFill(tip.value, tip.id, false);
            result.push_back({&tip, data.destination, back, data.source, nullptr, false});
        }
        // The tip returns to the exit teleport just for the moment; the nested call then takes the
        // passage back. After A through T to U, then U to B, one undo empties B, U and T and
        // leaves the tip on A.
        tip.position = data.source->position;
        std::vector<GameplayEventData> previous;
        HandleSingleUndoInto(tipID, previous);
        if (!previous.empty())
            result.push_back(previous.front());
    } else if (AsTeleport(data.destination)) {
        // A teleport passage: both ends empty together.
        data.secondaryDestination->UnFill(tip.value, tip.id, false);
        data.destination->UnFill(tip.value, tip.id, false);
        tip.position = data.source->position;
        result.push_back({&tip, data.secondaryDestination, back, data.destination, data.source, false});
    } else {
        data.destination->UnFill(tip.value, tip.id, false);
        const bool layer2 = FilledSecondLayer(*data.destination);
        tip.position = data.source->position;
        result.push_back({&tip, data.destination, back, data.source, nullptr, layer2});
    }
    CalculatePoints();
}

// The tile needs a last tip (-1 means there is none) that has since moved on. While that tip still
// stands here, no later part of its path exists to cut.
bool GameplayModel::CanChainUndo(std::int32_t tileID) const {
    const TileModel& tile = TileById(tileID);
    const std::int32_t tipID = tile.LastTipID();
    if (tipID == -1)
        return false;
    return Tip(tipID).position != tile.position;
}

// Counts the single undos needed to get back to the tile, then runs them. The scan goes from
// newest to oldest, so a tile crossed twice is cut at its later crossing. With moves A-B, B-C, C-D
// and tile B, C-D raises the count from 1 to 2, B-C leaves B and ends the scan, and two undos
// follow.
std::vector<GameplayEventData> GameplayModel::HandleChainUndo(std::int32_t tileID) {
    const TileModel& tile = TileById(tileID);
    const std::int32_t tipID = tile.LastTipID();
    std::vector<GameplayEventData> result;
    const auto* list = moves.TryGet(tipID);
    if (!list)
        throw std::out_of_range("GameplayModel: no moves for tip id " + std::to_string(tipID));
    if (list->empty())
        return result;
    std::size_t count = 1;
    for (std::size_t i = list->size(); i-- > 0;) {
        const GameplayEventData& r = (*list)[i];
        // Undoing the step after a passage takes the passage back too, so both share one call. For
        // A to B, B through T to U, U to C, cut at A, the count runs 2, 1, 2 and stops there: two
        // calls for three records. A passage that is the newest move needs its own call, so a
        // count of 1 is left alone.
        if (r.secondaryDestination && count > 1)
            --count;
        if (r.source == &tile)
            break;
        // A passage cannot be half undone, so a cut at its entry teleport takes the whole passage
        // back and the tip goes past the entry.
        if (r.secondaryDestination && r.destination == &tile)
            break;
        ++count;
        if (i == 0)
            break;
    }
    for (std::size_t i = 0; i < count; ++i)
        HandleSingleUndoInto(tipID, result);
    return result;
}

// Swaps the ends of the newest record without popping it or touching the board. The direction is
// zero, so just the tip and the tiles carry information.
GameplayEventData GameplayModel::GetUndoInfo(std::int32_t tipID) const {
    const auto* list = moves.TryGet(tipID);
    if (!list || list->empty())
        throw std::invalid_argument("GameplayModel::GetUndoInfo: tip " + std::to_string(tipID) + " has no move");
    const GameplayEventData& last = list->back();
    return {last.tip, last.destination, Point2D::zero, last.source, nullptr, false};
}

// A level without destination tiles passes, because none is left unfilled.
bool GameplayModel::CheckVictoryConditions() const {
    for (const TileModel* destination : levelModel->destinationTiles)
        if (!destination->IsFilled())
            return false;
    return true;
}
