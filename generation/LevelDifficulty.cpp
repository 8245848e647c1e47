/*
 * Measures a level's difficulty from its tiles, tips and stored hints, sorts levels by stars and
 * score, and counts where a score list falls too sharply.
 */
#include "generation/LevelDifficulty.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

LevelDifficulty LevelDifficulty::Of(const LevelModel& level) {
    LevelDifficulty difficulty;
    std::int32_t pairedCells = 0;
    for (const auto& column : level.tiles)
        for (const auto& tile : column) {
            // A null tile and an Empty one are both holes.
            if (!tile || tile->tileType == TileType::Empty)
                continue;
            ++difficulty.cells;
            switch (tile->tileType) {
            case TileType::ForcedColor:
            case TileType::Multilayer:
                ++difficulty.specials;
                break;
            case TileType::Teleport:
            case TileType::Warp:
                ++pairedCells;
                break;
            default:
                break;
            }
        }
    // Teleport and warp cells are pooled and halved, rounding up: 4 cells give 2 pairs, 5 give 3.
    difficulty.specials += (pairedCells + 1) / 2;
    difficulty.colours = static_cast<std::int32_t>(level.tips.size());
    difficulty.stars = static_cast<std::int32_t>(level.starTiles.size());
    // Starting at the second move keeps empty and one-move paths at zero; directions N, N, E, N
    // give 2 bends.
    for (const auto& [tipID, path] : level.hints)
        for (std::size_t i = 1; i < path.size(); ++i)
            difficulty.bends += path[i].direction != path[i - 1].direction;
    return difficulty;
}

std::vector<std::size_t> RisingOrder(const std::vector<LevelDifficulty>& levels) {
    std::vector<std::size_t> order(levels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&levels](std::size_t a, std::size_t b) {
        const LevelDifficulty& left = levels[a];
        const LevelDifficulty& right = levels[b];
        // Stars outrank score: one star at score 200 precedes two stars at 50.
        if (left.stars != right.stars)
            return left.stars < right.stars;
        return left.Score() < right.Score();
    });
    return order;
}

std::int32_t CountDrops(const std::vector<std::int32_t>& scores, std::int32_t tolerancePercent) {
    if (tolerancePercent < 0)
        throw std::invalid_argument("CountDrops: the tolerance must not be negative");
    std::int32_t drops = 0;
    // At 10 percent, 100 to 90 compares 1000 > 1000 and passes, while 100 to 89 gives 1100 > 1000
    // and counts. Widening to 64 bits keeps the products from overflowing.
    for (std::size_t i = 1; i < scores.size(); ++i)
        // Integer arithmetic: a drop of exactly the tolerance is not counted.
        drops += (static_cast<std::int64_t>(scores[i - 1]) - scores[i]) * 100 >
                 static_cast<std::int64_t>(tolerancePercent) * scores[i - 1];
    return drops;
}
