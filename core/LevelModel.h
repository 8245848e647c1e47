#pragma once

#include "core/IDeepCloneable.h"
#include "core/Point2D.h"
#include "core/SerializedGameplayEventData.h"
#include "core/TileModel.h"
#include "core/TipModel.h"
#include "core/Tuple.h"
#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The in-memory board of one level: a grid of cells holding at most one tile each, the tips,
// and per tip its stored solution path. The level owns its tiles, tips and hint lists.
class LevelModel : public Loomkit::Utils::Extensions::IDeepCloneable<LevelModel> {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    // Columns (x) and rows (y). Change it only together with Initialize().
    Point2D size;
    // tiles[x][y] is the tile of cell (x, y), or null.
    std::vector<std::vector<std::unique_ptr<TileModel>>> tiles;
    // The tiles of these kinds on the board, in the order added (non-owning).
    std::vector<TileModel*> sourceTiles;
    std::vector<TileModel*> destinationTiles;
    std::vector<TileModel*> starTiles;
    // All tips, enumerated in insertion order.
    Loom::OrderedMap<std::int32_t, std::unique_ptr<TipModel>> tips;
    // For each tip its solution path, moves in order from its source to its destination.
    Loom::OrderedMap<std::int32_t, std::vector<SerializedGameplayEventData>> hints;

    explicit LevelModel(Point2D size);
    LevelModel(LevelModel&&) noexcept = default;
    LevelModel& operator=(LevelModel&&) noexcept = default;

    // Allocates `tiles` for `size` with every cell empty and clears the lists, tips and hints.
    void Initialize();

    // Puts the tile into the cell at its position and lists it by kind; returns it.
    // Throws std::logic_error "Already occupied!" (level unchanged) when the cell holds a tile,
    // std::out_of_range when the position is outside the board, std::invalid_argument for null.
    TileModel* AddTile(std::unique_ptr<TileModel> tile);
    // Throws std::logic_error "Already existent!" when the id is present.
    TipModel* AddTip(std::unique_ptr<TipModel> tip);
    // Appends to the hint list of hint.tipID, creating the list on first use.
    void AddHint(const SerializedGameplayEventData& hint);

    // The tile of the cell or null; throws std::out_of_range outside the board.
    TileModel* GetTile(Point2D position) { return tiles[CheckedX(position)][position.y].get(); }
    const TileModel* GetTile(Point2D position) const { return tiles[CheckedX(position)][position.y].get(); }
    TileModel* GetTile(std::int32_t i, std::int32_t j) { return GetTile(Point2D{i, j}); }
    const TileModel* GetTile(std::int32_t i, std::int32_t j) const { return GetTile(Point2D{i, j}); }
    // The first tile with the id, scanning x then y upwards; null when none.
    TileModel* GetTile(std::int32_t id);
    const TileModel* GetTile(std::int32_t id) const;

    // Takes the tile out of its cell and kind list. Throws std::out_of_range outside the board
    // and std::invalid_argument for an empty cell or an unknown id.
    std::unique_ptr<TileModel> PopTile(std::int32_t i, std::int32_t j);
    std::unique_ptr<TileModel> PopTile(Point2D position) { return PopTile(position.x, position.y); }
    std::unique_ptr<TileModel> PopTile(std::int32_t id);

    // The ids of the first two neighbouring tiles (east neighbour tried before north, x outer,
    // y inner), or nothing when no two tiles touch.
    std::optional<Loomkit::Utils::Structures::Tuple<std::int32_t, std::int32_t>> FindTwoNearbyTilesID() const;
    // The largest tile id on the board, -1 when there is no tile.
    std::int32_t FindHighestTileID() const;
    bool ValidatePosition(Point2D position) const {
        return position.x >= 0 && position.x < size.x && position.y >= 0 && position.y < size.y;
    }
    // True for N, E, S and W.
    static bool ValidateDirection(Point2D direction);
    // Every cell without a tile, x outer and y inner.
    std::vector<Point2D> GetEmptyPositions() const;
    // The bounding box of all tiles: first its size, second its lower-left corner.
    Loomkit::Utils::Structures::Tuple<Point2D, Point2D> FindRealContentSizeAndShift() const;
    // The neighbours inside the board, in the order N, E, S, W.
    std::vector<Point2D> GetAdjacentPositions(Point2D position) const;
    // position + connection when inside the board, else Point2D::minusOne.
    Point2D GetPositionByPositionAndConnection(Point2D position, Point2D connection) const;
    // The tile at position + connection; null outside the board or for an empty cell.
    TileModel* GetTileByPositionAndConnection(Point2D position, Point2D connection);
    const TileModel* GetTileByPositionAndConnection(Point2D position, Point2D connection) const;
    static Point2D GetConnectionBySourceAndDestination(Point2D source, Point2D destination) {
        return destination - source;
    }

    // Same size, every tile cloned unfilled, tips at their current positions, hints copied.
    std::unique_ptr<LevelModel> DeepClone() const override;

private:
    std::size_t CheckedX(Point2D position) const;
};
