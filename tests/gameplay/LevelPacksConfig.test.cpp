#include "gameplay/levelpacks/LevelPacksConfig.h"

#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"
#include "core/solver/LevelSolver.h"
#include "engine/base/Log.h"
#include "framework/config/ConfigModel.h"
#include "gameplay/ContentFile.h"
#include "generation/BakedLevelConfig.h"
#include "generation/LevelDifficulty.h"
#include "generation/LevelGenerationDriver.h"
#include "generation/LevelGeneratorParametersJson.h"
#include "tests/framework/config/ConfigTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <numeric>

using namespace Loomkit::LevelPacks;
using Json = nlohmann::ordered_json;

namespace {

// Ends in a slash because file names are appended to it directly.
const std::string kContent = std::string(LOOM_SOURCE_DIR) + "/content/levels/";

// The star count is set by hand and no generator runs, so in the lookup test the seed is just a
// label telling which entry came back.
std::unique_ptr<BakedLevelConfig> Baked(std::int32_t seed, std::int32_t stars) {
    auto level = std::make_unique<BakedLevelConfig>(seed, 0);
    level->stars = stars;
    return level;
}

// Pack 0 gets a hole at index 1 on purpose: lookups must return null there, the total must skip
// it, and SetLevel later fills it.
TEST(LevelPacksConfig, LookupsAndCachedTotals) {
    LevelPacksConfig config;
    config.levelPacks.resize(2);
    config.levelPacks[0].levels.Add(Baked(1, 2));
    config.levelPacks[0].levels.Add(nullptr);
    config.levelPacks[0].levels.Add(Baked(3, 1));
    config.levelPacks[1].levels.Add(Baked(4, 3));
    config.starPack.levels.Add(Baked(5, 9));
    config.starPack.starsToUnlock = {0, 4};

    EXPECT_EQ(config.GetPack(StarPack::ID), &config.starPack);
    EXPECT_EQ(config.GetPack(1), &config.levelPacks[1]);
    for (std::int32_t packID : {-1, 2, 665})
        EXPECT_EQ(config.GetPack(packID), nullptr) << packID;
    // The static_cast is valid because this configuration holds nothing but baked levels and empty
    // slots.
    EXPECT_EQ(static_cast<const BakedLevelConfig*>(config.GetLevel({0, 2}))->seed, 3);
    EXPECT_EQ(static_cast<const BakedLevelConfig*>(config.GetLevel(StarPack::ID, 0))->seed, 5);
    // In order: an empty slot, one past the end of pack 0, a negative level, a level far out of
    // range, and a pack that does not exist. All give null rather than an exception.
    for (auto [packID, levelID] : {std::pair{0, 1}, {0, 3}, {0, -1}, {1, 999}, {7, 0}})
        EXPECT_EQ(config.GetLevel(packID, levelID), nullptr) << packID << ":" << levelID;

    // Empty entries and the star pack do not count.
    EXPECT_EQ(config.levelPacks[0].TotalStars(), 3);
    // 3 from pack 0 plus 3 from pack 1; counting the star pack would give 15. Reading the total
    // here, before the changes below, is what lets a stale cached value show up later.
    EXPECT_EQ(config.TotalStars(), 6);
    EXPECT_EQ(config.starPack.GetNumStarsToUnlock(1), 4);
    // Only two thresholds exist, so index 2 gets the largest int32, a number of stars no player
    // reaches.
    EXPECT_EQ(config.starPack.GetNumStarsToUnlock(2), std::numeric_limits<std::int32_t>::max());

    // SetLevel fills an empty slot or appends, and both the pack's and the configuration's cached
    // totals follow (a baked level adds its stars to both).
    config.levelPacks[0].SetLevel(1, Baked(6, 5));
    // Index 10 lies beyond the three slots, so the level lands at index 3 and no empty slots are
    // padded in between. Pack 0 then holds 2 + 5 + 1 + 1 = 9 stars.
    config.levelPacks[0].SetLevel(10, Baked(7, 1));
    EXPECT_EQ(config.levelPacks[0].NumLevels(), 4);
    EXPECT_EQ(static_cast<const BakedLevelConfig*>(config.GetLevel(0, 3))->seed, 7);
    EXPECT_EQ(config.levelPacks[0].TotalStars(), 9);
    EXPECT_EQ(config.TotalStars(), 12);
    // A pack added after the total was read must count as well: 12 + 2 = 14.
    config.levelPacks.emplace_back().SetLevel(0, Baked(8, 2));
    EXPECT_EQ(config.TotalStars(), 14);
    // With four levels, index 4 is the first invalid one. Direct indexing throws there, whereas
    // GetLevel answers null.
    EXPECT_THROW(config.levelPacks[0].levels[4], std::out_of_range);
}

// Smallest pack the tests need: a title, which the logged messages quote, and the levels array.
Json Pack(Json levels) {
    return Json{{"title", "Test"}, {"levels", std::move(levels)}};
}

// A bad entry costs only its own slot. The slot stays in place as null, so the entries after it
// keep their level numbers and the valid baked one is still found at index 5.
TEST(LevelPacksConfig, BadEntryIsLoggedWithPackAndLevelAndLeftEmpty) {
    Json record = Json::parse(R"({"kind":"record","name":"r","stars":0,"isTutorial":false,"id":0,
        "size":{"x":2,"y":1},"serializedTiles":[
        {"position":{"x":0,"y":0},"id":0,"tileType":2,"parameter1":1,"parameter2":0},
        {"position":{"x":1,"y":0},"id":1,"tileType":3,"parameter1":1,"parameter2":0}],
        "serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1}],
        "serializedHints":[{"tipID":0,"sourceID":0,"direction":{"x":1,"y":0},"destinationID":1,
        "secondaryDestinationID":-1,"hintSize":1}]})");
    // Differs from the valid record in a single tile type, so the logged path has to lead down to
    // exactly that field.
    Json broken = record;
    broken["serializedTiles"][1]["tileType"] = 42;
    const Json json = {
        {"levelPacks",
         {Pack({record,
                {{"kind", "baked"}, {"parametersID", 0}},
                broken,
                {{"kind", "picture"}},
                nullptr,
                {{"kind", "baked"}, {"seed", 9}, {"parametersID", 1}, {"stars", 2}, {"isTutorial", true}}})}}};
    Loom::Log::Capture capture;
    const auto config = LevelPacksConfig::FromJson(json, "packs.json");
    const auto& pack = config->levelPacks[0];
    ASSERT_EQ(pack.NumLevels(), 6);
    EXPECT_NE(dynamic_cast<const SerializedLevelModel*>(pack.GetLevel(0)), nullptr);
    for (std::int32_t empty : {1, 2, 3, 4})
        EXPECT_EQ(pack.GetLevel(empty), nullptr) << empty;
    const auto* baked = dynamic_cast<const BakedLevelConfig*>(pack.GetLevel(5));
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(std::tuple(baked->seed, baked->parametersID, baked->stars, baked->isTutorial), std::tuple(9, 1, 2, true));

    const auto errors = capture.Texts(Loom::LogLevel::Error);
    // Four slots are empty but only three errors are expected: a literal null at level 4 is an
    // accepted way to leave a slot open and is not logged.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0], "[LevelPacks] pack 0 (\"Test\") level 1: packs.json: $.levelPacks[0].levels[1].seed: missing; "
                         "the level will be generated instead");
    // rfind with position 0 is a prefix test: it fixes the location of the problem and leaves the
    // rest of the wording free.
    EXPECT_EQ(errors[1].rfind("[LevelPacks] pack 0 (\"Test\") level 2: packs.json: "
                              "$.levelPacks[0].levels[2].serializedTiles[1].tileType",
                              0),
              0u)
        << errors[1];
    EXPECT_NE(errors[2].find("level 3: packs.json: $.levelPacks[0].levels[3].kind: unknown kind \"picture\""),
              std::string::npos)
        << errors[2];
}

// A baked entry's stars are bounded by what a level can award, so the packs' star total cannot
// overflow: the entry past the edge is logged and generated instead.
TEST(LevelPacksConfig, BakedStarsAreBoundedByWhatALevelAwards) {
    const auto baked = [](std::int64_t stars) {
        return Json{{"kind", "baked"}, {"seed", 1}, {"parametersID", 0}, {"stars", stars}};
    };
    Loom::Log::Capture capture;
    const auto config = LevelPacksConfig::FromJson(
        Json{{"levelPacks", {Pack({baked(3), baked(4), baked(2147483647), baked(0)})}}}, "p.json");
    const auto& pack = config->levelPacks[0];
    EXPECT_NE(pack.GetLevel(0), nullptr);
    EXPECT_EQ(pack.GetLevel(1), nullptr);
    EXPECT_EQ(pack.GetLevel(2), nullptr);
    EXPECT_NE(pack.GetLevel(3), nullptr);
    EXPECT_EQ(config->TotalStars(), 3);
    const auto errors = capture.Texts(Loom::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("$.levelPacks[0].levels[1].stars: 4 is outside 0 to 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("$.levelPacks[0].levels[2].stars: 2147483647 is outside 0 to 3"), std::string::npos);
}

// A baked entry naming a set the generator does not have would be built with another set; the
// content is refused naming the entry, in a pack or in the star pack.
TEST(LevelPacksConfig, ABakedEntryOfAnUnknownSetIsRefusedNamingIt) {
    const auto baked = [](int set) { return Json{{"kind", "baked"}, {"seed", 1}, {"parametersID", set}}; };
    const auto config = LevelPacksConfig::FromJson(
        Json{{"levelPacks", {Pack({baked(0), baked(2)})}}, {"starPack", Pack({baked(0), baked(5)})}}, "p.json");
    EXPECT_NO_THROW(config->RequireParameterSets({0, 2, 5}, "p.json"));
    const std::pair<std::vector<std::int32_t>, std::string> cases[] = {
        {{0, 5}, "p.json: $.levelPacks[0].levels[1].parametersID: no parameter set 2 in the generator's sets"},
        {{0, 2}, "p.json: $.starPack.levels[1].parametersID: no parameter set 5 in the generator's sets"},
    };
    for (const auto& [ids, message] : cases) {
        try {
            config->RequireParameterSets(ids, "p.json");
            ADD_FAILURE() << message;
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
}

TEST(LevelPacksConfig, StructuralProblemsThrowWithTheField) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json::array(), "p.json: $: expected an object"},
        {Json{{"starPack", Pack(Json::array())}}, "p.json: $.levelPacks: expected an array"},
        {Json{{"levelPacks", {Json{{"title", "x"}}}}}, "p.json: $.levelPacks[0].levels: expected an array"},
        {Json{{"levelPacks", {Pack(Json::array())}}, {"starPack", Json{{"color", "red"}, {"levels", Json::array()}}}},
         "p.json: $.starPack.color: expected a colour"},
        {Json{{"levelPacks", {Pack(Json::array())}},
              {"starPack", Json{{"levels", Json::array()}, {"starsToUnlock", {3, 1}}}}},
         "p.json: $.starPack.starsToUnlock[1]: thresholds must not decrease"},
        // The game always plays a pack; a remote value emptying the list is refused the same way.
        {Json{{"levelPacks", Json::array()}}, "p.json: $.levelPacks: expected at least one pack"},
    };
    for (const auto& [json, message] : cases) {
        try {
            LevelPacksConfig::FromJson(json, "p.json");
            ADD_FAILURE() << "accepted " << json.dump();
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

// The shipped packs are content the game plays: every entry must load, the sample records must
// be the stored samples, and every baked seed must still rebuild a level with the star count the
// pack promises (a changed generator or parameter set breaks baked seeds).
TEST(LevelPacksConfig, ShippedPacksLoadAndEveryBakedSeedRebuilds) {
    Loom::Log::Capture capture;
    const auto config = LevelPacksConfig::ReadFile(kContent + "levelpacks.json");
    EXPECT_TRUE(capture.Texts(Loom::LogLevel::Error).empty())
        << ::testing::PrintToString(capture.Texts(Loom::LogLevel::Error));
    ASSERT_GE(config->NumPacks(), 3);
    ASSERT_GT(config->starPack.NumLevels(), 0);
    EXPECT_EQ(config->starPack.starsToUnlock.size(), static_cast<std::size_t>(config->starPack.NumLevels()));

    LevelGenerationDriver driver(LevelGeneratorParametersJson::ReadFile(kContent + "generator.json"));
    std::vector<std::string> records;
    std::vector<const LevelPackData*> packs;
    for (const auto& pack : config->levelPacks)
        packs.push_back(&pack);
    packs.push_back(&config->starPack);
    for (const LevelPackData* pack : packs) {
        for (std::int32_t levelID = 0; levelID < pack->NumLevels(); ++levelID) {
            SCOPED_TRACE(pack->title + " level " + std::to_string(levelID));
            const LevelConfig* entry = pack->GetLevel(levelID);
            ASSERT_NE(entry, nullptr);
            std::unique_ptr<LevelModel> level;
            if (const auto* baked = dynamic_cast<const BakedLevelConfig*>(entry)) {
                level = driver.GeneratePrebakedLevel(baked->seed, baked->parametersID);
            } else {
                const auto& record = dynamic_cast<const SerializedLevelModel&>(*entry);
                auto sample = LevelRecordJson::ReadFile(kContent + "samples/" + record.name + ".json").level;
                sample.isTutorial = record.isTutorial;
                EXPECT_EQ(record, sample);
                records.push_back(record.name);
                level = LevelFactory::CreateLevelModel(record);
            }
            ASSERT_NE(level, nullptr) << "seed refused";
            EXPECT_EQ(static_cast<std::int32_t>(level->starTiles.size()), entry->stars);
        }
    }
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (std::vector<std::string>{"crossing", "first-crossing", "first-cut", "first-drag",
                                                 "first-forced", "first-star", "first-teleport", "first-undo",
                                                 "first-warp", "teleport-star", "three-colors"}));
    EXPECT_TRUE(config->GetLevel(0, 0)->isTutorial);
}

struct ShippedLevel {
    const LevelConfig* entry = nullptr;
    bool baked = false;
    std::unique_ptr<LevelModel> level;
};

// Every level of the shipped packs rebuilt, the level packs in order, then the star pack.
std::vector<std::vector<ShippedLevel>> RebuildShippedPacks(const LevelPacksConfig& config) {
    LevelGenerationDriver driver(LevelGeneratorParametersJson::ReadFile(kContent + "generator.json"));
    std::vector<const LevelPackData*> packs;
    for (const auto& pack : config.levelPacks)
        packs.push_back(&pack);
    packs.push_back(&config.starPack);
    std::vector<std::vector<ShippedLevel>> rebuilt;
    Loom::Log::Capture quiet;
    for (const LevelPackData* pack : packs) {
        auto& levels = rebuilt.emplace_back();
        for (std::int32_t levelID = 0; levelID < pack->NumLevels(); ++levelID) {
            ShippedLevel& shipped = levels.emplace_back();
            shipped.entry = pack->GetLevel(levelID);
            if (const auto* baked = dynamic_cast<const BakedLevelConfig*>(shipped.entry)) {
                shipped.baked = true;
                shipped.level = driver.GeneratePrebakedLevel(baked->seed, baked->parametersID);
            } else if (const auto* record = dynamic_cast<const SerializedLevelModel*>(shipped.entry)) {
                shipped.level = LevelFactory::CreateLevelModel(*record);
            }
            if (!shipped.level)
                ADD_FAILURE() << pack->title << " level " << levelID << " gives no level";
        }
    }
    return rebuilt;
}

// The packs rise: within each level pack the board-read score of its generated levels grows from
// its first fifth to its last (the hand-made records that open a pack are lessons, as small as the
// cell they teach), and the stars a level promises never
// fall, neither within a pack nor from one pack's generated levels to the next pack's. In the star
// pack each run of levels of one parameter set rises in the same way.
TEST(LevelPacksConfig, ShippedPacksRiseLevelByLevel) {
    const auto config = LevelPacksConfig::ReadFile(kContent + "levelpacks.json");
    const auto packs = RebuildShippedPacks(*config);
    std::int32_t previousStars = 0;
    for (std::size_t packID = 0; packID < packs.size(); ++packID) {
        const bool starPack = packID + 1 == packs.size();
        SCOPED_TRACE(starPack ? std::string("the star pack") : "pack " + std::to_string(packID));
        std::vector<std::vector<std::int32_t>> runs;
        std::vector<std::int32_t> stars;
        std::int32_t runSet = -1;
        for (const ShippedLevel& shipped : packs[packID]) {
            ASSERT_NE(shipped.level, nullptr);
            stars.push_back(shipped.entry->stars);
            if (!shipped.baked)
                continue;
            const auto setID = static_cast<const BakedLevelConfig*>(shipped.entry)->parametersID;
            if (runs.empty() || (starPack && setID != runSet))
                runs.emplace_back();
            runSet = setID;
            runs.back().push_back(LevelDifficulty::Of(*shipped.level).Score());
        }
        // Level by level a pack follows the difficulty the solver measures (loom-levels bake writes that
        // order and the figures; its tests check them). The score read off the board must still grow
        // from the start of each run to its end: its last fifth holds bigger, busier boards on average.
        for (const auto& scores : runs) {
            const std::size_t fifth = std::max<std::size_t>(1, scores.size() / 5);
            const double first = std::accumulate(scores.begin(), scores.begin() + fifth, 0.0) / fifth;
            const double last = std::accumulate(scores.end() - fifth, scores.end(), 0.0) / fifth;
            EXPECT_GE(last, first) << ::testing::PrintToString(scores);
        }
        EXPECT_EQ(CountDrops(stars, 0), 0) << ::testing::PrintToString(stars);
        if (starPack || runs.empty())
            continue;
        const auto firstGenerated = static_cast<std::size_t>(
            std::find_if(packs[packID].begin(), packs[packID].end(), [](const auto& s) { return s.baked; }) -
            packs[packID].begin());
        EXPECT_GE(stars[firstGenerated], previousStars) << "the first generated level promises fewer stars than "
                                                           "the last one of the pack before";
        previousStars = stars.back();
    }
}

// Shipped levels, records and baked seeds, have a solution the solver finds from the board alone:
// every record and every seventh baked level here (the slow shipped_levels_tests take them all).
TEST(LevelPacksConfig, ShippedLevelsSolveWithoutTheirHints) {
    const auto config = LevelPacksConfig::ReadFile(kContent + "levelpacks.json");
    const auto packs = RebuildShippedPacks(*config);
    for (std::size_t packID = 0; packID < packs.size(); ++packID)
        for (std::size_t levelID = 0; levelID < packs[packID].size(); ++levelID) {
            const ShippedLevel& shipped = packs[packID][levelID];
            if (shipped.baked && levelID % 7 != 0)
                continue;
            ASSERT_NE(shipped.level, nullptr);
            const SolverResult result = LevelSolver::Solve(*shipped.level);
            EXPECT_EQ(result.outcome, SolverOutcome::Solved)
                << "pack " << packID << " level " << levelID
                << (result.outcome == SolverOutcome::GaveUp ? ": the solver gave up" : ": no solution");
        }
}

// A star level unlocks only once the player has met every kind of special cell it holds: its
// threshold is above the stars the packs award before the first level with that kind of cell.
TEST(LevelPacksConfig, StarLevelsUnlockAfterThePlayerHasMetTheirCells) {
    const auto config = LevelPacksConfig::ReadFile(kContent + "levelpacks.json");
    const auto packs = RebuildShippedPacks(*config);
    const TileType kinds[] = {TileType::ForcedColor, TileType::Multilayer, TileType::Teleport, TileType::Warp};
    const auto Holds = [](const LevelModel& level, TileType kind) {
        for (const auto& column : level.tiles)
            for (const auto& tile : column)
                if (tile && tile->tileType == kind)
                    return true;
        return false;
    };
    std::map<TileType, std::int32_t> starsBeforeFirst;
    std::int32_t stars = 0;
    for (std::size_t packID = 0; packID + 1 < packs.size(); ++packID)
        for (const ShippedLevel& shipped : packs[packID]) {
            ASSERT_NE(shipped.level, nullptr);
            for (const TileType kind : kinds)
                if (!starsBeforeFirst.contains(kind) && Holds(*shipped.level, kind))
                    starsBeforeFirst[kind] = stars;
            stars += shipped.entry->stars;
        }
    const auto& starLevels = packs.back();
    ASSERT_EQ(starLevels.size(), config->starPack.starsToUnlock.size());
    for (std::size_t levelID = 0; levelID < starLevels.size(); ++levelID) {
        ASSERT_NE(starLevels[levelID].level, nullptr);
        for (const TileType kind : kinds) {
            if (!Holds(*starLevels[levelID].level, kind))
                continue;
            ASSERT_TRUE(starsBeforeFirst.contains(kind)) << "star level " << levelID << " holds a cell no pack shows";
            EXPECT_GT(config->starPack.starsToUnlock[levelID], starsBeforeFirst[kind])
                << "star level " << levelID << " unlocks before the player meets its tile type "
                << static_cast<int>(kind);
        }
    }
}

// The configuration loader reads the packs from levels/levelpacks.json once the class is registered;
// what it holds writes back out to the same packs, and a remote value that does not fit changes nothing.
TEST(LevelPacksConfig, TheConfigurationLoaderReadsThePacksBesideTheLevels) {
    ConfigTest::ContentFolder content;
    const Json shipped = ReadContentJson(kContent + "levelpacks.json", LevelPacksConfig::MAX_FILE_BYTES);
    Json packs = shipped;
    // Removing the seed of one level marks this copy: the null at level 0 below proves that the
    // model read the file in the temporary folder and not the shipped one.
    packs["levelPacks"][0]["levels"][0] = {{"kind", "baked"}, {"parametersID", 0}};
    content.Write("levels/levelpacks.json", packs.dump());
    ConfigTest::FakeRemoteService remote;
    Loomkit::Config::ConfigChangedSignal changed;
    Loomkit::Config::ConfigClasses classes;
    classes.Register<LevelPacksConfig>("LevelPacksConfig");
    Loomkit::Config::ConfigModel model;
    model.remoteConfigService = &remote;
    model.configChanged = &changed;
    model.configClasses = &classes;
    model.contentFolder = content.root;

    Loom::Log::Capture capture;
    model.Init();
    LevelPacksConfig* config = model.GetConfig<LevelPacksConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetLevel(0, 0), nullptr);
    const auto errors = capture.Texts(Loom::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("[LevelPacks] pack 0 (\"" + config->levelPacks[0].title +
                                      "\") level 0: levelpacks.json: $.levelPacks[0].levels[0].seed: missing",
                                  0),
              0u)
        << errors.back();

    const auto original = LevelPacksConfig::ReadFile(kContent + "levelpacks.json");
    const Json written = original->ToJson();
    // Two written forms are compared, not the shipped text. Key order counts too, since
    // ordered_json compares objects in sequence.
    EXPECT_EQ(LevelPacksConfig::FromJson(written, "written.json")->ToJson(), written);
    EXPECT_EQ(written["levelPacks"].size(), shipped["levelPacks"].size());
    EXPECT_EQ(written["starPack"]["starsToUnlock"], shipped["starPack"]["starsToUnlock"]);
    // Pack 1 is compared because pack 0 was altered in the temporary copy.
    EXPECT_EQ(config->ToJson()["levelPacks"][1], written["levelPacks"][1]);

    // Snapshot of the whole configuration, so that a rejected value that had been applied in part
    // would show as a difference.
    const Json before = config->ToJson();
    EXPECT_THROW(config->ApplyJson(R"({"levelPacks": 3})"), std::invalid_argument);
    EXPECT_EQ(config->ToJson(), before);
}

} // namespace
