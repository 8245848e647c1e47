#pragma once

#include "core/LevelModel.h"
#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "framework/runtime/Singleton.h"
#include "generation/LevelGenerationDriver.h"

#include <cstdint>
#include <memory>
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

// The generation driver as a scene object: derives seeds from level numbers, tries one seed per
// frame until the generator accepts one and reports it; rebuilds baked levels at once.
class LevelGeneratorWrapper : public Loomkit::LevelBaker::AbstractLevelGeneratorWrapper {
public:
    // The generator and the parameter sets (the sets must not be empty).
    LevelGenerationDriver driver;
    LevelGenerator& levelGenerator;
    std::vector<LevelGeneratorParameters>& generatorParameters;

    // (level, seed): each level found by the asynchronous generation. Listeners may keep the level.
    static inline Loom::CallbackList<std::shared_ptr<LevelModel>, std::int32_t> LevelGenerationComplete;

    explicit LevelGeneratorWrapper(std::vector<LevelGeneratorParameters> generatorParameters);

    // The shared instance when it is a LevelGeneratorWrapper, else null.
    static LevelGeneratorWrapper* Instance();
    const LevelGeneratorParameters& GetParameters(std::int32_t id) const { return driver.GetParameters(id); }

    // Starts the search for the level number with the set; its first attempt runs inside this
    // call, the next ones one per frame. Results arrive through LevelGenerationComplete.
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
};
