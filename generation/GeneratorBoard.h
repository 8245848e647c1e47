#pragma once

#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/SerializedGameplayEventData.h"
#include "core/TileType.h"

#include <cstdint>
#include <memory>
#include <vector>

// The board of one generator run in flat arrays that are reused from run to run, so a refused
// run allocates nothing: one cell record per board cell instead of a tile object, the tips and
// every path's moves in plain lists, and running counts the generator and the cheap checks read
// in constant time. Only an accepted run is turned into a LevelModel (ToLevelModel).
//
// Cells are indexed x outer, y inner (CellIndex), which is also the order in which the
// generator scans the board, so "the k-th empty cell" is the k-th set bit of a mask.
class GeneratorBoard {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    // A set of cell indices as a bit mask: constant-time updates and the k-th member in scan order.
    class CellSet {
    public:
        // Empty, or holding every cell of the board when full.
        void Reset(std::size_t cellCount, bool full = false);
        bool Contains(std::int32_t index) const {
            return (words[static_cast<std::size_t>(index) / 64] >> (static_cast<std::uint32_t>(index) % 64)) & 1u;
        }
        void Insert(std::int32_t index);
        void Erase(std::int32_t index);
        std::int32_t size() const { return count; }
        // The k-th member (from 0) in index order; std::out_of_range when k is not below size().
        std::int32_t Nth(std::int32_t k) const;

    private:
        std::vector<std::uint64_t> words;
        std::int32_t count = 0;
    };

    struct Cell {
        // Empty when the cell holds no tile.
        TileType tileType = TileType::Empty;
        std::int32_t id = -1;
        // As stored in level records: the colour of a forced-colour cell or destination, the
        // partner id of a teleport or warp.
        std::int32_t parameter1 = 0;
        // The direction value of a warp.
        std::int32_t parameter2 = 0;
        // Colour of the path that laid the tile (of the crossed path on a crossing); 0 once the
        // board is emptied.
        std::int32_t value = 0;
    };

    struct Tip {
        std::int32_t id = -1;
        std::int32_t value = 0;
        Point2D position;
        // Where the tip's path starts.
        Point2D source;
        // The tip's moves are hints[firstHint, firstHint + hintCount).
        std::int32_t firstHint = 0;
        std::int32_t hintCount = 0;
    };

    Point2D size;
    std::vector<Cell> cells;
    // In the order the paths were laid.
    std::vector<Tip> tips;
    // The moves of every path, path after path (a path's moves are contiguous).
    std::vector<SerializedGameplayEventData> hints;
    // Cell indices of the sources, destinations and stars, in the order the level model lists them.
    std::vector<std::int32_t> sourceCells;
    std::vector<std::int32_t> destinationCells;
    std::vector<std::int32_t> starCells;
    // Cell indices of the crossings laid (a crossing may later become a destination).
    std::vector<std::int32_t> multilayerCells;
    // Cells without a tile.
    CellSet emptyCells;
    // Empty cells not on the edge whose four neighbours are empty: where paths start first.
    CellSet isolatedCells;
    // Empty cells with an empty neighbour: where a teleport can lead.
    CellSet exitCells;
    // Plain cells: where stars go.
    CellSet plainCells;
    // Pairs of side-by-side empty cells.
    std::int32_t emptyAdjacencies = 0;
    // Bounding box of all tiles; min > max while there is none.
    std::int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;

    // An empty board of the size; keeps the storage of earlier runs.
    void Reset(Point2D boardSize);

    bool Contains(Point2D position) const {
        return position.x >= 0 && position.x < size.x && position.y >= 0 && position.y < size.y;
    }
    std::int32_t CellIndex(Point2D position) const { return position.x * size.y + position.y; }
    Point2D PositionOf(std::int32_t index) const { return {index / size.y, index % size.y}; }
    Cell& At(Point2D position) { return cells[static_cast<std::size_t>(CellIndex(position))]; }
    const Cell& At(Point2D position) const { return cells[static_cast<std::size_t>(CellIndex(position))]; }
    // For a position on the board.
    bool IsEmpty(Point2D position) const { return At(position).tileType == TileType::Empty; }
    std::int32_t EmptyNeighbours(Point2D position) const {
        return emptyNeighbourCounts[static_cast<std::size_t>(CellIndex(position))];
    }

    // Lays a tile on an empty cell of the board and updates the counts. Throws std::logic_error
    // "Already occupied!" for a cell that holds a tile and std::out_of_range off the board.
    Cell& Place(Point2D position, TileType tileType, std::int32_t id, std::int32_t parameter1, std::int32_t value);

    // Turns the tile of a cell into another kind in place (a crossing, a destination, a star),
    // keeping the sets of cells right.
    Cell& ChangeKind(Point2D position, TileType tileType);

    // The board as a level: tiles created by their kinds, tips on their sources, the moves as
    // each tip's hint list, and the kind lists in the order the run filled them.
    std::unique_ptr<LevelModel> ToLevelModel() const;

private:
    void ListByKind(std::int32_t index, TileType tileType) {
        switch (tileType) {
        case TileType::Source:
            sourceCells.push_back(index);
            break;
        case TileType::Destination:
            destinationCells.push_back(index);
            break;
        case TileType::Multilayer:
            multilayerCells.push_back(index);
            break;
        case TileType::Star:
            starCells.push_back(index);
            break;
        default:
            break;
        }
    }

    std::vector<std::int32_t> emptyNeighbourCounts;
};
