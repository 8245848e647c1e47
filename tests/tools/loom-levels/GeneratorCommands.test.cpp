/*
 * Checks the generate, prebaked and bench commands of loom-levels through their exit codes and
 * output. Generated lines are parsed as JSON, held against the seed range of their level number,
 * passed to validate, and rebuilt one by one with prebaked. The last test walks a table of wrong
 * command lines and one incomplete parameter file, which must all end with exit code 2 and a
 * message on standard error.
 */
#include "ToolRun.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using testing::HasSubstr;
using ToolRun::RunTool;
using Json = nlohmann::ordered_json;

namespace {

const std::string kParams = std::string(LOOM_SOURCE_DIR) + "/content/levels/generator.json";

// A final newline adds no empty element, so 100 printed records give exactly 100 lines. The
// newlines themselves are dropped, and a comparison with raw output has to add them back.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LoomLevelsGenerator, GeneratePrintsTheSameValidLevelsOnEveryRun) {
    const std::vector<std::string> args{"generate", "--params", kParams,   "--set", "0",
                                        "--level",  "0",        "--count", "100"};
    const auto first = RunTool(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto lines = SplitLines(first.out);
    ASSERT_EQ(lines.size(), 100u);
    std::ifstream paramsFile(kParams);
    // The stride is read from the parameter file, so the range check below follows an edit of that
    // file. It takes the first list entry, which therefore has to be set 0, the set generated
    // above.
    const auto stride = Json::parse(paramsFile).at("parameterSets").at(0).at("maxSeedPerLevel").get<std::int64_t>();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json line = Json::parse(lines[i]);
        EXPECT_EQ(line.at("parametersID"), 0);
        // Level number i owns the seeds i * stride to i * stride + stride - 1 of the default set.
        const auto seed = line.at("seed").get<std::int64_t>();
        const auto levelNumber = static_cast<std::int64_t>(i);
        EXPECT_TRUE(seed >= stride * levelNumber && seed < stride * (levelNumber + 1))
            << "line " << i << " seed " << seed << " stride " << stride;
    }
    EXPECT_EQ(RunTool(args).out, first.out);
    // The same options written with '='.
    EXPECT_EQ(RunTool({"generate", "--params=" + kParams, "--set=0", "--level=0", "--count=100"}).out, first.out);

    const ToolRun::TempDir dir;
    // The printed lines go into validate unchanged, so the two commands must agree on the record
    // format.
    const auto validated = RunTool({"validate", dir.Write("levels.jsonl", first.out).string()});
    EXPECT_EQ(validated.exitCode, 0) << validated.err;
}

TEST(LoomLevelsGenerator, GenerateDrawsTextBoards) {
    // Level 5 with a count of 2 means the level numbers 5 and 6.
    const auto text =
        RunTool({"generate", "--params", kParams, "--set", "3", "--level", "5", "--count", "2", "--format", "text"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("level 5 (seed "));
    EXPECT_THAT(text.out, HasSubstr("level 6 (seed "));
    EXPECT_THAT(text.out, HasSubstr(", parameter set 3)"));
    EXPECT_THAT(text.out, HasSubstr("Legend:"));
}

TEST(LoomLevelsGenerator, PrebakedRebuildsAGeneratedSeedAndRefusesOthers) {
    const auto generated = RunTool({"generate", "--params", kParams, "--set", "2", "--level", "40", "--count", "3"});
    ASSERT_EQ(generated.exitCode, 0) << generated.err;
    // The refusal needs a level whose first seed was not accepted. The flag limits that check to
    // one run, and the expectation after the loop fails if none of the three levels offered such a
    // seed, so the check cannot be skipped unnoticed.
    bool checkedRefusal = false;
    for (const std::string& text : SplitLines(generated.out)) {
        const Json line = Json::parse(text);
        const auto seed = line.at("seed").get<std::int32_t>();
        const auto baked = RunTool({"prebaked", "--params", kParams, "--set", "2", "--seed", std::to_string(seed)});
        ASSERT_EQ(baked.exitCode, 0) << baked.err;
        // Rebuilding must print the very same line; SplitLines took its newline away.
        EXPECT_EQ(baked.out, text + "\n");
        // The seeds before the first accepted one of a level number were refused.
        if (seed % 200 != 0 && !checkedRefusal) {
            // This relies on the level numbers of set 2 starting at multiples of 200. A seed of
            // 8003 would be the fourth of level 40, so 8002 was tried before it and turned down. A
            // refused seed exits with 1, unlike a bad command line, which exits with 2.
            const auto refused =
                RunTool({"prebaked", "--params", kParams, "--set", "2", "--seed", std::to_string(seed - 1)});
            EXPECT_EQ(refused.exitCode, 1);
            EXPECT_THAT(refused.err,
                        HasSubstr("seed " + std::to_string(seed - 1) + " is refused with parameter set 2"));
            checkedRefusal = true;
        }
    }
    EXPECT_TRUE(checkedRefusal);
}

TEST(LoomLevelsGenerator, BenchReportsTheFiguresOfEachSet) {
    const auto bench = RunTool({"bench", "--params", kParams, "--set", "1", "--levels", "5"});
    ASSERT_EQ(bench.exitCode, 0) << bench.err;
    for (const char* figure : {"set 1:", "attempts per second", "accepted levels per second", "acceptance rate",
                               "mean seeds per level", "refused by:"})
        EXPECT_THAT(bench.out, HasSubstr(figure));
    // The --set option must restrict the run to that one set. The report goes to standard output
    // and the progress to standard error.
    EXPECT_THAT(bench.out, testing::Not(HasSubstr("set 0:")));
    EXPECT_THAT(bench.err, HasSubstr("bench: set 1: 5/5 levels"));
}

TEST(LoomLevelsGenerator, CommandLineAndParameterFileErrorsExitWithTwo) {
    for (const char* command : {"generate", "prebaked", "bench"}) {
        // Help has to work without --params, although the commands otherwise require it.
        const auto help = RunTool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.out, HasSubstr(std::string("Usage: loom-levels ") + command + " --params FILE"));
    }
    const auto version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.out.rfind("loom-levels ", 0), 0u) << version.out;
    const ToolRun::TempDir dir;
    // This set has nothing but an id, so reading it must stop at a missing field and name its
    // path.
    const auto broken = dir.Write("generator.json", R"({"parameterSets": [{"id": 0}]})");
    // The arguments start with the command name, and the message is a part of the expected error
    // text, not the whole of it.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The seed 9999999999 is a whole number but does not fit in 32 bits. The repeated options mix
    // the spellings with a space and with '=', which must count as the same option.
    const Case cases[] = {
        {{"generate", "--set", "0", "--level", "0"}, "missing --params FILE"},
        {{"generate", "--params", kParams, "--set", "0"}, "missing --level"},
        {{"generate", "--params", kParams, "--set", "x", "--level", "0"}, "--set expects a whole number from 0 to 255"},
        {{"generate", "--params", kParams, "--set", "0", "--level", "0", "--format", "xml"},
         "--format expects json or text"},
        {{"prebaked", "--params", kParams, "--set", "0", "--seed", "9999999999"}, "--seed expects a whole number"},
        {{"bench", "--params", kParams, "--levels"}, "missing value after --levels"},
        {{"bench", "--params", kParams, "--sets", "1"}, "unknown argument '--sets'"},
        {{"bench", "--params", kParams, "--sets=1"}, "unknown argument '--sets=1'"},
        {{"bench", "--params", kParams, "--levels", "5", "--levels=6"}, "--levels is given twice"},
        {{"bench", "--params=" + kParams, "--params", kParams}, "--params is given twice"},
        {{"bench", "--params", broken.string()}, "generator.json: $.parameterSets[0].minXSize: missing field"},
    };
    for (const Case& c : cases) {
        const auto result = RunTool(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
}

} // namespace
