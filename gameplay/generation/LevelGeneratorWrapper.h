#pragma once

#include "core/LevelModel.h"
#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "framework/runtime/Singleton.h"
#include "generation/LevelGenerationDriver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Loomkit::LevelBaker {

// The scene's source of generated levels, found through its one shared instance.
class AbstractLevelGeneratorWrapper : public Loomkit::Runtime::Singleton<AbstractLevelGeneratorWrapper> {
public:
    // (parametersID, seed, starCount): fired whenever the driver has found a seed.
    static inline Loom::CallbackList<std::int32_t, std::int32_t, std::int32_t> SeedFound;

    // The shared instance; throws std::logic_error when the loaded scenes have none.
    static AbstractLevelGeneratorWrapper& Shared();
    static void GenerateSeed(std::int32_t levelID, std::int32_t parametersID) {
        Shared()._GenerateSeed(levelID, parametersID);
    }

protected:
    virtual void _GenerateSeed(std::int32_t levelID, std::int32_t parametersID) = 0;
};

} // namespace Loomkit::LevelBaker

// The generation driver as a scene object: derives seeds from level numbers, tries seeds frame by
// frame until the generator accepts one and reports it; rebuilds baked levels at once.
//
// A frame makes as many attempts as fit in a small time budget (at least one), so a board appears
// within a few frames while the frame stays smooth. The seeds, the log lines and the order of the
// callbacks are those of one attempt per frame; only the frame a result arrives in moves earlier.
class LevelGeneratorWrapper : public Loomkit::LevelBaker::AbstractLevelGeneratorWrapper {
public:
    // The generator and the parameter sets (the sets must not be empty).
    LevelGenerationDriver driver;
    LevelGenerator& levelGenerator;
    std::vector<LevelGeneratorParameters>& generatorParameters;

    // (level, seed): each level found by the asynchronous generation. Listeners may keep the level.
    static inline Loom::CallbackList<std::shared_ptr<LevelModel>, std::int32_t> LevelGenerationComplete;
    // (levelNumber, parametersID): a search that ended with every seed of its level number refused
    // (after "Seed per level count exceeded!"); LevelGenerationComplete and SeedFound stay silent then.
    static inline Loom::CallbackList<std::int32_t, std::int32_t> LevelGenerationExhausted;

    // The real time one frame may spend on attempts when no fixed count is set.
    static constexpr std::chrono::microseconds ATTEMPT_BUDGET{4000};
    // The attempts a frame makes when the game runs with a fixed time step, the same on every
    // machine so that such runs repeat frame for frame: about the budget's worth on the largest
    // shipped set (12 x 12 to 12 x 15 boards, some 8.5 us an attempt on one core), well under it on
    // the small ones.
    static constexpr std::int32_t FIXED_STEP_ATTEMPTS_PER_FRAME = 400;

    // Set: every frame makes exactly this many attempts (1 or more). Unset: as many as fit in
    // ATTEMPT_BUDGET, at least one.
    std::optional<std::int32_t> attemptsPerFrame;
    // The clock the budget is measured with.
    std::function<std::chrono::steady_clock::time_point()> clock = [] { return std::chrono::steady_clock::now(); };

    explicit LevelGeneratorWrapper(std::vector<LevelGeneratorParameters> generatorParameters);

    // The shared instance when it is a LevelGeneratorWrapper, else null.
    static LevelGeneratorWrapper* Instance();
    const LevelGeneratorParameters& GetParameters(std::int32_t id) const { return driver.GetParameters(id); }

    // Starts the search for the level number with the set; its first frame's attempts run inside
    // this call, the next ones in the following frames. Results arrive through
    // LevelGenerationComplete; an exhausted search is announced through LevelGenerationExhausted.
    // Throws std::invalid_argument when attemptsPerFrame is set below 1.
    static void GenerateLevel(std::int32_t levelNumber, std::int32_t parametersID);
    // The level of a known seed now, or null when the seed is refused with this set.
    static std::unique_ptr<LevelModel> GeneratePrebakedLevel(std::int32_t seed, std::int32_t parametersID);

protected:
    void _GenerateSeed(std::int32_t levelID, std::int32_t parametersID) override {
        GenerateLevel(levelID, parametersID);
    }

private:
    static LevelGeneratorWrapper& Require();
    Loom::Routine GenerationRoutine(LevelSeedSearch search);
    // Whether the frame that began at `frameStart` may make another attempt after `made` of them.
    bool FrameHasRoomAfter(std::int32_t made, std::chrono::steady_clock::time_point frameStart) const;
};
