#include "gameplay/generation/LevelGeneratorWrapper.h"

#include <stdexcept>

namespace Loomkit::LevelBaker {

AbstractLevelGeneratorWrapper& AbstractLevelGeneratorWrapper::Shared() {
    if (auto* instance = InstanceIfExists())
        return *instance;
    throw std::logic_error("Instance of AbstractLevelGeneratorWrapper not found!");
}

} // namespace Loomkit::LevelBaker

LevelGeneratorWrapper::LevelGeneratorWrapper(std::vector<LevelGeneratorParameters> sets)
    : driver(std::move(sets)), levelGenerator(driver.levelGenerator), generatorParameters(driver.generatorParameters) {}

LevelGeneratorWrapper* LevelGeneratorWrapper::Instance() {
    return dynamic_cast<LevelGeneratorWrapper*>(AbstractLevelGeneratorWrapper::InstanceIfExists());
}

LevelGeneratorWrapper& LevelGeneratorWrapper::Require() {
    if (auto* instance = Instance())
        return *instance;
    throw std::logic_error("Instance of LevelGeneratorWrapper not found!");
}

void LevelGeneratorWrapper::GenerateLevel(std::int32_t levelNumber, std::int32_t parametersID) {
    LevelGeneratorWrapper& wrapper = Require();
    wrapper.StartRoutine(wrapper.GenerationRoutine(wrapper.driver.StartSearch(levelNumber, parametersID)));
}

std::unique_ptr<LevelModel> LevelGeneratorWrapper::GeneratePrebakedLevel(std::int32_t seed, std::int32_t parametersID) {
    return Require().driver.GeneratePrebakedLevel(seed, parametersID);
}

Loom::Routine LevelGeneratorWrapper::GenerationRoutine(LevelSeedSearch search) {
    // A later GenerateLevel changes the generator's set; this search keeps its own set for the
    // seed arithmetic and the report.
    while (true) {
        switch (search.Attempt()) {
        case LevelSeedSearch::Status::Found: {
            std::shared_ptr<LevelModel> level = std::move(search.level);
            LevelGenerationComplete.Dispatch(level, search.seed);
            SeedFound.Dispatch(search.parameters.id, search.seed, search.parameters.starCount);
            co_return;
        }
        case LevelSeedSearch::Status::Exhausted:
            co_return;
        case LevelSeedSearch::Status::Searching:
            co_await Loom::NextFrame();
            break;
        }
    }
}
