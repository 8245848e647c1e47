#include "gameplay/generation/LevelGeneratorWrapper.h"

#include "core/LevelFactory.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/generation/LevelBaker.h"
#include "generation/BakedLevelConfig.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tests/engine/support/EngineFixture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>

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
    Loom::Connection completeHandle, seedHandle;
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
        completeHandle.Reset(); // the lists are the program's: they outlive the test
        seedHandle.Reset();
        EngineFixture::TearDown();
    }
};

// A level number of set 0 whose first accepted seed comes after `atLeast` refused ones.
std::pair<std::int32_t, GeneratedLevel> SlowLevel(const LevelGeneratorParameters& set, std::int32_t atLeast) {
    LevelGenerator probe;
    probe.parameters = set;
    probe.InitializeValidators();
    for (std::int32_t levelNumber = 0; levelNumber < 1000; ++levelNumber)
        if (auto found = FindLevel(probe, probe.parameters, levelNumber); found && found->attempts > atLeast)
            return {levelNumber, std::move(*found)};
    throw std::runtime_error("no level number needs that many attempts");
}

// However many attempts a frame makes, the search reports the same seed, logs the same line and
// fires its two callbacks in the same order; only the frame of the report moves: it is the frame
// the count reaches the accepted seed, also when that is exactly a frame's last attempt.
TEST_F(GeneratorWrapperTest, AttemptsPerFrameChangeOnlyTheFrameOfTheReport) {
    const auto [levelNumber, expected] = SlowLevel(wrapper->GetParameters(0), 6);
    const std::int32_t attempts = expected.attempts;
    std::vector<std::string> order;
    auto completeOrder =
        LevelGeneratorWrapper::LevelGenerationComplete.Add([&](auto, auto) { order.push_back("complete"); });
    auto seedOrder = AbstractLevelGeneratorWrapper::SeedFound.Add([&](auto...) { order.push_back("seed"); });

    for (const std::int32_t perFrame : {1, 2, attempts - 1, attempts, attempts + 1, attempts / 2}) {
        SCOPED_TRACE("attempts per frame " + std::to_string(perFrame));
        reports.clear();
        seeds.clear();
        order.clear();
        wrapper->attemptsPerFrame = perFrame;
        Loom::Log::Capture capture;
        Step();
        const int startFrame = Loom::FrameLoop::Main().FrameCount();
        LevelGeneratorWrapper::GenerateLevel(levelNumber, 0);
        Run(attempts + 2);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].seed, expected.seed);
        EXPECT_EQ(reports[0].frame, startFrame + (attempts + perFrame - 1) / perFrame - 1);
        EXPECT_EQ(LevelFactory::SerializeLevelModel(*reports[0].level),
                  LevelFactory::SerializeLevelModel(*expected.level));
        EXPECT_EQ(seeds, (std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
                             {0, expected.seed, wrapper->GetParameters(0).starCount}}));
        EXPECT_EQ(order, (std::vector<std::string>{"complete", "seed"}));
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Info),
                  std::vector<std::string>{"Level number: " + std::to_string(levelNumber) + " Iteration count: " +
                                           std::to_string(attempts) + " Seed: " + std::to_string(expected.seed)});
    }
    completeOrder.Reset();
    seedOrder.Reset();

    // The baked form of the reported seed rebuilds the same level at once.
    const auto baked = LevelGeneratorWrapper::GeneratePrebakedLevel(expected.seed, 0);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(LevelFactory::SerializeLevelModel(*baked), LevelFactory::SerializeLevelModel(*expected.level));

    wrapper->attemptsPerFrame = 0;
    EXPECT_THROW(LevelGeneratorWrapper::GenerateLevel(levelNumber, 0), std::invalid_argument);
}

// Without a fixed count a frame goes on while less than the budget has passed since it began: a
// clock that moves `step` per reading allows ceil(budget / step) attempts, at least one.
TEST_F(GeneratorWrapperTest, WithoutAFixedCountAFrameFillsItsTimeBudget) {
    const auto [levelNumber, expected] = SlowLevel(wrapper->GetParameters(0), 12);
    const std::chrono::microseconds budget = LevelGeneratorWrapper::ATTEMPT_BUDGET;
    struct Case {
        std::chrono::microseconds step;
        std::int32_t perFrame;
    };
    for (const Case& c : {Case{budget / 4, 4}, Case{budget / 4 + std::chrono::microseconds(1), 4},
                          Case{budget / 4 - std::chrono::microseconds(1), 5}, Case{budget, 1}, Case{budget * 3, 1}}) {
        SCOPED_TRACE("clock step " + std::to_string(c.step.count()) + " us");
        reports.clear();
        auto now = std::chrono::steady_clock::time_point{};
        wrapper->clock = [&now, step = c.step] { return now += step; };
        Step();
        const int startFrame = Loom::FrameLoop::Main().FrameCount();
        LevelGeneratorWrapper::GenerateLevel(levelNumber, 0);
        Run(expected.attempts + 2);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].seed, expected.seed);
        EXPECT_EQ(reports[0].frame, startFrame + (expected.attempts + c.perFrame - 1) / c.perFrame - 1);
    }
}

// The search ends without a report; only the exhaustion notice names the level number and the set.
TEST_F(GeneratorWrapperTest, ExhaustedSearchLogsAndNeverReports) {
    // A star count no level has: every seed is refused.
    wrapper->generatorParameters[0].starCount = 99;
    wrapper->generatorParameters[0].maxSeedPerLevel = 2;
    wrapper->attemptsPerFrame = 1;
    std::vector<std::pair<std::int32_t, int>> exhausted; // (level number, frame)
    auto handle =
        LevelGeneratorWrapper::LevelGenerationExhausted.Add([&](std::int32_t levelNumber, std::int32_t set) {
            EXPECT_EQ(set, 0);
            exhausted.emplace_back(levelNumber, Loom::FrameLoop::Main().FrameCount());
        });
    Loom::Log::Capture capture;
    const int startFrame = Loom::FrameLoop::Main().FrameCount();
    LevelGeneratorWrapper::GenerateLevel(5, 0);
    Run(5);
    handle.Reset();
    // Two frames for the two seeds; the third finds none left.
    EXPECT_EQ(exhausted, (std::vector<std::pair<std::int32_t, int>>{{5, startFrame + 2}}));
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
