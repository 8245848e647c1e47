#include "tools/loom-levels/LevelShape.h"

#include <algorithm>

namespace LoomLevels {

LevelShape LevelShape::Of(const LevelModel& level) {
    LevelShape shape;
    for (const auto& [tipID, tip] : level.tips) {
        // Every move enters one new cell, a teleport passage two (entry and exit).
        std::int32_t cells = 1;
        if (const auto* path = level.hints.TryGet(tipID))
            for (const SerializedGameplayEventData& move : *path)
                cells += move.secondaryDestinationID >= 0 ? 2 : 1;
        shape.shortestPath = shape.colours == 0 ? cells : std::min(shape.shortestPath, cells);
        shape.pathCells += cells;
        ++shape.colours;
    }
    return shape;
}

} // namespace LoomLevels
