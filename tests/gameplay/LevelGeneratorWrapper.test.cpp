#include "gameplay/generation/LevelGeneratorWrapper.h"

#include "core/LevelFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/generation/LevelBaker.h"
#include "generation/BakedLevelConfig.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Loomkit::LevelBaker::AbstractLevelGeneratorWrapper;

std::vector<LevelGeneratorParameters> ShippedSets() {
    return LevelGeneratorParametersJson::ReadFile(std::string(LOOM_SOURCE_DIR) + "/content/levels/generator.json");
}

class GeneratorWrapperTest : public Loom::Testing::EngineFixture {
protected:
    struct Report {
        std::shared_ptr<LevelModel> level;
        std::int32_t seed;
        int frame;
    };
    std::vector<Report> reports;
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> seeds;
    Loom::CallbackHandle completeHandle, seedHandle;
    LevelGeneratorWrapper* wrapper = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        wrapper = &Loom::SceneObject::Create("Generator").AddComponent<LevelGeneratorWrapper>(ShippedSets());
        completeHandle = LevelGeneratorWrapper::LevelGenerationComplete.Add(
            [this](std::shared_ptr<LevelModel> level, std::int32_t seed) {
                reports.push_back({std::move(level), seed, Loom::FrameLoop::Main().FrameCount()});
            });
        seedHandle = AbstractLevelGeneratorWrapper::SeedFound.Add(
            [this](std::int32_t set, std::int32_t seed, std::int32_t stars) { seeds.emplace_back(set, seed, stars); });
    }
    void TearDown() override {
        LevelGeneratorWrapper::LevelGenerationComplete.Remove(completeHandle);
        AbstractLevelGeneratorWrapper::SeedFound.Remove(seedHandle);
        EngineFixture::TearDown();
    }
};

TEST_F(GeneratorWrapperTest, TriesOneSeedPerFrameAndReportsTheFirstAccepted) {
    // Find a level number whose first accepted seed is not its first seed.
    LevelGenerator probe;
    probe.parameters = wrapper->GetParameters(0);
    probe.InitializeValidators();
    std::int32_t levelNumber = 0;
    std::optional<GeneratedLevel> expected;
    for (; levelNumber < 100; ++levelNumber) {
        expected = FindLevel(probe, probe.parameters, levelNumber);
        if (expected && expected->attempts >= 3)
            break;
    }
    ASSERT_TRUE(expected && expected->attempts >= 3);

    Loom::Log::Capture capture;
    Step();
    const int startFrame = Loom::FrameLoop::Main().FrameCount();
    LevelGeneratorWrapper::GenerateLevel(levelNumber, 0);
    Run(expected->attempts + 2);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].seed, expected->seed);
    EXPECT_EQ(reports[0].frame, startFrame + expected->attempts - 1);
    EXPECT_EQ(LevelFactory::SerializeLevelModel(*reports[0].level),
              LevelFactory::SerializeLevelModel(*expected->level));
    EXPECT_EQ(seeds, (std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
                         {0, expected->seed, wrapper->GetParameters(0).starCount}}));
    EXPECT_TRUE(capture.Contains(Loom::LogLevel::Info, "Level number: " + std::to_string(levelNumber) +
                                                           " Iteration count: " + std::to_string(expected->attempts) +
                                                           " Seed: " + std::to_string(expected->seed)));

    // The baked form of the reported seed rebuilds the same level at once.
    const auto baked = LevelGeneratorWrapper::GeneratePrebakedLevel(expected->seed, 0);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(LevelFactory::SerializeLevelModel(*baked), LevelFactory::SerializeLevelModel(*expected->level));
}

TEST_F(GeneratorWrapperTest, ExhaustedSearchLogsAndNeverReports) {
    // A star count no level has: every seed is refused.
    wrapper->generatorParameters[0].starCount = 99;
    wrapper->generatorParameters[0].maxSeedPerLevel = 2;
    Loom::Log::Capture capture;
    LevelGeneratorWrapper::GenerateLevel(5, 0);
    Run(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(seeds.empty());
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Error), std::vector<std::string>{"Seed per level count exceeded!"});
    EXPECT_EQ(wrapper->RoutineCount(), 0u);
}

TEST_F(GeneratorWrapperTest, BakerFillsTheEmptySlotsOfAPackWithFoundSeeds) {
    Loomkit::LevelPacks::LevelPacksConfig config;
    config.levelPacks.resize(2);
    config.levelPacks[0].levels.Add(nullptr);
    config.levelPacks[0].levels.Add(nullptr);
    config.levelPacks[1].levels.Add(std::make_unique<Loomkit::LevelPacks::BakedLevelConfig>(1, 0));
    config.levelPacks[1].levels.Add(nullptr);
    auto& baker = Loom::SceneObject::Create("Baker").AddComponent<Loomkit::LevelBaker::LevelBaker>();
    baker.levelPacksConfig = &config;
    baker.levelPackID = 1;
    baker.fillUpTo = 3;
    baker.enlargePackSize = true;
    Step(); // the baker subscribes when it starts

    Loom::Log::Capture capture;
    baker.Bake();
    Run(600);
    EXPECT_FALSE(baker.IsBaking());
    EXPECT_TRUE(capture.Contains(Loom::LogLevel::Info, "[LevelBaker] Bake complete."));
    ASSERT_EQ(config.levelPacks[1].NumLevels(), 4);
    // Pack 1's levels are numbered after pack 0's two.
    for (std::int32_t levelID = 1; levelID < 4; ++levelID) {
        const auto* entry = dynamic_cast<const Loomkit::LevelPacks::BakedLevelConfig*>(config.GetLevel(1, levelID));
        ASSERT_NE(entry, nullptr) << levelID;
        const std::int32_t levelNumber = 2 + levelID;
        const std::int32_t stride = wrapper->GetParameters(0).maxSeedPerLevel;
        EXPECT_GE(entry->seed, levelNumber * stride);
        EXPECT_LT(entry->seed, (levelNumber + 1) * stride);
        EXPECT_NE(LevelGeneratorWrapper::GeneratePrebakedLevel(entry->seed, 0), nullptr);
    }
    EXPECT_EQ(dynamic_cast<const Loomkit::LevelPacks::BakedLevelConfig*>(config.GetLevel(1, 0))->seed, 1);

    // Nothing left to bake: only the completion line.
    capture.Clear();
    baker.Bake();
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Info), std::vector<std::string>{"[LevelBaker] Bake complete."});
}

} // namespace
