#pragma once

#include "core/LevelModel.h"
#include "generation/LevelGeneratorParameters.h"

#include <cstdint>

namespace LoomLevels {

// What a generated level realises, which can fall short of what its parameter set draws: a
// colour whose start cell was boxed in gets no path, and early long paths leave later colours
// no room.
struct LevelShape {
    // Colours with a path (tips).
    std::int32_t colours = 0;
    // Path lengths in cells, the source and the destination included (a crossing counts for both
    // of its paths, a teleport or warp pair as its two cells).
    std::int32_t shortestPath = 0;
    std::int32_t pathCells = 0;

    static LevelShape Of(const LevelModel& level);
    // True when the level has fewer colours than the set draws at least (minColors): the set
    // promises that many.
    bool FallsShortOf(const LevelGeneratorParameters& set) const { return colours < set.minColors; }
};

} // namespace LoomLevels
