#pragma once

#include "core/LevelModel.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelGeneratorParameters.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The seed of attempt `attempt` for a level number: levelNumber * maxSeedPerLevel + attempt in
// wrapping 32-bit arithmetic, so consecutive level numbers own consecutive, disjoint seed ranges.
std::int32_t LevelSeed(std::int32_t levelNumber, std::int32_t maxSeedPerLevel, std::int32_t attempt);

// The search for an accepted seed of one level number, one attempt per call: the game's routine
// makes one attempt per frame, the tools run it to the end with FindLevel.
//
// The search keeps its own copy of the parameter set for the seed arithmetic and the report,
// while each attempt uses whatever the generator is set to at that moment.
class LevelSeedSearch {
public:
    enum class Status { Searching, Found, Exhausted };

    LevelSeedSearch(LevelGenerator& levelGenerator, const LevelGeneratorParameters& parameters,
                    std::int32_t levelNumber)
        : parameters(parameters), levelNumber(levelNumber), levelGenerator(&levelGenerator) {}

    // Tries the next seed. Found: `level` and `seed` hold the result and the line
    // "Level number: N Iteration count: I Seed: S" is logged. Exhausted: every seed of the level
    // number was refused and "Seed per level count exceeded!" is logged. Calling again after
    // either throws std::logic_error.
    Status Attempt();
    Status status() const { return current; }

    const LevelGeneratorParameters parameters;
    const std::int32_t levelNumber;
    // Attempts made so far.
    std::int32_t iteration = 0;
    std::unique_ptr<LevelModel> level;
    std::int32_t seed = 0;

private:
    LevelGenerator* levelGenerator;
    Status current = Status::Searching;
};

// An accepted level and the seed that built it.
struct GeneratedLevel {
    std::unique_ptr<LevelModel> level;
    std::int32_t seed = 0;
    // Seeds tried, the accepted one included.
    std::int32_t attempts = 0;
};

// Runs a search to its end at once; nothing when every seed of the level number is refused.
std::optional<GeneratedLevel> FindLevel(LevelGenerator& levelGenerator, const LevelGeneratorParameters& parameters,
                                        std::int32_t levelNumber);

// Owns the one generator and the parameter sets, and gives levels by level number or by a known
// seed (baked levels).
class LevelGenerationDriver {
public:
    LevelGenerator levelGenerator;
    std::vector<LevelGeneratorParameters> generatorParameters;

    // Throws std::invalid_argument for an empty list.
    explicit LevelGenerationDriver(std::vector<LevelGeneratorParameters> generatorParameters);

    // The first set with the id; the first set of the list when none has it.
    const LevelGeneratorParameters& GetParameters(std::int32_t id) const;
    // Gives the generator the set and rebuilds its validators; returns the set.
    const LevelGeneratorParameters& PrepareGenerator(std::int32_t parametersID);
    // The level of a known seed, or null when the seed is refused with this set.
    std::unique_ptr<LevelModel> GeneratePrebakedLevel(std::int32_t seed, std::int32_t parametersID);
    // A search over the seeds of the level number with the set, prepared and ready for Attempt().
    LevelSeedSearch StartSearch(std::int32_t levelNumber, std::int32_t parametersID);
    // The whole search at once.
    std::optional<GeneratedLevel> GenerateLevelNow(std::int32_t levelNumber, std::int32_t parametersID);
};
