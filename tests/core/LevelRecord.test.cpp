#include "TestBoards.h"
#include "core/GameplayModel.h"
#include "core/HintReplay.h"
#include "core/LevelRecordJson.h"
#include "core/WarpTileModel.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using Loomkit::Utils::Math::Point2D;
using Json = nlohmann::ordered_json;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SerializedGameplayEventData Hint(int tipID, int sourceID, Point2D direction, int destinationID) {
    return {tipID, sourceID, direction, destinationID, -1, 1.0f};
}

// A temporary file removed at the end of the test.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const std::string& text) {
        path = std::filesystem::temp_directory_path() /
               ("loom-record-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
        std::ofstream(path) << text;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

} // namespace

TEST(LevelFactory, ReadsAndWritesRecordsInScanAndTipOrder) {
    SerializedLevelModel record;
    record.size = {3, 2};
    // Listed out of scan order.
    record.serializedTiles = {
        {TileType::Destination, 5, {2, 1}, 2, 0}, {TileType::Warp, 4, {2, 0}, 0, 3},
        {TileType::Source, 1, {0, 1}, 0, 0},      {TileType::Source, 0, {0, 0}, 0, 0},
        {TileType::Standard, 3, {1, 1}, 0, 0},    {TileType::Destination, 2, {1, 0}, 1, 0},
    };
    record.serializedTips = {{1, 2, {0, 1}}, {0, 1, {0, 0}}};
    // Two tips' hints interleaved.
    record.serializedHints = {Hint(1, 1, Point2D::E, 3), Hint(0, 0, Point2D::E, 2), Hint(1, 3, Point2D::E, 5)};

    auto level = LevelFactory::CreateLevelModel(record);
    EXPECT_EQ(level->size, (Point2D{3, 2}));
    EXPECT_EQ(level->GetTile(2, 1)->id, 5);
    EXPECT_FALSE(level->GetTile(0, 0)->IsFilled());
    EXPECT_EQ(static_cast<WarpTileModel*>(level->GetTile(4))->warpDirection, Point2D::W);
    EXPECT_EQ(level->tips.Keys(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(level->hints.Keys(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(level->hints.At(1), (std::vector{record.serializedHints[0], record.serializedHints[2]}));

    // Fill state is not stored, but a tip is written where it stands now.
    GameplayModel rules(*level);
    rules.Initialize();
    rules.HandlePlayerMove(0, Point2D::E);
    const SerializedLevelModel written = LevelFactory::SerializeLevelModel(*level);
    std::vector<int> tileIds;
    for (const SerializedTileModel& tile : written.serializedTiles)
        tileIds.push_back(tile.id);
    EXPECT_EQ(tileIds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(written.serializedTiles[4], record.serializedTiles[1]);
    EXPECT_EQ(written.serializedTips, (std::vector<SerializedTipModel>{{1, 2, {0, 1}}, {0, 1, {1, 0}}}));
    EXPECT_EQ(written.serializedHints,
              (std::vector{record.serializedHints[0], record.serializedHints[2], record.serializedHints[1]}));
    EXPECT_EQ(written.id, 0);
    EXPECT_EQ(written.stars, 0);
    EXPECT_FALSE(written.isTutorial);
}

TEST(LevelFactory, EmptyRecordAndClashes) {
    SerializedLevelModel record;
    record.size = {5, 5};
    auto level = LevelFactory::CreateLevelModel(record);
    EXPECT_EQ(level->GetEmptyPositions().size(), 25u);
    EXPECT_TRUE(level->tips.empty());
    EXPECT_TRUE(level->hints.empty());

    record.serializedTiles = {{TileType::Source, 0, {1, 1}, 0, 0}, {TileType::Standard, 1, {1, 1}, 0, 0}};
    try {
        LevelFactory::CreateLevelModel(record);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already occupied!");
    }
    record.serializedTiles.pop_back();
    record.serializedTips = {{0, 1, {1, 1}}, {0, 2, {1, 1}}};
    try {
        LevelFactory::CreateLevelModel(record);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already existent!");
    }
    record.serializedTips.pop_back();
    record.serializedTiles.push_back({static_cast<TileType>(9), 4, {0, 0}, 0, 0});
    EXPECT_THROW(LevelFactory::CreateLevelModel(record), std::invalid_argument);
}

TEST(LevelRecordJson, SamplesRoundTripToTheSameText) {
    for (const char* name : {"three-colors", "crossing", "teleport-star"}) {
        const std::string path = TestBoards::SamplePath(name);
        const LevelRecordJson::Record read = LevelRecordJson::ReadFile(path);
        EXPECT_EQ(read.level.name, name);
        EXPECT_EQ(LevelRecordJson::Dump(read.level), ReadText(path)) << name;
        EXPECT_EQ(LevelRecordJson::Parse(LevelRecordJson::Dump(read.level, -1), "x").level, read.level);
        const TempFile written("");
        LevelRecordJson::WriteFile(written.path, read.level);
        EXPECT_EQ(ReadText(written.path.string()), ReadText(path));
        // Through a level and back the record is unchanged apart from the name.
        SerializedLevelModel again = LevelFactory::SerializeLevelModel(*LevelFactory::CreateLevelModel(read.level));
        again.name = read.level.name;
        again.stars = read.level.stars;
        EXPECT_EQ(again, read.level) << name;
    }
}

TEST(LevelRecordJson, ReadingRefusesBrokenRecordsNamingThePath) {
    const Json sample = Json::parse(ReadText(TestBoards::SamplePath("three-colors")));
    struct Case {
        const char* pointer;
        Json value; // null: the field is removed
        const char* message;
    };
    const Case cases[] = {
        {"/serializedTiles/3/tileType", 9, "levels/x.json: $.serializedTiles[3].tileType: unknown tile type 9"},
        {"/serializedTiles/0/tileType", 0, "levels/x.json: $.serializedTiles[0].tileType: unknown tile type 0"},
        {"/serializedTiles/2/position",
         {{"x", 5}, {"y", 0}},
         "levels/x.json: $.serializedTiles[2].position: cell (5, 0) is outside the 5 x 5 board"},
        {"/serializedTiles/2/position",
         {{"x", 0}, {"y", -1}},
         "levels/x.json: $.serializedTiles[2].position: cell (0, -1) is outside the 5 x 5 board"},
        {"/serializedTiles/4/position",
         {{"x", 0}, {"y", 1}},
         "levels/x.json: $.serializedTiles[4].position: cell (0, 1) already holds serializedTiles[1]"},
        {"/serializedTiles/4/id", 1,
         "levels/x.json: $.serializedTiles[4].id: tile id 1 is already used by serializedTiles[1]"},
        {"/serializedTips/1/id", 0,
         "levels/x.json: $.serializedTips[1].id: tip id 0 is already used by serializedTips[0]"},
        {"/serializedTips/0/position",
         {{"x", 1}, {"y", 4}},
         "levels/x.json: $.serializedTips[0].position: tip 0 at (1, 4) does not stand on a Source tile"},
        {"/serializedTips/0/position",
         {{"x", 9}, {"y", 9}},
         "levels/x.json: $.serializedTips[0].position: tip 0 at (9, 9) does not stand on a Source tile"},
        {"/serializedHints/2/tipID", 7, "levels/x.json: $.serializedHints[2].tipID: hint names missing tip 7"},
        {"/size", {{"x", -1}, {"y", 5}}, "levels/x.json: $.size: board size (-1, 5) is outside 0 to 64 per side"},
        {"/size", {{"x", 5}, {"y", 65}}, "levels/x.json: $.size: board size (5, 65) is outside 0 to 64 per side"},
        {"/size/y", nullptr, "levels/x.json: $.size: missing field \"y\""},
        {"/serializedTiles/0/id", "zero",
         "levels/x.json: $.serializedTiles[0].id: expected an integer, found string \"zero\""},
        {"/serializedTiles/0/id", 4294967296LL,
         "levels/x.json: $.serializedTiles[0].id: integer 4294967296 is out of range"},
        {"/serializedTips", 3, "levels/x.json: $.serializedTips: expected an array, found number 3"},
        {"/serializedHints/0/hintSize", "big",
         "levels/x.json: $.serializedHints[0].hintSize: expected a number, found string \"big\""},
    };
    for (const Case& c : cases) {
        Json broken = sample;
        const Json::json_pointer pointer(c.pointer);
        if (c.value.is_null())
            broken[pointer.parent_pointer()].erase(pointer.back());
        else
            broken[pointer] = c.value;
        try {
            LevelRecordJson::FromJson(broken, "levels/x.json");
            ADD_FAILURE() << "accepted " << c.pointer;
        } catch (const LevelRecordError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(LevelRecordJson, TeleportAndWarpLinksMustNameTiles) {
    Json record = Json::parse(ReadText(TestBoards::SamplePath("teleport-star")));
    record["serializedTiles"][7]["parameter1"] = 99;
    EXPECT_THROW(LevelRecordJson::FromJson(record, "t.json"), LevelRecordError);
    record["serializedTiles"][7]["parameter1"] = 0; // a source, not a teleport
    try {
        LevelRecordJson::FromJson(record, "t.json");
        FAIL();
    } catch (const LevelRecordError& error) {
        EXPECT_EQ(std::string(error.what()), "t.json: $.serializedTiles[7].parameter1: target tile 0 is not a teleport");
    }
}

TEST(LevelRecordJson, GeneratorLinesWithExtraFieldsAndDefaults) {
    // One record per line as the generator prints it; unknown fields are ignored, optional ones default.
    const std::string good =
        R"({"seed":1234,"parametersID":"small","size":{"x":2,"y":1},"future":[1,2],)"
        R"("serializedTiles":[{"position":{"x":0,"y":0},"id":0,"tileType":2},)"
        R"({"position":{"x":1,"y":0},"id":1,"tileType":3,"parameter1":1,"note":"x"}],)"
        R"("serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1}],)"
        R"("serializedHints":[{"tipID":0,"sourceID":0,"direction":{"x":1,"y":0},"destinationID":1}]})";
    const std::string bad =
        R"({"size":{"x":2,"y":1},"serializedTiles":[{"position":{"x":0,"y":0},"id":0,"tileType":12}],"serializedTips":[]})";
    const TempFile file(good + "\n\n" + bad + "\n" + good + "\n");
    const auto entries = LevelRecordJson::ReadEntries(file.path);
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(entries[0].record);
    EXPECT_EQ(entries[0].line, 1);
    EXPECT_EQ(entries[0].record->seed, Json(1234));
    EXPECT_EQ(entries[0].record->parametersID, Json("small"));
    const SerializedLevelModel& level = entries[0].record->level;
    EXPECT_EQ(level.name, "");
    EXPECT_EQ(level.serializedTiles[0].parameter1, 0);
    EXPECT_EQ(level.serializedHints[0].secondaryDestinationID, -1);
    EXPECT_EQ(level.serializedHints[0].hintSize, 1.0f);
    EXPECT_TRUE(HintReplay::Replay(level).won);
    EXPECT_FALSE(entries[1].record);
    EXPECT_EQ(entries[1].line, 3);
    EXPECT_EQ(entries[1].error, file.path.string() + ":3: $.serializedTiles[0].tileType: unknown tile type 12");
    EXPECT_TRUE(entries[2].record);

    // A single pretty-printed record is one entry; broken JSON is an error naming the file.
    const TempFile pretty(ReadText(TestBoards::SamplePath("crossing")));
    const auto single = LevelRecordJson::ReadEntries(pretty.path);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].line, 0);
    EXPECT_TRUE(single[0].record);
    const TempFile broken("{\"size\": {\"x\": 2,\n");
    const auto unreadable = LevelRecordJson::ReadEntries(broken.path);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].error.rfind(broken.path.string() + ": $.size: invalid JSON", 0), 0u) << unreadable[0].error;
    EXPECT_THROW(LevelRecordJson::ReadEntries("/nonexistent/level.json"), LevelRecordError);
}

TEST(HintReplay, NamesTheFirstStepThatFails) {
    SerializedLevelModel record = LevelRecordJson::ReadFile(TestBoards::SamplePath("teleport-star")).level;
    const HintReplayResult good = HintReplay::Replay(record);
    EXPECT_TRUE(good.won);
    EXPECT_EQ(good.stepsPlayed, 10);
    EXPECT_EQ(good.problem, "");

    struct Case {
        void (*change)(SerializedLevelModel&);
        const char* problem;
    };
    const Case cases[] = {
        {[](SerializedLevelModel& r) { r.serializedHints.pop_back(); },
         "the stored hints leave 1 of 2 destinations unfilled"},
        {[](SerializedLevelModel& r) { r.serializedHints[1].secondaryDestinationID = -1; },
         "serializedHints[1]: the step reached tile 11 (then 9), the record says 11 (then -1)"},
        {[](SerializedLevelModel& r) { r.serializedHints[2].sourceID = 7; },
         "serializedHints[2].sourceID: tip 0 stands on tile 9, not on tile 7"},
        {[](SerializedLevelModel& r) { r.serializedHints[4].direction = Point2D::W; },
         "serializedHints[4]: tip 1 cannot move (-1, 0) from tile 0"},
        {[](SerializedLevelModel& r) { r.serializedHints[0].tipID = 5; }, "serializedHints[0].tipID: no tip 5"},
    };
    for (const Case& c : cases) {
        SerializedLevelModel changed = record;
        c.change(changed);
        const HintReplayResult result = HintReplay::Replay(changed);
        EXPECT_FALSE(result.won);
        EXPECT_EQ(result.problem, c.problem);
    }
}
