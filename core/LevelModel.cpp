/*
 * Keeps the board of one level: the grid that owns the tiles, three side lists that point at the
 * source, destination and star tiles in it, and the tips and hint paths. AddTile and PopTile
 * change grid and side lists together, which keeps the raw pointers in step with the cells. Direct
 * cell access throws outside the board, while the neighbour queries test the position first and
 * answer with null, Point2D::minusOne or a shorter list.
 */
#include "core/LevelModel.h"

#include "core/CollectionsExtensions.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

using Loomkit::Utils::Extensions::CollectionsExtensions;
using Loomkit::Utils::Structures::Tuple;

namespace {

// Null means that the kind has no side list, so AddTile and PopTile skip that step for such tiles.
// A kind given its own list needs a case here and a clear() in Initialize().
std::vector<TileModel*>* KindList(LevelModel& level, TileType tileType) {
    switch (tileType) {
    case TileType::Source:
        return &level.sourceTiles;
    case TileType::Destination:
        return &level.destinationTiles;
    case TileType::Star:
        return &level.starTiles;
    default:
        return nullptr;
    }
}

} // namespace

LevelModel::LevelModel(Point2D size) : size(size) {
    Initialize();
}

void LevelModel::Initialize() {
    if (size.x < 0 || size.y < 0)
        throw std::invalid_argument("LevelModel: negative board size " + size.ToString());
    // Clearing first destroys the old tiles; a resize alone would keep those in cells that exist
    // in both sizes. The side lists then point at destroyed tiles until they are cleared below.
    tiles.clear();
    tiles.resize(static_cast<std::size_t>(size.x));
    for (auto& column : tiles)
        column.resize(static_cast<std::size_t>(size.y));
    sourceTiles.clear();
    destinationTiles.clear();
    starTiles.clear();
    tips.clear();
    hints.clear();
}

std::size_t LevelModel::CheckedX(Point2D position) const {
    // Tests both axes against the allocated grid rather than `size`, although just x is returned.
    // Callers can then index the column with y directly. The x test has to come first because the
    // y test reads tiles[x].
    if (position.x < 0 || static_cast<std::size_t>(position.x) >= tiles.size() || position.y < 0 ||
        static_cast<std::size_t>(position.y) >= tiles[static_cast<std::size_t>(position.x)].size())
        throw std::out_of_range("LevelModel: position " + position.ToString() + " is outside the board " +
                                size.ToString());
    return static_cast<std::size_t>(position.x);
}

TileModel* LevelModel::AddTile(std::unique_ptr<TileModel> tile) {
    if (!tile)
        throw std::invalid_argument("LevelModel::AddTile: null tile");
    auto& cell = tiles[CheckedX(tile->position)][static_cast<std::size_t>(tile->position.y)];
    if (cell)
        throw std::logic_error("Already occupied!");
    TileModel* added = tile.get();
    // Listing comes before the move into the cell: if push_back throws, neither the list nor the
    // cell holds the tile.
    if (auto* list = KindList(*this, added->tileType))
        list->push_back(added);
    cell = std::move(tile);
    return added;
}

TipModel* LevelModel::AddTip(std::unique_ptr<TipModel> tip) {
    if (!tip)
        throw std::invalid_argument("LevelModel::AddTip: null tip");
    TipModel* added = tip.get();
    // Read before the move, since the order in which call arguments are evaluated is unspecified
    // and tip->id could otherwise be read from an emptied pointer.
    const std::int32_t id = tip->id;
    if (!tips.Insert(id, std::move(tip)))
        throw std::logic_error("Already existent!");
    return added;
}

void LevelModel::AddHint(const SerializedGameplayEventData& hint) {
    hints[hint.tipID].push_back(hint);
}

TileModel* LevelModel::GetTile(std::int32_t id) {
    // Reuses the const search; removing const is valid as this overload runs on a non-const level.
    return const_cast<TileModel*>(static_cast<const LevelModel&>(*this).GetTile(id));
}

const TileModel* LevelModel::GetTile(std::int32_t id) const {
    for (const auto& column : tiles)
        for (const auto& tile : column)
            if (tile && tile->id == id)
                return tile.get();
    return nullptr;
}

std::unique_ptr<TileModel> LevelModel::PopTile(std::int32_t i, std::int32_t j) {
    auto& cell = tiles[CheckedX(Point2D{i, j})][static_cast<std::size_t>(j)];
    if (!cell)
        throw std::invalid_argument("LevelModel::PopTile: no tile at " + Point2D{i, j}.ToString());
    // Unlisting has to precede the move, because cell.get() is null afterwards and std::erase
    // would find nothing.
    if (auto* list = KindList(*this, cell->tileType))
        std::erase(*list, cell.get());
    return std::move(cell);
}

std::unique_ptr<TileModel> LevelModel::PopTile(std::int32_t id) {
    const TileModel* tile = GetTile(id);
    if (!tile)
        throw std::invalid_argument("LevelModel::PopTile: no tile with id " + std::to_string(id));
    return PopTile(tile->position);
}

std::optional<Tuple<std::int32_t, std::int32_t>> LevelModel::FindTwoNearbyTilesID() const {
    for (std::int32_t x = 0; x < size.x; ++x) {
        for (std::int32_t y = 0; y < size.y; ++y) {
            const TileModel* tile = GetTile(x, y);
            if (!tile)
                continue;
            // East and north are enough: a pair that touches to the west or south is met from its
            // other tile.
            for (Point2D step : {Point2D::E, Point2D::N}) {
                if (const TileModel* neighbour = GetTileByPositionAndConnection(tile->position, step))
                    return Tuple<std::int32_t, std::int32_t>{tile->id, neighbour->id};
            }
        }
    }
    return std::nullopt;
}

std::int32_t LevelModel::FindHighestTileID() const {
    std::int32_t highest = -1;
    for (const auto& column : tiles)
        for (const auto& tile : column)
            if (tile)
                highest = std::max(highest, tile->id);
    return highest;
}

bool LevelModel::ValidateDirection(Point2D direction) {
    return direction == Point2D::N || direction == Point2D::E || direction == Point2D::S || direction == Point2D::W;
}

std::vector<LevelModel::Point2D> LevelModel::GetEmptyPositions() const {
    std::vector<Point2D> empty;
    for (std::int32_t x = 0; x < size.x; ++x)
        for (std::int32_t y = 0; y < size.y; ++y)
            if (!GetTile(x, y))
                empty.emplace_back(x, y);
    return empty;
}

Tuple<LevelModel::Point2D, LevelModel::Point2D> LevelModel::FindRealContentSizeAndShift() const {
    // Computed in 64 bits: a board without tiles reports the wrapped 32-bit size the
    // empty box gives ((0 - int max + 1) per axis).
    std::int64_t minX = std::numeric_limits<std::int32_t>::max(), minY = minX, maxX = 0, maxY = 0;
    for (std::int32_t x = 0; x < size.x; ++x) {
        for (std::int32_t y = 0; y < size.y; ++y) {
            if (!GetTile(x, y))
                continue;
            // Tiles at (1, 2) and (3, 2) give minimum (1, 2) and maximum (3, 2), so the size is 3
            // x 1 and the shift (1, 2).
            minX = std::min<std::int64_t>(minX, x);
            minY = std::min<std::int64_t>(minY, y);
            maxX = std::max<std::int64_t>(maxX, x);
            maxY = std::max<std::int64_t>(maxY, y);
        }
    }
    return {Point2D{static_cast<std::int32_t>(maxX - minX + 1), static_cast<std::int32_t>(maxY - minY + 1)},
            Point2D{static_cast<std::int32_t>(minX), static_cast<std::int32_t>(minY)}};
}

std::vector<LevelModel::Point2D> LevelModel::GetAdjacentPositions(Point2D position) const {
    std::vector<Point2D> adjacent;
    adjacent.reserve(4);
    for (Point2D step : {Point2D::N, Point2D::E, Point2D::S, Point2D::W}) {
        const Point2D next = position + step;
        if (ValidatePosition(next))
            adjacent.push_back(next);
    }
    return adjacent;
}

LevelModel::Point2D LevelModel::GetPositionByPositionAndConnection(Point2D position, Point2D connection) const {
    const Point2D next = position + connection;
    return ValidatePosition(next) ? next : Point2D::minusOne;
}

TileModel* LevelModel::GetTileByPositionAndConnection(Point2D position, Point2D connection) {
    const Point2D next = position + connection;
    return ValidatePosition(next) ? GetTile(next) : nullptr;
}

const TileModel* LevelModel::GetTileByPositionAndConnection(Point2D position, Point2D connection) const {
    const Point2D next = position + connection;
    return ValidatePosition(next) ? GetTile(next) : nullptr;
}

std::unique_ptr<LevelModel> LevelModel::DeepClone() const {
    auto copy = std::make_unique<LevelModel>(size);
    // Going through AddTile fills the side lists with the clones; copied lists would point into
    // the original. Their order follows the grid scan, so sources added at (2, 0) and then (0, 0)
    // are listed as (0, 0), (2, 0) in the copy.
    for (const auto& column : tiles)
        for (const auto& tile : column)
            if (tile)
                copy->AddTile(tile->DeepClone());
    copy->hints = CollectionsExtensions::DeepClone(hints);
    copy->tips = CollectionsExtensions::DeepClone(tips);
    return copy;
}
