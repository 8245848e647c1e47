// Pins the levels the game's parameter sets build: a change of the random source, of the order
// of draws or of a parameter set changes these records and breaks every baked seed with them.
// After an intended change, regenerate with LOOM_UPDATE_GOLDENS=1 and review the diff.
#include "engine/base/Log.h"
#include "generation/GeneratedLevelJson.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr std::int32_t kLevelNumbers[] = {0, 1, 2, 1000};

std::string GoldenPath(int id) {
    return std::string(LOOM_SOURCE_DIR) + "/tests/generation/golden/set" + std::to_string(id) + ".jsonl";
}

std::string Lines(const LevelGeneratorParameters& set) {
    LevelGenerator generator;
    generator.Initialize(set);
    Loom::Log::Capture quiet;
    std::string lines;
    for (const std::int32_t levelNumber : kLevelNumbers) {
        const auto found = FindLevel(generator, set, levelNumber);
        lines += found ? GeneratedLevelJson::ToJson(*found->level, found->seed, set.id).dump()
                       : "no level for level number " + std::to_string(levelNumber);
        lines += "\n";
    }
    return lines;
}

TEST(GoldenLevels, EveryContentSetBuildsItsRecordedLevels) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    const bool update = std::getenv("LOOM_UPDATE_GOLDENS") != nullptr;
    for (const auto& set : sets) {
        const std::string actual = Lines(set);
        if (update) {
            std::ofstream(GoldenPath(set.id)) << actual;
            continue;
        }
        std::ifstream file(GoldenPath(set.id));
        ASSERT_TRUE(file) << "missing " << GoldenPath(set.id) << " (run with LOOM_UPDATE_GOLDENS=1)";
        std::ostringstream expected;
        expected << file.rdbuf();
        EXPECT_EQ(actual, expected.str()) << "parameter set " << int(set.id);
    }
}

// Rebuilding a recorded seed directly, as a baked pack entry does, gives the recorded level.
TEST(GoldenLevels, RecordedSeedsRebuildAsBakedLevels) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    LevelGenerationDriver driver(sets);
    Loom::Log::Capture quiet;
    for (const auto& set : sets) {
        std::ifstream file(GoldenPath(set.id));
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("{", 0) != 0)
                continue;
            const auto record = nlohmann::ordered_json::parse(line);
            const auto seed = record.at("seed").get<std::int32_t>();
            const auto level = driver.GeneratePrebakedLevel(seed, set.id);
            ASSERT_NE(level, nullptr) << "set " << int(set.id) << " seed " << seed;
            EXPECT_EQ(GeneratedLevelJson::ToJson(*level, seed, set.id), record) << "set " << int(set.id);
        }
    }
}

} // namespace
