/*
 * Finds an accepted level for a level number by giving the generator one derived seed after
 * another until it accepts one or the number's seeds run out. The driver copies a parameter set
 * into its generator and rebuilds the validators before any search starts. A search only borrows
 * that generator by pointer, so the driver must outlive it. A level with a known seed skips the
 * search and takes a single generator run.
 */
#include "generation/LevelGenerationDriver.h"

#include "engine/base/Log.h"

#include <stdexcept>
#include <string>

std::int32_t LevelSeed(std::int32_t levelNumber, std::int32_t maxSeedPerLevel, std::int32_t attempt) {
    // Unsigned operands make an overflow wrap instead of being undefined. With 100 seeds per
    // level, attempt 7 of level 3 gives 307.
    const std::uint32_t wrapped =
        static_cast<std::uint32_t>(levelNumber) * static_cast<std::uint32_t>(maxSeedPerLevel) +
        static_cast<std::uint32_t>(attempt);
    return static_cast<std::int32_t>(wrapped);
}

LevelSeedSearch::Status LevelSeedSearch::Attempt() {
    if (current != Status::Searching)
        throw std::logic_error("LevelSeedSearch::Attempt: the search has already ended");
    // Running out shows only on the call after the last refused seed: with a limit of 2, the third
    // call returns Exhausted without running the generator.
    if (iteration >= parameters.maxSeedPerLevel) {
        Loom::Log::Error("Seed per level count exceeded!");
        return current = Status::Exhausted;
    }
    const std::int32_t attemptSeed = LevelSeed(levelNumber, parameters.maxSeedPerLevel, iteration);
    level = levelGenerator->Generate(attemptSeed);
    ++iteration;
    if (!level)
        return current;
    seed = attemptSeed;
    Loom::Log::Info("Level number: " + std::to_string(levelNumber) + " Iteration count: " + std::to_string(iteration) +
                    " Seed: " + std::to_string(seed));
    return current = Status::Found;
}

std::optional<GeneratedLevel> FindLevel(LevelGenerator& levelGenerator, const LevelGeneratorParameters& parameters,
                                        std::int32_t levelNumber) {
    LevelSeedSearch search(levelGenerator, parameters, levelNumber);
    while (search.Attempt() == LevelSeedSearch::Status::Searching) {
    }
    if (search.status() != LevelSeedSearch::Status::Found)
        return std::nullopt;
    return GeneratedLevel{std::move(search.level), search.seed, search.iteration};
}

LevelGenerationDriver::LevelGenerationDriver(std::vector<LevelGeneratorParameters> sets)
    : generatorParameters(std::move(sets)) {
    if (generatorParameters.empty())
        throw std::invalid_argument("LevelGenerationDriver: no generator parameter set");
}

const LevelGeneratorParameters& LevelGenerationDriver::GetParameters(std::int32_t id) const {
    for (const LevelGeneratorParameters& set : generatorParameters)
        if (set.id == id)
            return set;
    return generatorParameters.front();
}

const LevelGeneratorParameters& LevelGenerationDriver::PrepareGenerator(std::int32_t parametersID) {
    const LevelGeneratorParameters& set = GetParameters(parametersID);
    // The set goes in before the validators are rebuilt, because they take their limits from the
    // generator's own copy.
    levelGenerator.parameters = set;
    levelGenerator.InitializeValidators();
    return set;
}

std::unique_ptr<LevelModel> LevelGenerationDriver::GeneratePrebakedLevel(std::int32_t seed, std::int32_t parametersID) {
    PrepareGenerator(parametersID);
    return levelGenerator.Generate(seed);
}

LevelSeedSearch LevelGenerationDriver::StartSearch(std::int32_t levelNumber, std::int32_t parametersID) {
    return LevelSeedSearch(levelGenerator, PrepareGenerator(parametersID), levelNumber);
}

std::optional<GeneratedLevel> LevelGenerationDriver::GenerateLevelNow(std::int32_t levelNumber,
                                                                      std::int32_t parametersID) {
    return FindLevel(levelGenerator, PrepareGenerator(parametersID), levelNumber);
}
