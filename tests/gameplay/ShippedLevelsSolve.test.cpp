/*
 * Runs the solver on each level the pack file lists, the star pack included, and names a failing
 * one by pack and level index. A baked entry is first generated again from its seed and parameter
 * set, a serialized record is built as it stands, and both then take the same path through the
 * solver.
 */
#include "core/solver/LevelSolver.h"
#include "engine/base/Log.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "generation/BakedLevelConfig.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "core/LevelFactory.h"

#include <gtest/gtest.h>

using namespace Loomkit::LevelPacks;

// Every shipped level, record or baked seed, has a solution the solver finds from its board alone
// (loom-levels validate --solve). Half a minute here, so the unit tests take a sample of them.
TEST(ShippedLevels, EverySolvesWithoutItsHints) {
    const std::string content = std::string(LOOM_SOURCE_DIR) + "/content/levels/";
    const auto config = LevelPacksConfig::ReadFile(content + "levelpacks.json");
    LevelGenerationDriver driver(LevelGeneratorParametersJson::ReadFile(content + "generator.json"));
    std::vector<const LevelPackData*> packs;
    for (const auto& pack : config->levelPacks)
        packs.push_back(&pack);
    // The star pack goes in last, so its index in a failure message equals the number of ordinary
    // packs.
    packs.push_back(&config->starPack);
    Loom::Log::Capture quiet;
    int levels = 0;
    for (std::size_t p = 0; p < packs.size(); ++p)
        for (std::int32_t levelID = 0; levelID < packs[p]->NumLevels(); ++levelID) {
            const LevelConfig* entry = packs[p]->GetLevel(levelID);
            std::unique_ptr<LevelModel> level;
            if (const auto* baked = dynamic_cast<const BakedLevelConfig*>(entry))
                level = driver.GeneratePrebakedLevel(baked->seed, baked->parametersID);
            else if (const auto* record = dynamic_cast<const SerializedLevelModel*>(entry))
                level = LevelFactory::CreateLevelModel(*record);
            // An entry of neither type leaves the pointer null. The assertion ends the test there,
            // because the solver call dereferences it.
            ASSERT_NE(level, nullptr) << "pack " << p << " level " << levelID;
            const SolverResult result = LevelSolver::Solve(*level);
            EXPECT_EQ(result.outcome, SolverOutcome::Solved)
                << "pack " << p << " level " << levelID
                << (result.outcome == SolverOutcome::GaveUp ? ": the solver gave up" : ": no solution");
            ++levels;
        }
    // Without this floor, packs that came back empty would pass with nothing solved.
    EXPECT_GT(levels, 600);
}
