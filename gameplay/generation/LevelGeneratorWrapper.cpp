/*
 * Runs seed searches as routines spread over frames and announces the outcome through static
 * callback lists. GenerateLevel lets the driver prepare a search and hands it to
 * GenerationRoutine, which tries seeds until one is found or the search is exhausted.
 * FrameHasRoomAfter decides when the routine yields to the next frame. GeneratePrebakedLevel
 * bypasses the routine and returns its result directly.
 */
#include "gameplay/generation/LevelGeneratorWrapper.h"

#include <stdexcept>
#include <string>

namespace Loomkit::LevelBaker {

AbstractLevelGeneratorWrapper& AbstractLevelGeneratorWrapper::Shared() {
    if (auto* instance = InstanceIfExists())
        return *instance;
    throw std::logic_error("Instance of AbstractLevelGeneratorWrapper not found!");
}

} // namespace Loomkit::LevelBaker

// The two references point into driver, so driver has to stay declared before them in the class.
LevelGeneratorWrapper::LevelGeneratorWrapper(std::vector<LevelGeneratorParameters> sets)
    : driver(std::move(sets)), levelGenerator(driver.levelGenerator), generatorParameters(driver.generatorParameters) {}

LevelGeneratorWrapper* LevelGeneratorWrapper::Instance() {
    // The cast gives null both when there is no instance and when the instance is another kind of
    // wrapper.
    return dynamic_cast<LevelGeneratorWrapper*>(AbstractLevelGeneratorWrapper::InstanceIfExists());
}

LevelGeneratorWrapper& LevelGeneratorWrapper::Require() {
    if (auto* instance = Instance())
        return *instance;
    throw std::logic_error("Instance of LevelGeneratorWrapper not found!");
}

void LevelGeneratorWrapper::GenerateLevel(std::int32_t levelNumber, std::int32_t parametersID) {
    LevelGeneratorWrapper& wrapper = Require();
    // Checked before the driver starts a search; the routine tests the count after an attempt, so
    // it could not honour a value below 1.
    if (wrapper.attemptsPerFrame && *wrapper.attemptsPerFrame < 1)
        throw std::invalid_argument("LevelGeneratorWrapper: attemptsPerFrame must be 1 or more, not " +
                                    std::to_string(*wrapper.attemptsPerFrame));
    wrapper.StartRoutine(wrapper.GenerationRoutine(wrapper.driver.StartSearch(levelNumber, parametersID)));
}

std::unique_ptr<LevelModel> LevelGeneratorWrapper::GeneratePrebakedLevel(std::int32_t seed, std::int32_t parametersID) {
    return Require().driver.GeneratePrebakedLevel(seed, parametersID);
}

bool LevelGeneratorWrapper::FrameHasRoomAfter(std::int32_t made,
                                              std::chrono::steady_clock::time_point frameStart) const {
    // With a count of 3, made = 1 and 2 leave room and 3 ends the frame.
    if (attemptsPerFrame)
        return made < *attemptsPerFrame;
    // The time is read between attempts, so the last attempt of a frame may overrun the budget.
    return clock() - frameStart < ATTEMPT_BUDGET;
}

Loom::Routine LevelGeneratorWrapper::GenerationRoutine(LevelSeedSearch search) {
    // A later GenerateLevel changes the generator's set; this search keeps its own set for the
    // seed arithmetic and the report.
    while (true) {
        const auto frameStart = clock();
        for (std::int32_t made = 1;; ++made) {
            const LevelSeedSearch::Status status = search.Attempt();
            if (status == LevelSeedSearch::Status::Found) {
                std::shared_ptr<LevelModel> level = std::move(search.level);
                LevelGenerationComplete.Dispatch(level, search.seed);
                SeedFound.Dispatch(search.parameters.id, search.seed, search.parameters.starCount);
                co_return;
            }
            if (status == LevelSeedSearch::Status::Exhausted) {
                LevelGenerationExhausted.Dispatch(search.levelNumber, search.parameters.id);
                co_return;
            }
            if (!FrameHasRoomAfter(made, frameStart))
                break;
        }
        co_await Loom::NextFrame();
    }
}
