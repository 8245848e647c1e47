/*
 * Tests the show and validate commands of loom-levels on the sample levels, on small records
 * written inline and on damaged files. The board tests compare printed rows character by
 * character. The validate tests separate the two kinds of failure: exit code 2 for a file that
 * cannot be read as a level, with the place of the problem in the message, and exit code 1 for a
 * readable level that its stored hints do not win. The last test covers files with one record per
 * line, where messages carry the line number.
 */
#include "ToolRun.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing::HasSubstr;
using ToolRun::RunTool;
using ToolRun::Sample;
using Json = nlohmann::ordered_json;

namespace {
// File names without folder or extension, as Sample expects them. The corruption test edits each
// of these at fixed places, so a name added here needs a second tile, an earlier tile at (0, 0), a
// first tip, at least one hint and no Source tile at (1, 0).
const char* const kSamples[] = {"three-colors", "crossing", "teleport-star"};
}

TEST(LoomLevels, HelpListsCommandsAndEachCommandHasItsOwn) {
    const auto help = RunTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("  show "));
    EXPECT_THAT(help.out, HasSubstr("  validate "));
    for (const char* command : {"show", "validate"}) {
        const auto own = RunTool({command, "--help"});
        EXPECT_EQ(own.exitCode, 0) << command;
        EXPECT_THAT(own.out, HasSubstr(std::string("Usage: loom-levels ") + command + " FILE"));
        EXPECT_THAT(own.out, HasSubstr("Exit codes"));
    }
    // Running without a command counts as a usage error, unlike --help, which exits with 0.
    EXPECT_EQ(RunTool({}).exitCode, 2);
    const auto unknown = RunTool({"frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_THAT(unknown.err, HasSubstr("unknown command 'frobnicate'"));
    const auto noFile = RunTool({"validate"});
    EXPECT_EQ(noFile.exitCode, 2);
    EXPECT_THAT(noFile.err, HasSubstr("missing FILE"));
}

TEST(LoomLevels, ShowPrintsTheBoardNorthRowFirstWithALegend) {
    const auto shown = RunTool({"show", Sample("three-colors")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The top line is the row with the highest y and the leftmost cell is x 0. S3@ in row 1,
    // second column, is thus the tip at (1, 1) that the legend lists as tip 2 with colour 3.
    EXPECT_THAT(shown.out, HasSubstr("(three-colors): 5 x 5, 3 tips, 0 stars, 22 stored hint steps\n"
                                     " 4 | S1@ .   .   .   D1\n"
                                     " 3 | S2@ .   .   .   .\n"
                                     " 2 | .   .   .   D3  .\n"
                                     " 1 | .   S3@ .   .   .\n"
                                     " 0 | .   .   .   .   D2\n"));
    EXPECT_THAT(shown.out, HasSubstr("Legend:"));
    EXPECT_THAT(shown.out, HasSubstr("tip 2: colour 3 at (1, 1)"));
    const auto special = RunTool({"show", Sample("teleport-star")});
    // Both teleport cells carry the same letter, Ta, in rows 3 and 1, with a full row of holes
    // between them.
    EXPECT_THAT(special.out, HasSubstr(" 3 | S1@ *   Ta  #   #\n 2 | #   #   #   #   #\n 1 | .   .   Ta  .   D1\n"));
    EXPECT_THAT(RunTool({"show", Sample("crossing")}).out, HasSubstr(" 2 | .   .   X   .   .\n"));
}

TEST(LoomLevels, ShowMarksWarpsForcedColoursAndHoles) {
    const ToolRun::TempDir dir;
    // A 3 x 2 board with five tiles: nothing is given for (1, 1), which must print as a hole. The
    // Source tile has no colour of its own in the record, so its letter comes from the tip
    // standing on it. Colour 12 is chosen because it no longer fits one decimal digit and prints
    // as C. There are no stored hints, which show must accept.
    const auto file = dir.Write(
        "warp.json",
        R"({"size":{"x":3,"y":2},"serializedTiles":[)"
        R"({"position":{"x":0,"y":0},"id":0,"tileType":2},{"position":{"x":1,"y":0},"id":1,"tileType":5,"parameter1":12},)"
        R"({"position":{"x":2,"y":0},"id":2,"tileType":7,"parameter1":3,"parameter2":1},)"
        R"({"position":{"x":0,"y":1},"id":3,"tileType":7,"parameter1":2,"parameter2":3},)"
        R"({"position":{"x":2,"y":1},"id":5,"tileType":3,"parameter1":12}],)"
        R"("serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":12}]})");
    const auto shown = RunTool({"show", file.string()});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // The warp at (0, 1) has the parameters 2 and 3 and points left; the one at (2, 0) has 3 and 1
    // and points right. SC@, FC and DC are the source with its tip, the forced colour and the
    // destination, all of colour 12.
    EXPECT_THAT(shown.out, HasSubstr(" 1 | W<  #   DC\n 0 | SC@ FC  W>\n"));
}

// Every hand-made record the packs hold: readable, and its stored hints win it.
TEST(LoomLevels, ValidateAcceptsEveryShippedSample) {
    int samples = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(LOOM_SOURCE_DIR) / "content/levels/samples")) {
        const auto result = RunTool({"validate", entry.path().string()});
        EXPECT_EQ(result.exitCode, 0) << entry.path() << ": " << result.err;
        EXPECT_THAT(result.out, HasSubstr("valid; its")) << entry.path();
        ++samples;
    }
    // An empty folder would pass the loop without checking a level, so a minimum count is
    // required.
    EXPECT_GE(samples, static_cast<int>(std::size(kSamples)));
}

TEST(LoomLevels, ValidateRejectsCorruptedCopiesNamingTheProblem) {
    // One edit of a sample: the JSON pointer to the value, what replaces it, and the message
    // expected after the file name.
    struct Corruption {
        const char* pointer;
        Json value;
        const char* message;
    };
    // A braced list of name and value pairs becomes a JSON object, so {{"x", 0}, {"y", 0}} is a
    // position and not a list of lists. The size case uses 65 because 64 is the largest side
    // allowed.
    const Corruption corruptions[] = {
        {"/serializedTiles/1/tileType", 9, "$.serializedTiles[1].tileType: unknown tile type 9"},
        {"/serializedTiles/1/position",
         {{"x", 0}, {"y", 0}},
         "$.serializedTiles[1].position: cell (0, 0) already holds"},
        {"/serializedTips/0/position",
         {{"x", 1}, {"y", 0}},
         "$.serializedTips[0].position: tip 0 at (1, 0) does not stand on a Source tile"},
        {"/serializedHints/0/tipID", 42, "$.serializedHints[0].tipID: hint names missing tip 42"},
        {"/size", {{"x", 65}, {"y", 5}}, "$.size: board size (65, 5) is outside 0 to 64 per side"},
    };
    const ToolRun::TempDir dir;
    for (const char* name : kSamples) {
        const Json sample = Json::parse(ToolRun::Slurp(Sample(name)));
        for (const Corruption& c : corruptions) {
            // A fresh copy for each case keeps the faults apart; otherwise an earlier one would be
            // reported again. The file name is reused, and Write replaces the previous content.
            Json broken = sample;
            broken[Json::json_pointer(c.pointer)] = c.value;
            const auto file = dir.Write(std::string(name) + ".json", broken.dump(2));
            const auto result = RunTool({"validate", file.string()});
            EXPECT_EQ(result.exitCode, 2) << name << " " << c.pointer;
            EXPECT_THAT(result.err, HasSubstr(file.string() + ": " + c.message)) << name;
        }
        // Readable but not winnable: the last stored step is missing.
        Json shortened = sample;
        // The index is the size minus one, so the hint list must not be empty.
        shortened["serializedHints"].erase(shortened["serializedHints"].size() - 1);
        const auto file = dir.Write(std::string(name) + "-short.json", shortened.dump());
        const auto result = RunTool({"validate", file.string()});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_THAT(result.err, HasSubstr("not winnable: the stored hints leave 1 of"));
    }
    // A tip of a colour without a destination: the level is refused as it is read.
    const auto extraTip = dir.Write(
        "extra-tip.json",
        R"({"size":{"x":3,"y":1},"serializedTiles":[{"position":{"x":0,"y":0},"id":0,"tileType":2},)"
        R"({"position":{"x":1,"y":0},"id":1,"tileType":3,"parameter1":1},{"position":{"x":2,"y":0},"id":2,"tileType":2}],)"
        R"("serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1},{"id":1,"position":{"x":2,"y":0},"value":2}],)"
        R"("serializedHints":[{"tipID":0,"sourceID":0,"direction":{"x":1,"y":0},"destinationID":1}]})");
    // Exit code 2 and not 1, although the stored hint does bring tip 0 to its destination.
    const auto lonely = RunTool({"validate", extraTip.string()});
    EXPECT_EQ(lonely.exitCode, 2);
    EXPECT_THAT(lonely.err, HasSubstr("extra-tip.json: $.serializedTips[1].value: colour 2 has no Destination tile"));

    const auto missing = RunTool({"validate", (dir.path / "absent.json").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_THAT(missing.err, HasSubstr("absent.json: cannot open the file"));
    const auto garbage = RunTool({"show", dir.Write("garbage.json", "{ not json").string()});
    EXPECT_EQ(garbage.exitCode, 2);
    EXPECT_THAT(garbage.err, HasSubstr("garbage.json: $: invalid JSON"));

    // Hostile files end with exit code 2 and a message, never with a signal: nested 100,000
    // deep, one record per line with a deep second line, and a 98 MB record of one line.
    std::string depthPath = "$";
    // The path $ is the outermost array, level 1, and every [0] goes one level down. With 64 of
    // them the path names level 65, the first one past the limit.
    for (int i = 0; i < 64; ++i)
        depthPath += "[0]";
    // The brackets balance, so the depth is the only thing wrong with this text.
    const std::string deepText = std::string(100000, '[') + std::string(100000, ']');
    const auto deep = RunTool({"validate", dir.Write("deep.json", deepText).string()});
    EXPECT_EQ(deep.exitCode, 2);
    EXPECT_THAT(deep.err, HasSubstr("deep.json: " + depthPath + ": nested deeper than 64 levels\n"));
    const std::string sample = ToolRun::Slurp(std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/crossing.json");
    // A sample file may span several lines, so it is parsed and dumped again to fit the one line a
    // .jsonl record has.
    const std::string oneLine = nlohmann::ordered_json::parse(sample).dump();
    const auto deepLine = RunTool({"validate", dir.Write("deep.jsonl", oneLine + "\n" + deepText + "\n").string()});
    EXPECT_EQ(deepLine.exitCode, 2);
    EXPECT_THAT(deepLine.err, HasSubstr("deep.jsonl:2: " + depthPath + ": nested deeper than 64 levels\n"));
    const auto huge = dir.Write("huge.json", R"({"size":{"x":64,"y":64},"serializedTiles":[)");
    // Growing the file fills it with zero bytes without the test building 98 MB in memory. The
    // text is also unfinished JSON, yet the message must be about the size.
    std::filesystem::resize_file(huge, 98'000'000);
    const auto tooLarge = RunTool({"validate", huge.string()});
    EXPECT_EQ(tooLarge.exitCode, 2);
    EXPECT_THAT(tooLarge.err, HasSubstr("huge.json: 98000000 bytes is larger than the 4 MiB a level record may have"));
}

TEST(LoomLevels, GeneratorLinesAreReadOneRecordPerLine) {
    const ToolRun::TempDir dir;
    std::string lines;
    for (const char* name : kSamples) {
        Json line = Json::parse(ToolRun::Slurp(Sample(name)));
        // These two members are what generated lines carry in addition to a sample's; reading must
        // accept them.
        line["seed"] = 17;
        line["parametersID"] = 2;
        lines += line.dump() + "\n";
    }
    const auto file = dir.Write("generated.jsonl", lines);
    const auto all = RunTool({"validate", file.string()});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_THAT(all.out, HasSubstr("generated.jsonl:3 (teleport-star): valid"));
    const auto shown = RunTool({"show", file.string()});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_THAT(shown.out, HasSubstr("generated.jsonl:2 (crossing): 5 x 5"));

    // The fourth line is a 1 x 1 board without tiles, so its tip has no Source tile under it. The
    // newline is a separate literal because a raw string would keep the backslash and the n as two
    // characters.
    const auto mixed = dir.Write(
        "mixed.jsonl",
        lines +
            R"({"size":{"x":1,"y":1},"serializedTiles":[],"serializedTips":[{"id":0,"position":{"x":0,"y":0},"value":1}]})"
            "\n");
    const auto result = RunTool({"validate", mixed.string()});
    EXPECT_EQ(result.exitCode, 2);
    // A bad line decides the exit code, but the good lines before it are still reported on
    // standard output.
    EXPECT_THAT(result.out, HasSubstr("mixed.jsonl:1 (three-colors): valid"));
    EXPECT_THAT(
        result.err,
        HasSubstr("mixed.jsonl:4: $.serializedTips[0].position: tip 0 at (0, 0) does not stand on a Source tile"));
}
