/*
 * Decides, one check at a time, whether a generated board may become a level. Apart from the
 * replay, each check has two forms that must give the same answer: ValidateBoard reads the
 * generator's flat board with its cell lists and bounds, and Validate reads the same facts from a
 * LevelModel. A rule changed in one form therefore has to change in the other. The replay has only
 * the model form, because it plays real moves through GameplayModel.
 */
#include "generation/LevelValidator.h"

#include "engine/base/Log.h"

#include <algorithm>

using Loomkit::Utils::Math::Point2D;

namespace {

constexpr Point2D kNeighbourSteps[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

} // namespace

// With no entries, both forms below accept every seed.
const std::span<const std::int32_t> NotBannedSeedValidator::BANNED_SEEDS{};

bool NotBannedSeedValidator::Validate(LevelModel&, std::int32_t parameter) {
    return std::find(BANNED_SEEDS.begin(), BANNED_SEEDS.end(), parameter) == BANNED_SEEDS.end();
}

std::optional<bool> NotBannedSeedValidator::ValidateBoard(const GeneratorBoard&, std::int32_t parameter) const {
    return std::find(BANNED_SEEDS.begin(), BANNED_SEEDS.end(), parameter) == BANNED_SEEDS.end();
}

bool LevelDimensionsValidator::Validate(LevelModel& levelModel, std::int32_t) {
    const Point2D content = levelModel.FindRealContentSizeAndShift().first;
    return content.y >= content.x;
}

std::optional<bool> LevelDimensionsValidator::ValidateBoard(const GeneratorBoard& board, std::int32_t) const {
    // Without tiles the content box is degenerate and equally wide and tall, as in the level model.
    if (board.maxX < board.minX)
        return true;
    // The bounds are inclusive, so each side is one cell longer than its difference; the missing 1
    // cancels out. Columns 0 to 3 and rows 1 to 5 compare 4 >= 3 and pass, and a square box passes
    // too.
    return board.maxY - board.minY >= board.maxX - board.minX;
}

bool MultilayerValidator::Validate(LevelModel& levelModel, std::int32_t) {
    for (std::int32_t x = 0; x < levelModel.size.x; ++x) {
        for (std::int32_t y = 0; y < levelModel.size.y; ++y) {
            const TileModel* tile = levelModel.GetTile(x, y);
            if (!tile || tile->tileType != TileType::Multilayer)
                continue;
            for (Point2D step : kNeighbourSteps) {
                const TileModel* neighbour = levelModel.GetTileByPositionAndConnection(tile->position, step);
                if (neighbour && neighbour->tileType == TileType::Multilayer)
                    return false;
            }
        }
    }
    return true;
}

// Visits only the recorded crossing cells instead of the whole board.
std::optional<bool> MultilayerValidator::ValidateBoard(const GeneratorBoard& board, std::int32_t) const {
    for (const std::int32_t index : board.multilayerCells) {
        const Point2D position = board.PositionOf(index);
        // The list alone does not decide: an entry counts only while its cell still holds a
        // crossing.
        if (board.At(position).tileType != TileType::Multilayer)
            continue;
        for (Point2D step : kNeighbourSteps) {
            const Point2D q = position + step;
            if (board.Contains(q) && board.At(q).tileType == TileType::Multilayer)
                return false;
        }
    }
    return true;
}

// The comparison is strict, so a limit of 1 accepts only a full board and a limit of 3 accepts up
// to two gaps.
bool EmptyTilesValidator::Validate(LevelModel& levelModel, std::int32_t) {
    std::int32_t empty = 0;
    for (const auto& column : levelModel.tiles)
        for (const auto& tile : column)
            if (!tile)
                ++empty;
    return empty < maxEmptyTiles;
}

std::optional<bool> EmptyTilesValidator::ValidateBoard(const GeneratorBoard& board, std::int32_t) const {
    return board.emptyCells.size() < maxEmptyTiles;
}

// The count is widened to a signed type, so a negative starCount simply never matches.
bool StarNumberValidator::Validate(LevelModel& levelModel, std::int32_t) {
    return static_cast<std::int64_t>(levelModel.starTiles.size()) == starCount;
}

std::optional<bool> StarNumberValidator::ValidateBoard(const GeneratorBoard& board, std::int32_t) const {
    return static_cast<std::int64_t>(board.starCells.size()) == starCount;
}

bool SourceNearDestinationValidator::Validate(LevelModel& levelModel, std::int32_t) {
    for (const auto& [id, tip] : levelModel.tips) {
        for (Point2D step : kNeighbourSteps) {
            const TileModel* neighbour = levelModel.GetTileByPositionAndConnection(tip->position, step);
            if (neighbour && neighbour->tileType == TileType::Destination && neighbour->parameter1() == tip->value)
                return false;
        }
    }
    return true;
}

// Relies on the tips standing on their sources, as tip.position is taken for the start cell. A
// destination of another colour next to a tip is fine; only an equal value refuses the board.
std::optional<bool> SourceNearDestinationValidator::ValidateBoard(const GeneratorBoard& board, std::int32_t) const {
    for (const GeneratorBoard::Tip& tip : board.tips) {
        for (Point2D step : kNeighbourSteps) {
            const Point2D q = tip.position + step;
            if (!board.Contains(q))
                continue;
            const GeneratorBoard::Cell& cell = board.At(q);
            if (cell.tileType == TileType::Destination && cell.parameter1 == tip.value)
                return false;
        }
    }
    return true;
}

bool LevelWinnableValidator::Validate(LevelModel& levelModel, std::int32_t) {
    // The rules point at their level, so the copy is kept as long as gameplayModel is.
    gameplayModel.reset();
    // The moves change the level they are played on, so they run on a clone and levelModel stays
    // in its starting state for the caller.
    copy = levelModel.DeepClone();
    gameplayModel = std::make_unique<GameplayModel>(*copy);
    gameplayModel->Initialize();
    // Plays one path to its end before the next, with the moves in recorded order. No move is
    // judged by itself; only the state after the last one counts.
    for (const auto& [tipID, path] : levelModel.hints)
        for (const SerializedGameplayEventData& hint : path)
            gameplayModel->HandlePlayerMove(hint.tipID, hint.direction);
    if (gameplayModel->CheckVictoryConditions())
        return true;
    Loom::Log::Error("MAP NOT WINNABLE!");
    return false;
}
