#pragma once

#include "core/LevelModel.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How hard a level is to solve, read off the board and its stored solution, so that the baker can
// order a pack's levels from easy to hard and the level tool can show how a pack rises.
//
// The score is a sum of what a player has to deal with, in "cells" as the unit:
//   score = cells + 2 x colours + bends + 4 x special cells + 2 x stars
// - cells: the board's playable cells (every tile; holes do not count), the area to fill;
// - colours: the paths to lay; each one more source to read and route around;
// - bends: the turns of the stored solution (a move whose direction differs from the tip's
//   previous move), which is how far the paths wind away from the obvious straight line;
// - special cells: forced-colour cells, crossings, teleport pairs and warp pairs (a pair counts
//   once), each a local rule to keep in mind;
// - stars: the star cells a full score asks the paths to pass through.
// A 5 x 5 board of four colours scores about 45, a 12 x 15 board of eleven colours about 280.
struct LevelDifficulty {
    std::int32_t cells = 0;
    std::int32_t colours = 0;
    std::int32_t bends = 0;
    std::int32_t specials = 0;
    std::int32_t stars = 0;

    static LevelDifficulty Of(const LevelModel& level);
    std::int32_t Score() const { return cells + 2 * colours + bends + 4 * specials + 2 * stars; }
};

// The order in which a pack shows its levels so that they rise: by the stars they promise (a
// level never promises fewer than the one before it), then by score. Levels that tie on both keep
// their order in `levels`. Returns the indices into `levels`, first level first.
std::vector<std::size_t> RisingOrder(const std::vector<LevelDifficulty>& levels);

// The drop from one level to the next that a pack may have at most, in percent of the score before.
inline constexpr std::int32_t RAMP_TOLERANCE_PERCENT = 10;

// How often a list of scores drops by more than `tolerancePercent` percent of the score before it
// (from one level to the next).
std::int32_t CountDrops(const std::vector<std::int32_t>& scores, std::int32_t tolerancePercent);
