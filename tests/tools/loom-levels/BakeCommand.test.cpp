#include "ToolRun.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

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

// A pack of a hand-made record, baked entries of two sets of one star count (set 0's 5 x 5 boards
// and set 9's easier 4 x 4 ones) and a baked tutorial; a star pack of a run of set 2 and a run of set 0.
std::string RisingPacks(const std::vector<int>& packSets) {
    std::ifstream in(std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/first-warp.json");
    Json record = Json::parse(in);
    Json config = {{"levelPacks", Json::array()}};
    Json levels = Json::array({Json{{"kind", "record"}}});
    for (const auto& [key, value] : record.items())
        levels[0][key] = value;
    for (const int set : packSets)
        levels.push_back({{"kind", "baked"}, {"seed", 0}, {"parametersID", set}, {"stars", 0}, {"isTutorial", false}});
    levels.push_back({{"kind", "baked"}, {"seed", 0}, {"parametersID", 0}, {"stars", 0}, {"isTutorial", true}});
    config["levelPacks"].push_back({{"title", "Rising"}, {"levels", levels}});
    Json starLevels = Json::array();
    for (const int set : {2, 2, 0, 0})
        starLevels.push_back(
            {{"kind", "baked"}, {"seed", 0}, {"parametersID", set}, {"stars", 0}, {"isTutorial", false}});
    config["starPack"] = {{"title", "Stars"}, {"starsToUnlock", {1, 2, 3, 4}}, {"levels", starLevels}};
    return config.dump();
}

// One list `ramp --levels` prints for a pack ("pack 0" or "star"): "score", "difficulty" or "solutions".
std::vector<int> RampList(const std::string& out, const std::string& pack, const std::string& key) {
    std::istringstream lines(out);
    std::string line;
    bool inPack = false;
    while (std::getline(lines, line)) {
        if (line.rfind("pack ", 0) == 0 || line.rfind("star ", 0) == 0)
            inPack = line.rfind(pack + " ", 0) == 0;
        if (inPack && line.rfind("  " + key + ": ", 0) == 0) {
            std::istringstream numbers(line.substr(key.size() + 4));
            std::vector<int> values;
            for (int value = 0; numbers >> value;)
                values.push_back(value);
            return values;
        }
    }
    return {};
}

TEST(LoomLevelsBake, OrdersEachPacksGeneratedLevelsToRiseAndKeepsRecordsTutorialsAndStarRuns) {
    const ToolRun::TempDir dir;
    const auto hardFirst = dir.Write("hard-first.json", RisingPacks({0, 0, 0, 9, 9, 9}));
    const auto easyFirst = dir.Write("easy-first.json", RisingPacks({9, 0, 9, 0, 9, 0}));
    for (const auto& packs : {hardFirst, easyFirst}) {
        const auto baked = RunTool({"bake", "--params", kParams, "--packs", packs.string()});
        ASSERT_EQ(baked.exitCode, 0) << baked.err;
    }
    EXPECT_EQ(Slurp(hardFirst), Slurp(easyFirst)) << "the order depends only on the levels a pack holds";

    const Json config = Json::parse(Slurp(hardFirst));
    const Json& levels = config.at("levelPacks").at(0).at("levels");
    EXPECT_EQ(levels.at(0).at("kind"), "record");
    EXPECT_EQ(levels.at(7).at("isTutorial"), true) << "a tutorial keeps its place";
    std::vector<int> sets;
    for (std::size_t i = 1; i < 7; ++i)
        sets.push_back(levels.at(i).at("parametersID").get<int>());
    EXPECT_NE(sets, (std::vector<int>{0, 0, 0, 9, 9, 9})) << "the easier set's levels come first";
    std::vector<int> starSets;
    for (const Json& entry : config.at("starPack").at("levels"))
        starSets.push_back(entry.at("parametersID").get<int>());
    EXPECT_EQ(starSets, (std::vector<int>{2, 2, 0, 0})) << "the star pack's runs keep their places";

    // The generated levels rise by the difficulty the solver measures (the baker's own order),
    // between the record and the tutorial that keep their places.
    const auto ramp = RunTool({"ramp", "--params", kParams, "--packs", hardFirst.string(), "--levels"});
    ASSERT_EQ(ramp.exitCode, 0) << ramp.err;
    const std::vector<int> measured = RampList(ramp.out, "pack 0", "difficulty");
    ASSERT_EQ(measured.size(), 8u) << ramp.out;
    EXPECT_TRUE(std::is_sorted(measured.begin() + 1, measured.end() - 1)) << ramp.out;
    EXPECT_EQ(RampList(ramp.out, "pack 0", "solutions").size(), 8u) << ramp.out;
    const std::vector<int> star = RampList(ramp.out, "star", "difficulty");
    ASSERT_EQ(star.size(), 4u) << ramp.out;
    EXPECT_LE(star[0], star[1]);
    EXPECT_LE(star[2], star[3]);
    // Each baked entry stores what the baker measured.
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(levels.at(i).at("difficulty").get<int>(), measured[i]) << i;
        EXPECT_GE(levels.at(i).at("solutions").get<int>(), 1) << i;
    }

    const auto again = RunTool({"bake", "--params", kParams, "--packs", hardFirst.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("(0 changed)"));
}

// ramp: one line per pack with the score's ends, its drops and the stars; an entry that gives no
// level is counted and fails the run.
TEST(LoomLevelsRamp, SummarisesEachPackAndFailsOnAnEntryWithoutALevel) {
    const ToolRun::TempDir dir;
    // (The shipped packs' order is checked against their stored figures in ShippedPacksAreBaked.)

    const auto packs = dir.Write("p.json", R"({"levelPacks": [{"title": "Broken", "levels": [
        {"kind":"baked","seed":25,"parametersID":0,"stars":1,"isTutorial":false},
        {"kind":"record","name":"no board"}]}]})");
    const auto broken = RunTool({"ramp", "--params", kParams, "--packs", packs.string(), "--tolerance", "0"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_THAT(broken.out, HasSubstr(" 1 levels (1 without a level)  score  37 ->  37 ( 37.. 37)"));
    EXPECT_THAT(broken.out, HasSubstr("drops over 0%"));
    EXPECT_THAT(broken.out, HasSubstr("measured difficulty"));
    EXPECT_THAT(broken.out, HasSubstr("solutions of the generated: median"));
    EXPECT_THAT(broken.err, HasSubstr("entries without a level: 1"));
    EXPECT_EQ(RunTool({"ramp", "--params", kParams, "--packs", packs.string(), "--levels=yes"}).exitCode, 2);
    EXPECT_EQ(RunTool({"ramp", "--params", kParams, "--packs", packs.string(), "--tolerance", "101"}).exitCode, 2);
}

// The shipped packs are baked: each pack's generated levels stand in the baker's order (stars, then
// measured difficulty), and the figures stored with them are what the solver measures for their seeds
// today (a sample; baking all the packs again takes minutes, and the small packs above show that the
// same input gives the same file).
TEST(LoomLevelsBake, ShippedPacksAreBaked) {
    const Json config = Json::parse(Slurp(kPacks));
    std::vector<Json> packs(config.at("levelPacks").begin(), config.at("levelPacks").end());
    packs.push_back(config.at("starPack"));
    const ToolRun::TempDir dir;
    int entries = 0, sampled = 0;
    for (std::size_t p = 0; p < packs.size(); ++p) {
        std::vector<std::pair<int, int>> order;
        int previousSet = -1;
        for (const Json& entry : packs[p].at("levels")) {
            if (!entry.is_object() || entry.value("kind", "") != "baked" || entry.value("isTutorial", false))
                continue;
            ASSERT_TRUE(entry.contains("difficulty") && entry.contains("solutions")) << entry.dump();
            const int set = entry.at("parametersID").get<int>();
            // The star pack orders each run of one set alone.
            if (p + 1 == packs.size() && set != previousSet)
                order.clear();
            previousSet = set;
            order.emplace_back(entry.at("stars").get<int>(), entry.at("difficulty").get<int>());
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "pack " << p << ": " << entry.dump();
            if (entries++ % 64 != 0)
                continue;
            ++sampled;
            const auto rebuilt = RunTool({"prebaked", "--params", kParams, "--set", std::to_string(set), "--seed",
                                          std::to_string(entry.at("seed").get<std::int64_t>())});
            ASSERT_EQ(rebuilt.exitCode, 0) << "a baked seed no longer builds its level: " << entry.dump();
            const auto file = dir.Write("level.json", rebuilt.out);
            const auto solved = RunTool({"solve", file.string(), "--cap", "200", "--moves", "500000"});
            ASSERT_EQ(solved.exitCode, 0) << solved.out << solved.err;
            EXPECT_THAT(solved.out, HasSubstr("difficulty " + std::to_string(entry.at("difficulty").get<int>()) + ":"))
                << entry.dump();
            const std::string solutions = std::to_string(entry.at("solutions").get<int>());
            EXPECT_THAT(solved.out, testing::AnyOf(HasSubstr("solutions: " + solutions + " ("),
                                                   HasSubstr("solutions: at least " + solutions + " ")))
                << entry.dump();
        }
    }
    EXPECT_GE(sampled, 8);
}

TEST(LoomLevelsBake, RefusesFilesItCannotUseAndLeavesThemAsTheyWere) {
    const ToolRun::TempDir dir;
    const std::string broken = R"({"levelPacks": [{"title": "x", "levels": [{"kind":"baked","parametersID":"0"}]}]})";
    const auto packs = dir.Write("levelpacks.json", broken);
    const auto noID = RunTool({"bake", "--params", kParams, "--packs", packs.string()});
    EXPECT_EQ(noID.exitCode, 2);
    EXPECT_THAT(noID.err, HasSubstr("without an integer parametersID"));
    EXPECT_EQ(Slurp(packs), broken);

    const auto notPacks = RunTool({"bake", "--params", kParams, "--packs", dir.Write("x.json", "[1]").string()});
    EXPECT_EQ(notPacks.exitCode, 2);
    EXPECT_THAT(notPacks.err, HasSubstr("\"levelPacks\""));
    EXPECT_EQ(RunTool({"bake", "--params", kParams}).exitCode, 2);
    EXPECT_EQ(RunTool({"bake", "--params", kParams, "--packs", (dir.path / "missing.json").string()}).exitCode, 2);

    // Ramp and bake alike name the entry: a kind of the wrong type, a set that does not exist.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"levelPacks": [{"title": "x", "levels": [{"kind":"baked","seed":1,"parametersID":0},{"kind":7}]}]})",
         ": $.levelPacks[0].levels[1].kind: expected \"baked\" or \"record\", found number 7"},
        {R"({"levelPacks": [{"title": "x", "levels": [{"kind":"baked","seed":1,"parametersID":999}]}]})",
         ": $.levelPacks[0].levels[0].parametersID: no parameter set 999 in the generator's sets"},
    };
    for (const auto& [text, problem] : cases) {
        const auto file = dir.Write("entries.json", text);
        for (const char* command : {"bake", "ramp"}) {
            const auto run = RunTool({command, "--params", kParams, "--packs", file.string()});
            EXPECT_EQ(run.exitCode, 2) << command << ": " << text;
            EXPECT_THAT(run.err, HasSubstr(file.string() + problem)) << command;
            EXPECT_EQ(Slurp(file), text);
        }
    }
}

} // namespace
