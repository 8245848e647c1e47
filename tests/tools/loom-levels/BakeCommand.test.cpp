/*
 * Runs the bake command of loom-levels as a separate process and checks the file it leaves behind.
 * One test bakes a small packs file in a temporary folder, rebuilds the resulting levels from
 * their seeds through the prebaked command, then bakes again to see that nothing moves. Another
 * compares a bake of the authored packs with the packs themselves, and the last feeds in unusable
 * files and expects exit code 2.
 */
#include "ToolRun.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using testing::HasSubstr;
using ToolRun::RunTool;
using ToolRun::Slurp;
using Json = nlohmann::ordered_json;

namespace {

const std::string kParams = std::string(LOOM_SOURCE_DIR) + "/content/levels/generator.json";
const std::string kPacks = std::string(LOOM_SOURCE_DIR) + "/content/levels/levelpacks.json";

// Looks the set up by its id, not by its place in the list. An unknown id gives a null value, on
// which the caller's at("minColors") throws, so the test fails instead of comparing with a made-up
// minimum.
Json SetWithId(std::int32_t id) {
    std::ifstream in(kParams);
    const Json params = Json::parse(in);
    for (const Json& set : params.at("parameterSets"))
        if (set.at("id") == id)
            return set;
    return {};
}

// A record entry, a pack member the baker does not know, a null slot and baked entries of two
// sets in a pack and in the star pack.
constexpr const char* kSmallPacks = R"({
  "levelPacks": [
    {"title": "Caf\u00e9", "color": "#123456", "note": "kept", "levels": [
      {"kind":"baked","seed":0,"parametersID":0,"stars":0,"isTutorial":false},
      null,
      {"kind":"baked","seed":5,"parametersID":2,"stars":9,"isTutorial":false},
      {"kind":"baked","parametersID":0,"stars":0,"isTutorial":true}
    ]},
    {"title": "Empty", "color": "#000000", "levels": [
    ]}
  ],
  "starPack": {"title": "Stars", "color": "#FFD700", "starsToUnlock": 3, "levels": [
    {"kind":"baked","seed":0,"parametersID":1,"stars":0,"isTutorial":false}
  ]}
}
)";

TEST(LoomLevelsBake, FillsEveryBakedEntryWithALevelThatRealisesItsSetAndIsStable) {
    const ToolRun::TempDir dir;
    const auto packs = dir.Write("levelpacks.json", kSmallPacks);
    const auto first = RunTool({"bake", "--params", kParams, "--packs", packs.string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The four are two of set 0, one of set 2 and the star pack's one of set 1. The tutorial entry
    // starts without a seed, which counts as changed too.
    EXPECT_THAT(first.out, HasSubstr("bake: 4 baked entries (4 changed)"));
    const std::string baked = Slurp(packs);
    EXPECT_THAT(baked, HasSubstr(R"({"title": "Caf\u00e9", "color": "#123456", "note": "kept", "levels": [)"));
    // The null slot is not an object, so the baker passes over it but still writes it on its own
    // line, six spaces in.
    EXPECT_THAT(baked, HasSubstr("\n      null,\n"));

    const Json config = Json::parse(baked);
    std::vector<Json> entries;
    for (const Json& pack : config.at("levelPacks"))
        for (const Json& entry : pack.at("levels"))
            if (entry.is_object())
                entries.push_back(entry);
    // The star pack comes last here as it does in the baker, so entries[0] and entries[2] are the
    // two of set 0.
    entries.push_back(config.at("starPack").at("levels").at(0));
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].at("isTutorial"), true) << "members other than seed and stars stay";
    for (const Json& entry : entries) {
        const auto setID = entry.at("parametersID").get<int>();
        // The stored seed must be enough to get the level back: prebaked is given just the set and
        // the seed, and its stars must equal the baked count.
        const auto rebuilt = RunTool({"prebaked", "--params", kParams, "--set", std::to_string(setID), "--seed",
                                      std::to_string(entry.at("seed").get<std::int64_t>())});
        ASSERT_EQ(rebuilt.exitCode, 0) << entry.dump();
        const Json level = Json::parse(rebuilt.out);
        EXPECT_EQ(level.at("stars"), entry.at("stars"));
        EXPECT_GE(level.at("serializedTips").size(), SetWithId(setID).at("minColors").get<std::size_t>())
            << "a baked level has at least the colours its set draws: " << entry.dump();
    }
    // Entries of one set take consecutive level numbers: the two of set 0 differ.
    EXPECT_NE(entries[0].at("seed"), entries[2].at("seed"));

    const auto again = RunTool({"bake", "--params", kParams, "--packs", packs.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("(0 changed)"));
    EXPECT_EQ(Slurp(packs), baked) << "the same input gives the same file";
}

// The shipped packs are baked: baking a copy changes nothing, byte for byte.
TEST(LoomLevelsBake, ShippedPacksAreBaked) {
    const ToolRun::TempDir dir;
    const auto out = dir.path / "levelpacks.json";
    const auto result = RunTool({"bake", "--params", kParams, "--packs", kPacks, "--out", out.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Slurp(out), Slurp(kPacks)) << "run loom-levels bake after changing the generator or its sets";
}

TEST(LoomLevelsBake, RefusesFilesItCannotUseAndLeavesThemAsTheyWere) {
    const ToolRun::TempDir dir;
    // The id is the string "0", not a JSON integer, so the bake stops before it writes.
    const std::string broken = R"({"levelPacks": [{"title": "x", "levels": [{"kind":"baked","parametersID":"0"}]}]})";
    const auto packs = dir.Write("levelpacks.json", broken);
    const auto noID = RunTool({"bake", "--params", kParams, "--packs", packs.string()});
    EXPECT_EQ(noID.exitCode, 2);
    EXPECT_THAT(noID.err, HasSubstr("without an integer parametersID"));
    EXPECT_EQ(Slurp(packs), broken);

    // Valid JSON of the wrong shape: the top level is a list, not an object.
    const auto notPacks = RunTool({"bake", "--params", kParams, "--packs", dir.Write("x.json", "[1]").string()});
    EXPECT_EQ(notPacks.exitCode, 2);
    EXPECT_THAT(notPacks.err, HasSubstr("\"levelPacks\""));
    EXPECT_EQ(RunTool({"bake", "--params", kParams}).exitCode, 2);
    EXPECT_EQ(RunTool({"bake", "--params", kParams, "--packs", (dir.path / "missing.json").string()}).exitCode, 2);
}

} // namespace
