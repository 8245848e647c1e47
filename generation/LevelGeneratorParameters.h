#pragma once

#include <cstdint>

// One generator parameter set: authored content read from content/levels/generator.json.
// A seed reproduces its level only together with the set it was found with.
struct LevelGeneratorParameters {
    std::uint8_t id = 0;
    std::int32_t minXSize = 5;
    std::int32_t maxXSize = 5;
    // The height is drawn between the drawn width and this value.
    std::int32_t maxYSize = 5;
    // Compared with the generator's constant step counter of 1: 1 or less ends every path on its
    // source, 2 allows plain cells only, 3 or more allows every kind.
    std::int32_t maxPathLength = 3;
    // Chance of ending a path on each plain cell reached.
    float finishProbability = 0.1f;
    std::int32_t minColors = 3;
    std::int32_t maxColors = 4;
    float standardPriority = 1.0f;
    float standardProbabilityDrop = 0.0f;
    // A priority of 0 disables the kind.
    float forcedColorPriority = 0.0f;
    float forcedColorProbabilityDrop = 0.0f;
    std::int32_t maxForcedColor = 0;
    float multilayerPriority = 0.0f;
    float multilayerProbabilityDrop = 0.0f;
    std::int32_t maxMultilayer = 0;
    // At most one teleport pair per level.
    float teleportPriority = 0.0f;
    float warpPriority = 0.0f;
    float warpProbabilityDrop = 0.0f;
    std::int32_t maxWarp = 0;
    // A level with any other number of stars is refused.
    std::int32_t starCount = 0;
    // A level must have fewer empty cells than this.
    std::int32_t maxEmptyTiles = 1;
    // Seeds tried per level number, and the stride between the seed ranges of level numbers.
    std::int32_t maxSeedPerLevel = 50;

    bool operator==(const LevelGeneratorParameters&) const = default;
};
