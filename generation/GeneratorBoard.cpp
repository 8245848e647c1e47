/*
 * Holds a board under construction as a flat, column-by-column array of cells, with bit sets and
 * counters that answer questions about empty, plain and isolated cells without a scan. Reset sizes
 * everything and must come first; Place then fills empty cells and adjusts the derived data of the
 * cell and its neighbours. ChangeKind only relabels a cell, and ToLevelModel copies the result
 * into a new level. The derived data is updated step by step, never recomputed, so a cell changed
 * by another route would leave it stale.
 */
#include "generation/GeneratorBoard.h"

#include "core/MultilayerTileModel.h"
#include "core/TileFactory.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

using Loomkit::Utils::Math::Point2D;

// For 70 cells, (70 + 63) / 64 gives two words, and the last is trimmed to its six low bits.
// Untrimmed, Nth could return cells beyond the board. A multiple of 64 must skip the trim, since
// the mask would come out as zero and empty the last word.
void GeneratorBoard::CellSet::Reset(std::size_t cellCount, bool full) {
    words.assign((cellCount + 63) / 64, full ? ~std::uint64_t{0} : 0);
    if (full && cellCount % 64 != 0)
        words.back() = (std::uint64_t{1} << (cellCount % 64)) - 1;
    count = full ? static_cast<std::int32_t>(cellCount) : 0;
}

void GeneratorBoard::CellSet::Insert(std::int32_t index) {
    std::uint64_t& word = words[static_cast<std::size_t>(index) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<std::uint32_t>(index) % 64);
    // The count moves only when the bit changes, so inserting a member again has no effect.
    count += (word & bit) == 0;
    word |= bit;
}

void GeneratorBoard::CellSet::Erase(std::int32_t index) {
    std::uint64_t& word = words[static_cast<std::size_t>(index) / 64];
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<std::uint32_t>(index) % 64);
    // Erasing a cell that is not a member changes nothing, which Place relies on when it erases
    // without asking first.
    count -= (word & bit) != 0;
    word &= ~bit;
}

// Counts from zero in ascending index order. With members 3, 70 and 75, Nth(2) passes the first
// word, leaving k at 1, drops bit 6 of the second and returns 64 + 11 = 75.
std::int32_t GeneratorBoard::CellSet::Nth(std::int32_t k) const {
    if (k >= 0) {
        for (std::size_t w = 0; w < words.size(); ++w) {
            std::uint64_t word = words[w];
            const auto ones = std::popcount(word);
            if (k >= ones) {
                k -= ones;
                continue;
            }
            // Each step clears the lowest set bit. As k is below the number of ones, a bit remains
            // for countr_zero to find.
            for (; k > 0; --k)
                word &= word - 1;
            return static_cast<std::int32_t>(w * 64) + std::countr_zero(word);
        }
    }
    throw std::out_of_range("GeneratorBoard::CellSet: no member " + std::to_string(k));
}

void GeneratorBoard::Reset(Point2D boardSize) {
    // Must precede the size check below, whose unsigned casts would turn a negative side into a
    // huge number.
    if (boardSize.x < 0 || boardSize.y < 0)
        throw std::invalid_argument("GeneratorBoard: negative board size " + boardSize.ToString());
    // Cell indices are 32-bit.
    if (static_cast<std::uint64_t>(boardSize.x) * static_cast<std::uint64_t>(boardSize.y) >
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::invalid_argument("GeneratorBoard: board size " + boardSize.ToString() + " has too many cells");
    size = boardSize;
    const auto count = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    cells.assign(count, Cell{});
    tips.clear();
    hints.clear();
    sourceCells.clear();
    destinationCells.clear();
    starCells.clear();
    multilayerCells.clear();
    // Counts the neighbouring pairs in which both cells are empty: a 3 by 4 board has 2 * 4 + 3 *
    // 3 = 17. Zero cells are handled apart because a 0 by 5 board would give -5.
    emptyAdjacencies = count == 0 ? 0 : (size.x - 1) * size.y + size.x * (size.y - 1);
    minX = minY = 0;
    // A maximum below the minimum marks the bounding box as empty; Place tests for exactly this.
    maxX = maxY = -1;

    emptyCells.Reset(count, true);
    // Every cell has a neighbour unless the board is a single cell.
    exitCells.Reset(count, count > 1);
    isolatedCells.Reset(count);
    plainCells.Reset(count);
    emptyNeighbourCounts.resize(count);
    std::int32_t index = 0;
    for (std::int32_t x = 0; x < size.x; ++x) {
        // In a board one column wide both tests hold, so the missing neighbours on the left and
        // right are both subtracted.
        const std::int32_t edgeX = (x == 0) + (x == size.x - 1);
        for (std::int32_t y = 0; y < size.y; ++y, ++index)
            emptyNeighbourCounts[static_cast<std::size_t>(index)] = 4 - edgeX - (y == 0) - (y == size.y - 1);
        // Only cells off the border start as isolated, that is, empty with four empty neighbours.
        // On a 4 by 4 board these are the middle four. The index has already moved on to the next
        // column, hence the step back by size.y.
        if (edgeX == 0)
            for (std::int32_t y = 1; y < size.y - 1; ++y)
                isolatedCells.Insert(index - size.y + y);
    }
}

GeneratorBoard::Cell& GeneratorBoard::Place(Point2D position, TileType tileType, std::int32_t id,
                                            std::int32_t parameter1, std::int32_t value) {
    if (!Contains(position))
        throw std::out_of_range("GeneratorBoard: position " + position.ToString() + " is outside the board " +
                                size.ToString());
    const std::int32_t index = CellIndex(position);
    Cell& cell = cells[static_cast<std::size_t>(index)];
    // Both checks come before the first write, so a rejected placement leaves the board as it was.
    if (cell.tileType != TileType::Empty)
        throw std::logic_error("Already occupied!");
    cell = Cell{tileType, id, parameter1, 0, value};

    emptyCells.Erase(index);
    isolatedCells.Erase(index);
    exitCells.Erase(index);
    if (tileType == TileType::Standard)
        plainCells.Insert(index);
    // Every empty neighbour formed one pair with this cell. The first tile in the middle of a 3 by
    // 3 board takes the count from 12 to 8.
    emptyAdjacencies -= emptyNeighbourCounts[static_cast<std::size_t>(index)];
    // Isolated cells only ever leave their set, and most runs use them all up early.
    const bool anyIsolated = isolatedCells.size() > 0;
    // Occupied neighbours are counted down too; they have already left both sets, so the erasures
    // do nothing for them.
    auto loseEmptyNeighbour = [&](std::int32_t neighbour) {
        if (--emptyNeighbourCounts[static_cast<std::size_t>(neighbour)] == 0)
            exitCells.Erase(neighbour);
        if (anyIsolated)
            isolatedCells.Erase(neighbour);
    };
    // Neighbours by index: y +/- 1 is the next or previous cell, x +/- 1 a column away.
    if (position.y + 1 < size.y)
        loseEmptyNeighbour(index + 1);
    if (position.x + 1 < size.x)
        loseEmptyNeighbour(index + size.y);
    if (position.y > 0)
        loseEmptyNeighbour(index - 1);
    if (position.x > 0)
        loseEmptyNeighbour(index - size.y);
    // Without the emptiness test, a first tile at (3, 2) would leave the minimum at 0. Both
    // minimums must be set before the maximums, which they read to detect the first tile.
    minX = maxX < minX ? position.x : std::min(minX, position.x);
    minY = maxY < minY ? position.y : std::min(minY, position.y);
    maxX = std::max(maxX, position.x);
    maxY = std::max(maxY, position.y);

    ListByKind(index, tileType);
    return cell;
}

// Leaves the empty cells, neighbour counts and bounding box alone, so it suits only a change from
// one occupied kind to another. The old kind must be read before it is overwritten, as it decides
// which list drops the cell.
GeneratorBoard::Cell& GeneratorBoard::ChangeKind(Point2D position, TileType tileType) {
    Cell& cell = At(position);
    const std::int32_t index = CellIndex(position);
    if (cell.tileType == TileType::Standard)
        plainCells.Erase(index);
    if (cell.tileType == TileType::Source)
        std::erase(sourceCells, index);
    cell.tileType = tileType;
    ListByKind(index, tileType);
    return cell;
}

std::unique_ptr<LevelModel> GeneratorBoard::ToLevelModel() const {
    auto level = std::make_unique<LevelModel>(size);
    // Every cell is on the board and holds at most one tile, so tiles go straight into their
    // cells; the kind lists follow in the order the run filled them.
    std::int32_t index = 0;
    for (std::int32_t x = 0; x < size.x; ++x) {
        auto& column = level->tiles[static_cast<std::size_t>(x)];
        for (std::int32_t y = 0; y < size.y; ++y, ++index) {
            const Cell& cell = cells[static_cast<std::size_t>(index)];
            if (cell.tileType == TileType::Empty)
                continue;
            auto tile = TileFactory::CreateTileModel(cell.tileType, cell.id, {x, y}, cell.parameter1, cell.parameter2);
            // A crossing was filled by two paths and emptied since, which leaves its second layer
            // marked as the one changed last.
            if (cell.tileType == TileType::Multilayer)
                static_cast<MultilayerTileModel&>(*tile).lastChangedLayer2 = true;
            column[static_cast<std::size_t>(y)] = std::move(tile);
        }
    }
    // The level's grid owns the tiles and the kind lists hold plain pointers to them, so the grid
    // has to be filled first.
    auto tileAt = [&](std::int32_t cellIndex) {
        const Point2D p = PositionOf(cellIndex);
        return level->tiles[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)].get();
    };
    for (std::int32_t cellIndex : sourceCells)
        level->sourceTiles.push_back(tileAt(cellIndex));
    for (std::int32_t cellIndex : destinationCells)
        level->destinationTiles.push_back(tileAt(cellIndex));
    for (std::int32_t cellIndex : starCells)
        level->starTiles.push_back(tileAt(cellIndex));
    level->tips.reserve(tips.size());
    for (const Tip& tip : tips) {
        level->AddTip(std::make_unique<TipModel>(tip.id, tip.value, tip.position));
        // All tips share one hint array, each with its own slice: firstHint 4 and hintCount 3 copy
        // entries 4 to 6. A tip without hints gets no entry, not an empty path.
        if (tip.hintCount > 0) {
            const auto first = hints.begin() + tip.firstHint;
            level->hints.Insert(tip.id, std::vector<SerializedGameplayEventData>(first, first + tip.hintCount));
        }
    }
    return level;
}
