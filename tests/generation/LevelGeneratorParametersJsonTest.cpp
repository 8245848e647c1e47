/*
 * Checks how generator parameter sets are read from JSON, written back and refused when unusable.
 * The refusal tests start from one hand-written set that passes every rule, change a single detail
 * of a two-set file, and compare the whole error text, so wording, file name and JSON path are all
 * pinned. Other tests feed broken text and a missing file through the parsing and reading entry
 * points, where the same error type is expected. The last one reads the game's real content file
 * and checks that its sets together use the special features.
 */
#include "generation/LevelGeneratorParametersJson.h"

#include <functional>
#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

// The baseline the refusal cases depend on. Its ranges sit close together, minXSize 5, maxXSize 6,
// maxYSize 7 and minColors 3, maxColors 4, so a small change to one field breaks one relation:
// minXSize 7 exceeds maxXSize 6, and maxYSize 5 falls below it. Changing a number here can alter
// the expected messages, which quote these neighbours. Only the id varies, because ids must be
// unique within a file.
Json ValidSet(int id) {
    return Json{{"id", id},
                {"description", "test set"},
                {"minXSize", 5},
                {"maxXSize", 6},
                {"maxYSize", 7},
                {"maxPathLength", 3},
                {"finishProbability", 0.1},
                {"minColors", 3},
                {"maxColors", 4},
                {"standardPriority", 1.0},
                {"standardProbabilityDrop", 0.0},
                {"forcedColorPriority", 0.2},
                {"forcedColorProbabilityDrop", 0.1},
                {"maxForcedColor", 2},
                {"multilayerPriority", 0.0},
                {"multilayerProbabilityDrop", 0.0},
                {"maxMultilayer", 0},
                {"teleportPriority", 0.0},
                {"warpPriority", 0.3},
                {"warpProbabilityDrop", 0.2},
                {"maxWarp", 1},
                {"starCount", 1},
                {"maxEmptyTiles", 4},
                {"maxSeedPerLevel", 100}};
}

// Wraps the sets under the one top-level key the reader looks for. The vector becomes a JSON
// array, so index 1 in a path means the second set passed in.
Json File(std::vector<Json> sets) {
    return Json{{"parameterSets", Json(std::move(sets))}};
}

TEST(LevelGeneratorParametersJson, ReadsEveryFieldAndWritesThemBack) {
    // The second id is 9 and not 1, so a reader that numbered the sets by position would be
    // caught.
    const auto sets = LevelGeneratorParametersJson::FromJson(File({ValidSet(0), ValidSet(9)}), "g.json");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].id, 9);
    EXPECT_EQ(sets[0].maxYSize, 7);
    // Compared as a float, since the JSON number 0.2 is a double and loses precision when it is
    // stored in the set.
    EXPECT_FLOAT_EQ(sets[0].warpProbabilityDrop, 0.2f);
    EXPECT_EQ(sets[0].maxSeedPerLevel, 100);
    // The round trip compares whole sets, so a value altered on the way out or back in shows up
    // even if it has no check of its own above.
    EXPECT_EQ(LevelGeneratorParametersJson::FromJson(LevelGeneratorParametersJson::ToJson(sets), "again"), sets);
}

TEST(LevelGeneratorParametersJson, UnusableFilesAreRefusedWithFileAndPath) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        std::string message;
    };
    // Builds a change that sets one field of the second set. Assigning through the key also adds a
    // field that was not there, which is how the unknown field case works. Name and value are
    // captured by copy because the returned function runs long after this call has ended.
    auto field = [](const char* name, Json value) {
        return [name, value](Json& file) { file["parameterSets"][1][name] = value; };
    };
    // Range messages quote the number after its conversion to float. That is why 1e30 is reported
    // as 1.00000002e+30, and why 1e39, beyond the largest float of about 3.4e38, is reported as
    // inf.
    const Case cases[] = {
        {"missing field", [](Json& f) { f["parameterSets"][1].erase("maxColors"); },
         "g.json: $.parameterSets[1].maxColors: missing field"},
        {"text for a number", field("minColors", "three"),
         "g.json: $.parameterSets[1].minColors: expected an integer, found \"three\""},
        {"fraction for a count", field("maxWarp", 1.5),
         "g.json: $.parameterSets[1].maxWarp: expected an integer, found 1.5"},
        {"unknown field", field("maxColours", 4), "g.json: $.parameterSets[1].maxColours: unknown field"},
        {"id above a byte", field("id", 256), "g.json: $.parameterSets[1].id: 256 is outside 0 to 255"},
        {"width range reversed", field("minXSize", 7),
         "g.json: $.parameterSets[1].minXSize: 7 is larger than maxXSize 6"},
        {"wider than tall", field("maxYSize", 5),
         "g.json: $.parameterSets[1].maxXSize: 6 is larger than maxYSize 5 (boards are at least as tall as wide)"},
        {"colour range reversed", field("minColors", 5),
         "g.json: $.parameterSets[1].minColors: 5 is larger than maxColors 4"},
        {"board too small",
         [](Json& f) {
             // Warps must be off to reach the plain size rule: with the baseline warpPriority of
             // 0.3, a width of 1 is reported by the warp rule instead, as the case with warps on
             // one column shows.
             f["parameterSets"][1]["warpPriority"] = 0.0;
             f["parameterSets"][1]["minXSize"] = 1;
         },
         "g.json: $.parameterSets[1].minXSize: 1 is outside the board sizes 2 to 32"},
        {"board too large", field("maxYSize", 33),
         "g.json: $.parameterSets[1].maxYSize: 33 is outside the board sizes 2 to 32"},
        {"warps on one column", field("minXSize", 1),
         "g.json: $.parameterSets[1].minXSize: 1 is below 2, but warps (warpPriority > 0) need boards at least two "
         "columns wide"},
        {"paths that end on their sources", field("maxPathLength", 1),
         "g.json: $.parameterSets[1].maxPathLength: 1 is below 2 (shorter paths end on their sources and every level "
         "is refused)"},
        {"no board can pass", field("maxEmptyTiles", 0),
         "g.json: $.parameterSets[1].maxEmptyTiles: 0 is below 1 (0 refuses every board)"},
        {"probability above 1", field("finishProbability", 1.5),
         "g.json: $.parameterSets[1].finishProbability: 1.5 is outside 0 to 1"},
        {"negative priority", field("teleportPriority", -0.5),
         "g.json: $.parameterSets[1].teleportPriority: -0.5 is below 0"},
        {"more stars than a level awards", field("starCount", 4),
         "g.json: $.parameterSets[1].starCount: 4 is above the 3 stars a level can award"},
        {"priority just above the largest", field("warpPriority", 1000001.0),
         "g.json: $.parameterSets[1].warpPriority: 1000001 is above 1000000"},
        {"huge priority", field("standardPriority", 1e30),
         "g.json: $.parameterSets[1].standardPriority: 1.00000002e+30 is above 1000000"},
        {"priority beyond a float", field("multilayerPriority", 1e39),
         "g.json: $.parameterSets[1].multilayerPriority: inf is above 1000000"},
        {"duplicate id", field("id", 0), "g.json: $.parameterSets[1].id: id 0 is used by an earlier set"},
        {"no sets", [](Json& f) { f["parameterSets"] = Json::array(); },
         "g.json: $.parameterSets: expected a non-empty list of parameter sets"},
        {"no list", [](Json& f) { f.erase("parameterSets"); }, "g.json: $.parameterSets: missing field"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh file, so no change leaks into the next. The second set is the one
        // altered, which proves that the index in the path is right and gives the duplicate id
        // case an earlier set to collide with.
        Json file = File({ValidSet(0), ValidSet(1)});
        c.change(file);
        try {
            LevelGeneratorParametersJson::FromJson(file, "g.json");
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const GeneratorParametersError& error) {
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    } // The edges themselves are taken.
    Json edges = File({ValidSet(0), ValidSet(1)});
    edges["parameterSets"][1]["starCount"] = 3;
    edges["parameterSets"][1]["warpPriority"] = 1000000.0;
    EXPECT_NO_THROW(LevelGeneratorParametersJson::FromJson(edges, "g.json"));
}

TEST(LevelGeneratorParametersJson, SyntaxErrorsAndMissingFilesNameTheFile) {
    // The inner catch checks the text and throws again, so that the outer macro can still check
    // the type. Without the second throw the macro would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                LevelGeneratorParametersJson::Parse("{\"parameterSets\": [", "broken.json");
            } catch (const GeneratorParametersError& error) {
                // Tests for a prefix only, as the rest of the text is the parser's own wording.
                // The path ends in [0] because the input stops right after the opening bracket,
                // where the first set would begin.
                EXPECT_EQ(std::string(error.what()).rfind("broken.json: $.parameterSets[0]: invalid JSON: ", 0), 0u)
                    << error.what();
                throw;
            }
        },
        GeneratorParametersError);
    try {
        LevelGeneratorParametersJson::ReadFile("/nonexistent/generator.json");
        ADD_FAILURE() << "read a missing file";
    } catch (const GeneratorParametersError& error) {
        // With no JSON to point into, the message has the file and the reason but no $ path.
        EXPECT_STREQ(error.what(), "/nonexistent/generator.json: cannot open the file");
    }
}

// The game's own parameter sets: at least five, the gentle default first under id 0, every
// special cell kind and stars used somewhere.
TEST(LevelGeneratorParametersJson, ContentSetsCoverTheSpecialCells) {
    const auto sets = LevelGeneratorParametersJson::ReadFile(LOOM_SOURCE_DIR "/content/levels/generator.json");
    // Stops the test here if the list is too short, before sets[0] is read.
    ASSERT_GE(sets.size(), 5u);
    EXPECT_EQ(sets[0].id, 0);
    EXPECT_EQ(sets[0].maxXSize, 5);
    EXPECT_EQ(sets[0].maxYSize, 5);
    // Each flag collects over all the sets, so different sets may supply different features. Only
    // large asks for several things of the same set: width, height and colours together.
    bool forced = false, crossing = false, teleport = false, warp = false, stars = false, large = false;
    for (const auto& set : sets) {
        // A priority alone is not enough: a kind that has a maximum counts only if that is above 0
        // too. Teleports are judged by priority alone.
        forced |= set.forcedColorPriority > 0 && set.maxForcedColor > 0;
        crossing |= set.multilayerPriority > 0 && set.maxMultilayer > 0;
        teleport |= set.teleportPriority > 0;
        warp |= set.warpPriority > 0 && set.maxWarp > 0;
        stars |= set.starCount > 0;
        large |= set.maxXSize >= 9 && set.maxYSize >= 12 && set.minColors >= 8;
    }
    EXPECT_TRUE(forced && crossing && teleport && warp && stars && large);
}

} // namespace
