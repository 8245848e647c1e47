/*
 * Checks how level records are read, written and replayed: the conversion between a record and a
 * playable level, the JSON reader with its exact error messages, and the replay of stored hints
 * with the game rules. The refusal tests share one pattern. They take a record that reads well,
 * change one thing in a fresh copy, and compare the error text in full. TwoColourRecord supplies
 * that record for ExpectCases, and the small helpers Set, Erase and Tile build the changes as
 * functions to be applied later. The tests on sample boards read files from disk, while TempFile
 * holds whatever a test writes itself.
 */
#include "TestBoards.h"
#include "core/GameplayModel.h"
#include "core/HintReplay.h"
#include "core/LevelRecordJson.h"
#include "core/WarpTileModel.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using Loomkit::Utils::Math::Point2D;
using Json = nlohmann::ordered_json;

namespace {

// Copies the stream buffer unchanged, so line ends and the final newline take part in the text
// comparisons. A file that cannot be opened yields an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fills in the two fields the tests here don't vary: -1 for no secondary destination and a size of
// 1. The reader gives the same values to a hint that omits them.
SerializedGameplayEventData Hint(int tipID, int sourceID, Point2D direction, int destinationID) {
    return {tipID, sourceID, direction, destinationID, -1, 1.0f};
}

// A temporary file removed at the end of the test.
struct TempFile {
    std::filesystem::path path;
    // The output stream is a temporary that ends with its statement, so the text is flushed and
    // the file closed before the test opens it by path.
    explicit TempFile(const std::string& text) {
        path = LoomTest::UniqueTempPath("loom-record", ".json");
        std::ofstream(path) << text;
    }
    ~TempFile() { std::filesystem::remove(path); }
};

} // namespace

// Scan order goes down each column before the next one: with two rows, the id of every tile here
// is x * 2 + y, so (1, 0) is 2 and (2, 1) is 5. Tips keep the order in which the record lists them
// instead.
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

    // Building the level must cope with any listing order, so tiles are looked up below both by
    // cell and by id.
    auto level = LevelFactory::CreateLevelModel(record);
    EXPECT_EQ(level->size, (Point2D{3, 2}));
    EXPECT_EQ(level->GetTile(2, 1)->id, 5);
    EXPECT_FALSE(level->GetTile(0, 0)->IsFilled());
    // The warp's direction is its second parameter: 3 in the record becomes west.
    EXPECT_EQ(static_cast<WarpTileModel*>(level->GetTile(4))->warpDirection, Point2D::W);
    // Keys come back as 1, 0 because tip 1 is listed first; a container sorted by id would give 0,
    // 1 and fail here.
    EXPECT_EQ(level->tips.Keys(), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(level->hints.Keys(), (std::vector<std::int32_t>{1, 0}));
    // Grouping by tip keeps the order within a tip: hints 0 and 2 of the record belong to tip 1,
    // with tip 0's hint taken out from between them.
    EXPECT_EQ(level->hints.At(1), (std::vector{record.serializedHints[0], record.serializedHints[2]}));

    // Fill state is not stored, but a tip is written where it stands now.
    GameplayModel rules(*level);
    rules.Initialize();
    // Tip 0 has colour 1 and steps from (0, 0) onto the colour 1 destination at (1, 0). The tips
    // expected below therefore differ from the record in that one position.
    rules.HandlePlayerMove(0, Point2D::E);
    const SerializedLevelModel written = LevelFactory::SerializeLevelModel(*level);
    std::vector<int> tileIds;
    for (const SerializedTileModel& tile : written.serializedTiles)
        tileIds.push_back(tile.id);
    EXPECT_EQ(tileIds, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The warp was listed second and is written fifth, with its id, cell and both parameters
    // intact.
    EXPECT_EQ(written.serializedTiles[4], record.serializedTiles[1]);
    EXPECT_EQ(written.serializedTips, (std::vector<SerializedTipModel>{{1, 2, {0, 1}}, {0, 1, {1, 0}}}));
    // Hints are written tip by tip in the order of the tips, so the interleaved 1, 0, 1 comes out
    // as 1, 1, 0.
    EXPECT_EQ(written.serializedHints,
              (std::vector{record.serializedHints[0], record.serializedHints[2], record.serializedHints[1]}));
    EXPECT_EQ(written.id, 0);
    EXPECT_EQ(written.stars, 0);
    EXPECT_FALSE(written.isTutorial);
}

// One record is changed step by step. Each part takes back the clash of the part before it, so
// that a single cause is left for the next exception.
TEST(LevelFactory, EmptyRecordAndClashes) {
    SerializedLevelModel record;
    record.size = {5, 5};
    auto level = LevelFactory::CreateLevelModel(record);
    // All 25 cells of a 5 x 5 board without tiles count as empty, so the size alone decides the
    // board.
    EXPECT_EQ(level->GetEmptyPositions().size(), 25u);
    EXPECT_TRUE(level->tips.empty());
    EXPECT_TRUE(level->hints.empty());

    record.serializedTiles = {{TileType::Source, 0, {1, 1}, 0, 0}, {TileType::Standard, 1, {1, 1}, 0, 0}};
    // The message is compared as well as the type, since both clashes throw a std::logic_error and
    // only the text tells them apart. FAIL ends the test if nothing is thrown.
    try {
        LevelFactory::CreateLevelModel(record);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already occupied!");
    }
    // Leaves the Source tile alone on (1, 1). The clash is now between the two tips, which share
    // id 0 and that cell and differ only in colour.
    record.serializedTiles.pop_back();
    record.serializedTips = {{0, 1, {1, 1}}, {0, 2, {1, 1}}};
    try {
        LevelFactory::CreateLevelModel(record);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Already existent!");
    }
    record.serializedTips.pop_back();
    // The cast brings a number that is no tile type straight to the factory. The JSON reader
    // refuses the same number earlier, with its own error.
    record.serializedTiles.push_back({static_cast<TileType>(9), 4, {0, 0}, 0, 0});
    EXPECT_THROW(LevelFactory::CreateLevelModel(record), std::invalid_argument);
}

// The samples must be stored exactly as Dump prints them. A change to the field order or the
// indentation of the output fails here until the sample files are written again.
TEST(LevelRecordJson, SamplesRoundTripToTheSameText) {
    for (const char* name : {"three-colors", "crossing", "teleport-star"}) {
        const std::string path = TestBoards::SamplePath(name);
        const LevelRecordJson::Record read = LevelRecordJson::ReadFile(path);
        EXPECT_EQ(read.level.name, name);
        EXPECT_EQ(LevelRecordJson::Dump(read.level), ReadText(path)) << name;
        // The other layout of Dump need not match the file, only parse back to an equal record.
        // The "x" stands where the document's name goes in error messages.
        EXPECT_EQ(LevelRecordJson::Parse(LevelRecordJson::Dump(read.level, -1), "x").level, read.level);
        // The file already exists, empty, when WriteFile is called, so this covers writing over a
        // file as well.
        const TempFile written("");
        LevelRecordJson::WriteFile(written.path, read.level);
        EXPECT_EQ(ReadText(written.path.string()), ReadText(path));
        // Through a level and back the record is unchanged apart from the name.
        SerializedLevelModel again = LevelFactory::SerializeLevelModel(*LevelFactory::CreateLevelModel(read.level));
        // The name and the stars are copied from the record that was read, which leaves both out
        // of the comparison below. Every other compared field has to survive the trip by itself.
        again.name = read.level.name;
        again.stars = read.level.stars;
        EXPECT_EQ(again, read.level) << name;
    }
}

// Each case changes one field of the three-colors sample and expects the whole message: the
// document's name, the path of the offending field, then the reason. Where two entries clash, the
// path names the later one and the reason the earlier one.
TEST(LevelRecordJson, ReadingRefusesBrokenRecordsNamingThePath) {
    const Json sample = Json::parse(ReadText(TestBoards::SamplePath("three-colors")));
    struct Case {
        // A JSON pointer such as /serializedTiles/3/tileType, with array positions as plain
        // numbers. The messages write the same place as $.serializedTiles[3].tileType.
        const char* pointer;
        Json value; // null: the field is removed
        const char* message;
    };
    // Braced pairs like {{"x", 5}, {"y", 0}} become a JSON object, because each inner list is a
    // string followed by a value. On the 5 x 5 board columns run from 0 to 4, so x = 5 is the
    // first one outside.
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
        // A fresh copy for each case, so no change leaks into the next one.
        Json broken = sample;
        const Json::json_pointer pointer(c.pointer);
        // Removing needs the parent and the last part of the pointer apart: for /size/y the object
        // at /size loses its key y. A null in the table therefore can't be used to test a field
        // that holds null.
        if (c.value.is_null())
            broken[pointer.parent_pointer()].erase(pointer.back());
        else
            broken[pointer] = c.value;
        try {
            LevelRecordJson::FromJson(broken, "levels/x.json");
            // Records the failure without leaving the loop, so one run reports every case that was
            // wrongly accepted.
            ADD_FAILURE() << "accepted " << c.pointer;
        } catch (const LevelRecordError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

// A link is a tile id in parameter1. It has to name a tile of the level, and for a teleport that
// tile must be a teleport too.
TEST(LevelRecordJson, TeleportAndWarpLinksMustNameTiles) {
    Json record = Json::parse(ReadText(TestBoards::SamplePath("teleport-star")));
    record["serializedTiles"][7]["parameter1"] = 99;
    EXPECT_THROW(LevelRecordJson::FromJson(record, "t.json"), LevelRecordError);
    // Overwrites the 99 of the first check. Tile 0 does exist, so this gets past the search for
    // the id and fails on the kind of the target.
    record["serializedTiles"][7]["parameter1"] = 0; // a source, not a teleport
    try {
        LevelRecordJson::FromJson(record, "t.json");
        FAIL();
    } catch (const LevelRecordError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "t.json: $.serializedTiles[7].parameter1: target tile 0 is not a teleport");
    }
}

// Two colours on a 3 x 2 board, each path running east from its source to its destination.
Json TwoColourRecord() {
    // Tile ids equal their places in the array, which lets a case use one number for both: 0 to 2
    // fill the row y = 0, 3 to 5 the row y = 1. Tile type 2 is a source, 1 a plain tile and 3 a
    // destination, whose parameter1 is its colour. Most optional fields are left out, and the last
    // two hints have no hintSize, so the defaults are in use here too.
    return Json::parse(R"({"size":{"x":3,"y":2},"serializedTiles":[
        {"position":{"x":0,"y":0},"id":0,"tileType":2},
        {"position":{"x":1,"y":0},"id":1,"tileType":1},
        {"position":{"x":2,"y":0},"id":2,"tileType":3,"parameter1":1},
        {"position":{"x":0,"y":1},"id":3,"tileType":2},
        {"position":{"x":1,"y":1},"id":4,"tileType":1},
        {"position":{"x":2,"y":1},"id":5,"tileType":3,"parameter1":2}],
      "serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1},{"id":1,"position":{"x":0,"y":1},"value":2}],
      "serializedHints":[
        {"tipID":0,"sourceID":0,"direction":{"x":1,"y":0},"destinationID":1,"hintSize":1},
        {"tipID":0,"sourceID":1,"direction":{"x":1,"y":0},"destinationID":2,"hintSize":2},
        {"tipID":1,"sourceID":3,"direction":{"x":1,"y":0},"destinationID":4},
        {"tipID":1,"sourceID":4,"direction":{"x":1,"y":0},"destinationID":5}]})");
}

// One change to TwoColourRecord and what the reader must say about it. The name only labels a
// failure in the test output.
struct RecordCase {
    const char* name;
    std::function<void(Json&)> change;
    // Empty: the changed record is read.
    std::string message;
};

// Runs every case on its own new record. Nothing here is fatal after the first check, so all cases
// are reported in one run.
void ExpectCases(const std::vector<RecordCase>& cases) {
    // The unchanged record must read and its hints must win. Otherwise a refusal below could come
    // from the base record and not from the change.
    ASSERT_TRUE(HintReplay::Replay(LevelRecordJson::FromJson(TwoColourRecord(), "r.json").level).won);
    for (const RecordCase& c : cases) {
        Json record = TwoColourRecord();
        c.change(record);
        try {
            LevelRecordJson::FromJson(record, "r.json");
            // Reached only when the record was accepted, which is right for an empty message
            // alone. A case that expects an error fails here, with its message shown.
            EXPECT_EQ(c.message, "") << c.name << ": accepted";
        } catch (const LevelRecordError& error) {
            // This also catches the opposite mistake: an accepted case that is refused compares
            // its error with the empty string and fails.
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

// The change runs long after this call has returned, so the value is captured by copy. Of the
// pointer only the address is kept, hence the string literals at the calls. Indexing by JSON
// pointer adds a missing member, which is how /stars or the parameter1 of tile 3 get into the
// record.
auto Set(const char* pointer, Json value) {
    return [pointer, value](Json& record) { record[Json::json_pointer(pointer)] = value; };
}
// Goes through the parent because erasing works on the object that holds the key: for
// /serializedTiles/2/parameter1 that is tile 2.
auto Erase(const char* pointer) {
    return [pointer](Json& record) {
        const Json::json_pointer at(pointer);
        record[at.parent_pointer()].erase(at.back());
    };
}
// Turns an existing tile into another kind and leaves its id and cell alone. Both parameters are
// always written, so a case about a missing one must erase it afterwards. For example, Tile(4, 7,
// 1, 3) makes tile 4 a warp linked to tile 1 with direction 3.
auto Tile(int index, int tileType, int parameter1, int parameter2 = 0) {
    return [=](Json& record) {
        Json& tile = record["serializedTiles"][index];
        tile["tileType"] = tileType;
        tile["parameter1"] = parameter1;
        tile["parameter2"] = parameter2;
    };
}

// A colour ties together one tip, the source under it and one destination. A source may leave its
// own colour at 0 or omit it, and then the tip's value counts; tips, destinations and
// forced-colour tiles need a positive one.
TEST(LevelRecordJson, EveryColourHasOneTipOneSourceAndOneDestination) {
    // Some changes break two rules at once, and the message expected is that of the check that
    // comes first. Giving tile 5 colour 1 also leaves tip 1 without a destination, yet the doubled
    // destination is what gets reported.
    ExpectCases({
        {"no destination at all",
         [](Json& r) {
             // Both destinations become plain tiles. The two tips then lack a destination as well,
             // but the error about the whole level comes before those about single colours.
             Tile(2, 1, 0)(r);
             Tile(5, 1, 0)(r);
         },
         "r.json: $.serializedTiles: no Destination tile: the level would count as won before any move"},
        {"empty board",
         [](Json& r) {
             r["serializedTiles"] = Json::array();
             r["serializedTips"] = Json::array();
             r["serializedHints"] = Json::array();
         },
         "r.json: $.serializedTiles: no Destination tile: the level would count as won before any move"},
        {"two destinations of one colour", Set("/serializedTiles/5/parameter1", 1),
         "r.json: $.serializedTiles[5].parameter1: colour 1 already has a Destination tile, serializedTiles[2]"},
        {"two tips of one colour", Set("/serializedTips/1/value", 1),
         "r.json: $.serializedTips[1].value: colour 1 already has a tip, serializedTips[0]"},
        {"a tip without a destination", Set("/serializedTips/1/value", 3),
         "r.json: $.serializedTips[1].value: colour 3 has no Destination tile"},
        {"a destination without a tip",
         [](Json& r) {
             r["serializedTips"].erase(1);
             // The source of the removed tip has to go too, or the reader would report a source
             // without a tip, as the next case shows. Hints 2 and 3 still name tip 1, so this also
             // fixes that colours are checked before hints.
             Tile(3, 1, 0)(r);
         },
         "r.json: $.serializedTiles[5].parameter1: colour 2 has no tip to start its path"},
        {"a source without a tip", [](Json& r) { r["serializedTips"].erase(1); },
         "r.json: $.serializedTiles[3]: Source tile at (0, 1) holds no tip"},
        {"tip colour 0", Set("/serializedTips/1/value", 0),
         "r.json: $.serializedTips[1].value: colour 0 must be positive"},
        {"destination colour 0", Set("/serializedTiles/5/parameter1", 0),
         "r.json: $.serializedTiles[5].parameter1: colour 0 must be positive"},
        {"forced colour -1", Tile(4, 5, -1), "r.json: $.serializedTiles[4].parameter1: colour -1 must be positive"},
        {"forced colour 1", Tile(4, 5, 1), ""},
        {"a source of another colour than its tip", Set("/serializedTiles/3/parameter1", 1),
         "r.json: $.serializedTips[1].value: colour 2 contradicts its Source tile, serializedTiles[3], of colour 1"},
        {"a source of its tip's colour", Set("/serializedTiles/3/parameter1", 2), ""},
        {"a source leaving its colour to its tip", Set("/serializedTiles/3/parameter1", 0), ""},
    });
}

// A hint size is judged by its value and not by its JSON type: 2.0 is read, 1.5 is refused. The
// upper end is width times height, here 3 * 2 = 6.
TEST(LevelRecordJson, HintSizesAndKindParametersAreChecked) {
    ExpectCases({
        // 6 cells on the board: 1 and 6 are the ends.
        {"hint size 0", Set("/serializedHints/0/hintSize", 0),
         "r.json: $.serializedHints[0].hintSize: hint size 0 is not a whole number from 1 to 6 (the board's cells)"},
        {"hint size 1", Set("/serializedHints/0/hintSize", 1), ""},
        {"hint size 6", Set("/serializedHints/0/hintSize", 6), ""},
        {"hint size 7", Set("/serializedHints/0/hintSize", 7),
         "r.json: $.serializedHints[0].hintSize: hint size 7 is not a whole number from 1 to 6 (the board's cells)"},
        {"hint size 1.5", Set("/serializedHints/1/hintSize", 1.5),
         "r.json: $.serializedHints[1].hintSize: hint size 1.5 is not a whole number from 1 to 6 (the board's cells)"},
        {"hint size 2.0", Set("/serializedHints/1/hintSize", 2.0), ""},
        {"destination without parameter1", Erase("/serializedTiles/2/parameter1"),
         "r.json: $.serializedTiles[2]: missing field \"parameter1\""},
        {"forced colour without parameter1",
         [](Json& r) {
             // The tile is first made complete and then loses one field, so the missing field is
             // its only fault.
             Tile(4, 5, 2)(r);
             r["serializedTiles"][4].erase("parameter1");
         },
         "r.json: $.serializedTiles[4]: missing field \"parameter1\""},
        {"teleport without parameter1",
         [](Json& r) {
             // Tiles 1 and 4 are made into a pair so that tile 1 has a teleport to name. Only then
             // is the missing link of tile 4 the one error left.
             Tile(1, 6, 4)(r);
             Tile(4, 6, 1)(r);
             r["serializedTiles"][4].erase("parameter1");
         },
         "r.json: $.serializedTiles[4]: missing field \"parameter1\""},
        {"warp without parameter1",
         [](Json& r) {
             // Links to tile 1 with direction 0, both acceptable, before the link is taken out.
             // The next case does the same with the direction.
             Tile(4, 7, 1, 0)(r);
             r["serializedTiles"][4].erase("parameter1");
         },
         "r.json: $.serializedTiles[4]: missing field \"parameter1\""},
        {"warp without parameter2",
         [](Json& r) {
             Tile(4, 7, 1, 0)(r);
             r["serializedTiles"][4].erase("parameter2");
         },
         "r.json: $.serializedTiles[4]: missing field \"parameter2\""},
        {"warp direction 3", Tile(4, 7, 1, 3), ""},
        {"warp direction 4", Tile(4, 7, 1, 4),
         "r.json: $.serializedTiles[4].parameter2: warp direction 4 is not 0 (north), 1 (east), 2 (south) or 3 (west)"},
        {"warp direction -1", Tile(4, 7, 1, -1),
         "r.json: $.serializedTiles[4].parameter2: warp direction -1 is not 0 (north), 1 (east), 2 (south) or 3 "
         "(west)"},
        {"source and plain tiles without parameters",
         [](Json& r) {
             r["serializedTiles"][0].erase("parameter1");
             r["serializedTiles"][1].erase("parameter2");
         },
         ""},
    });
}

// Each bound of the reader from both sides, on both axes.
TEST(LevelRecordJson, BoundsHoldAtTheirExactEdges) {
    // The shared end of every size message. The limit of 64 holds for each side by itself,
    // whatever the other side is.
    const std::string outside = " is outside 0 to 64 per side";
    // Hints 2 and 3 belong to this tip and must be renamed with it, or the accepted cases would
    // fail on a hint that names a missing tip. The 64-bit argument carries values one past the
    // 32-bit range into the JSON uncut.
    auto tipID = [](std::int64_t id) {
        return [id](Json& r) {
            r["serializedTips"][1]["id"] = id;
            r["serializedHints"][2]["tipID"] = id;
            r["serializedHints"][3]["tipID"] = id;
        };
    };
    // The board grows to 4 x 3 so that its last cell (3, 2) is free and its sides differ. A check
    // that swapped the axes would then accept (3, 3) or refuse (3, 2).
    auto move = [](int x, int y) {
        return [x, y](Json& r) {
            r["size"] = {{"x", 4}, {"y", 3}};
            r["serializedTiles"][4]["position"] = {{"x", x}, {"y", y}};
        };
    };
    // Reading checks each field and link but does not play the hints. That is why moving tile 4
    // away to the last cell, or turning the first hint west off the board, is still accepted here;
    // HintReplay is what notices such things. Tile ids start at 0, while tip ids may use the whole
    // 32-bit range.
    ExpectCases({
        {"64 columns", Set("/size", {{"x", 64}, {"y", 2}}), ""},
        {"65 columns", Set("/size", {{"x", 65}, {"y", 2}}), "r.json: $.size: board size (65, 2)" + outside},
        {"64 rows", Set("/size", {{"x", 3}, {"y", 64}}), ""},
        {"65 rows", Set("/size", {{"x", 3}, {"y", 65}}), "r.json: $.size: board size (3, 65)" + outside},
        {"-1 columns", Set("/size", {{"x", -1}, {"y", 2}}), "r.json: $.size: board size (-1, 2)" + outside},
        {"-1 rows", Set("/size", {{"x", 3}, {"y", -1}}), "r.json: $.size: board size (3, -1)" + outside},
        {"last cell", move(3, 2), ""},
        {"one column too far", move(4, 2),
         "r.json: $.serializedTiles[4].position: cell (4, 2) is outside the 4 x 3 board"},
        {"one row too far", move(3, 3),
         "r.json: $.serializedTiles[4].position: cell (3, 3) is outside the 4 x 3 board"},
        {"left of the board", move(-1, 2),
         "r.json: $.serializedTiles[4].position: cell (-1, 2) is outside the 4 x 3 board"},
        {"below the board", move(3, -1),
         "r.json: $.serializedTiles[4].position: cell (3, -1) is outside the 4 x 3 board"},
        {"largest tile id", Set("/serializedTiles/4/id", 2147483647), ""},
        {"tile id one too large", Set("/serializedTiles/4/id", 2147483648LL),
         "r.json: $.serializedTiles[4].id: integer 2147483648 is out of range"},
        {"tile id 0 again", Set("/serializedTiles/4/id", 0),
         "r.json: $.serializedTiles[4].id: tile id 0 is already used by serializedTiles[0]"},
        {"tile id -1", Set("/serializedTiles/4/id", -1),
         "r.json: $.serializedTiles[4].id: tile id -1 is below 0 (hints use -1 for no tile)"},
        {"largest tip id", tipID(2147483647), ""},
        {"tip id one too large", tipID(2147483648LL),
         "r.json: $.serializedTips[1].id: integer 2147483648 is out of range"},
        {"smallest tip id", tipID(-2147483648LL), ""},
        {"tip id one too small", tipID(-2147483649LL),
         "r.json: $.serializedTips[1].id: integer -2147483649 is out of range"},
        {"colour 1", Set("/serializedTips/1/value", 1),
         "r.json: $.serializedTips[1].value: colour 1 already has a "
         "tip, serializedTips[0]"},
        {"colour 0", Set("/serializedTips/0/value", 0), "r.json: $.serializedTips[0].value: colour 0 must be positive"},
        {"teleports paired",
         [](Json& r) {
             // Each teleport names the other: tile 1 links to 4 and tile 4 back to 1.
             Tile(1, 6, 4)(r);
             Tile(4, 6, 1)(r);
         },
         ""},
        {"teleport naming itself",
         [](Json& r) {
             // Tile 1 keeps a good link to tile 4, which leaves the link of tile 4 to itself as
             // the only fault.
             Tile(1, 6, 4)(r);
             Tile(4, 6, 4)(r);
         },
         "r.json: $.serializedTiles[4].parameter1: target tile 4 is not another tile of the level"},
        {"warp onto another tile", Tile(4, 7, 1, 1), ""},
        {"warp naming itself", Tile(4, 7, 4, 1),
         "r.json: $.serializedTiles[4].parameter1: target tile 4 is not another tile of the level"},
        // Stars: what a level can award, no more (the game and the level tool read the same).
        {"no stars", Set("/stars", 0), ""},
        {"three stars", Set("/stars", 3), ""},
        {"four stars", Set("/stars", 4), "r.json: $.stars: 4 is outside 0 to 3"},
        {"-1 stars", Set("/stars", -1), "r.json: $.stars: -1 is outside 0 to 3"},
        {"the largest integer of stars", Set("/stars", 2147483647),
         "r.json: $.stars: 2147483647 is outside 0 to 3"},
        // A hint step is one cell in one of the four directions; a longer one would overflow a cell.
        {"a step west", Set("/serializedHints/0/direction", {{"x", -1}, {"y", 0}}), ""},
        {"a jump of three cells", Set("/serializedHints/0/direction", {{"x", 3}, {"y", 0}}),
         "r.json: $.serializedHints[0].direction: direction (3, 0) is not a step to a neighbouring cell (one of x "
         "or y 1 or -1, the other 0)"},
        {"a diagonal step", Set("/serializedHints/0/direction", {{"x", 1}, {"y", 1}}),
         "r.json: $.serializedHints[0].direction: direction (1, 1) is not a step to a neighbouring cell (one of x "
         "or y 1 or -1, the other 0)"},
        {"no step", Set("/serializedHints/0/direction", {{"x", 0}, {"y", 0}}),
         "r.json: $.serializedHints[0].direction: direction (0, 0) is not a step to a neighbouring cell (one of x "
         "or y 1 or -1, the other 0)"},
        {"the smallest integer", Set("/serializedHints/0/direction", {{"x", -2147483648LL}, {"y", 1}}),
         "r.json: $.serializedHints[0].direction: direction (-2147483648, 1) is not a step to a neighbouring cell "
         "(one of x or y 1 or -1, the other 0)"},
    });
}

// ReadEntries returns one entry per record with either the record or an error, so a bad line does
// not stop the lines after it. Only a file that can't be read at all throws.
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
    // Fatal, because the checks below index into the entries.
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(entries[0].record);
    EXPECT_EQ(entries[0].line, 1);
    // Seed and parameters ID are kept beside the level as raw JSON, so the comparison is with JSON
    // values.
    EXPECT_EQ(entries[0].record->seed, Json(1234));
    EXPECT_EQ(entries[0].record->parametersID, Json("small"));
    const SerializedLevelModel& level = entries[0].record->level;
    EXPECT_EQ(level.name, "");
    // From here the defaults: 0 for a parameter, -1 for no secondary destination and 1 for a hint
    // size.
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
    // Searching backwards from position 0 only finds a match at the very start, so this checks a
    // prefix. The rest of the message is left open because it holds the details of the syntax
    // error.
    EXPECT_EQ(unreadable[0].error.rfind(broken.path.string() + ": $.size: invalid JSON", 0), 0u) << unreadable[0].error;
    EXPECT_THROW(LevelRecordJson::ReadEntries("/nonexistent/level.json"), LevelRecordError);
}

// Lines through a pipe (generate | validate /dev/stdin) are not held to one record's cap as a
// whole, but each line still is.
TEST(LevelRecordJson, RecordLinesFromAPipeMayPassTheCapOfOneRecord) {
    // The process id keeps test runs that go on at the same time from meeting at one pipe.
    const std::filesystem::path fifo =
        std::filesystem::temp_directory_path() / ("loom-record-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Parsing and dumping again puts the pretty-printed sample on a single line.
    const std::string line = Json::parse(ReadText(TestBoards::SamplePath("crossing"))).dump() + "\n";
    // The division rounds down, and the ten extra lines carry the total past the cap. With a cap
    // of 4194304 bytes and a line of 1000, that is 4194 + 10 lines, or 4204000 bytes.
    const std::size_t count = LevelRecordJson::kMaxRecordBytes / line.size() + 10;
    // Needs its own thread: opening a pipe for writing waits for a reader, and a full pipe blocks
    // the writer until someone reads. The locals are captured by reference and so must outlive the
    // thread.
    std::thread writer([&] {
        std::ofstream out(fifo, std::ios::binary);
        for (std::size_t i = 0; i < count; ++i)
            out << line;
        // One line over the cap by itself, though it holds valid JSON: the cap plus 1 in spaces
        // and 2 for the braces, hence the plus 3 in the message below. The newline is not counted.
        out << std::string(LevelRecordJson::kMaxRecordBytes + 1, ' ') << "{}\n";
    });
    const auto entries = LevelRecordJson::ReadEntries(fifo);
    // Joined before the first assertion, because an assertion that leaves the test would otherwise
    // destroy a running thread and end the program.
    writer.join();
    std::filesystem::remove(fifo);
    ASSERT_EQ(entries.size(), count + 1);
    // The last good line lies beyond the point where the total passed the cap, so it shows that
    // the total is not limited.
    EXPECT_TRUE(entries[count - 1].record);
    EXPECT_THAT(entries[count].error, testing::HasSubstr(": " + std::to_string(LevelRecordJson::kMaxRecordBytes + 3) +
                                                         " bytes is larger than the 4 MiB this document may have"));
}

// A replay stops at the first hint that disagrees with the rules and names that hint, and the
// field where one is to blame. An empty problem goes with a won level.
TEST(HintReplay, NamesTheFirstStepThatFails) {
    SerializedLevelModel record = LevelRecordJson::ReadFile(TestBoards::SamplePath("teleport-star")).level;
    const HintReplayResult good = HintReplay::Replay(record);
    EXPECT_TRUE(good.won);
    EXPECT_EQ(good.stepsPlayed, 10);
    EXPECT_EQ(good.problem, "");

    struct Case {
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*change)(SerializedLevelModel&);
        const char* problem;
    };
    // The cases follow the sample's path. Hint 1 enters the teleport on tile 11 and comes out on
    // tile 9, so a record without the second tile disagrees. Tip 0 therefore stands on 9 when hint
    // 2 begins, which is what the changed sourceID contradicts.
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
        // Each case changes a copy, so its step numbers refer to the untouched sample.
        SerializedLevelModel changed = record;
        c.change(changed);
        const HintReplayResult result = HintReplay::Replay(changed);
        EXPECT_FALSE(result.won);
        EXPECT_EQ(result.problem, c.problem);
    }
}
