/*
 * Checks how stored level pack progress is read into the save record, how damaged parts of it are
 * replaced, and what is stored again afterwards. The tests plant raw text under a model's save
 * key, rebuild the models over it and compare the stars they hold, the warnings logged and the
 * text found in the store later. The text must be in the store before the models are made, because
 * the rebuilt models are what read it.
 */
#include "engine/base/Log.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::LevelPacks;
using Loomkit::LevelPacks::Testing::LevelPacksFixture;

namespace {

class LevelPacksSaveTest : public LevelPacksFixture {
protected:
    // The stored stars of pack 0 and pack 2 after reading `text` as the stored record.
    std::vector<std::vector<int>> ReadBack(const std::string& text) {
        // The old models go first, so none of them is alive while the text under its key is
        // swapped.
        DropModels();
        store.SetString(LevelPacksModel::SAVE_KEY, text);
        MakeModels();
        std::vector<std::vector<int>> stars;
        for (const LevelPackSaveData& pack : packs->save.packs) {
            // A pack without levels still gets its own empty list, so {} in an expectation means a
            // pack that exists and has no levels.
            auto& levels = stars.emplace_back();
            for (const LevelSaveData& level : pack.levels)
                levels.push_back(level.stars);
        }
        return stars;
    }
};

TEST_F(LevelPacksSaveTest, TheRecordGrowsOnlyWhenAnEntryBeyondItsEndIsAskedFor) {
    LevelPacksSave record;
    EXPECT_EQ(record.GetPack(-1), nullptr);
    EXPECT_EQ(record.NumPacks(), 0);
    // Asking for index 2 of an empty record also creates packs 0 and 1, hence the count of 3. The
    // negative index above returned null and added nothing.
    LevelPackSaveData* pack = record.GetPack(2);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(record.NumPacks(), 3);
    EXPECT_EQ(pack->GetLevel(-1), nullptr);
    EXPECT_FALSE(pack->GetLevel(1)->IsCompleted());
    EXPECT_EQ(pack->NumLevels(), 2);
    // Zero stars still counts as completed; a level never completed holds -1.
    pack->GetLevel(0)->Stars(0);
    EXPECT_TRUE(pack->GetLevel(0)->IsCompleted());
    EXPECT_EQ(record.GetPack(0)->NumLevels(), 0);

    // Questions of the model do not lengthen it.
    EXPECT_FALSE(packs->IsLevelCompleted(2, 40));
    EXPECT_EQ(packs->NumCollectedStars(1, 3), 0);
    EXPECT_EQ(packs->save.NumPacks(), 0);
}

TEST_F(LevelPacksSaveTest, ADamagedEntryStartsAfreshWhileTheReadableProgressIsKept) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<int>> stars;
        // One warning is expected for each entry that is replaced, and a single one for a text
        // that is cut short.
        int warnings;
    };
    const std::vector<Case> cases = {
        {"intact", R"({"packs":[{"levels":[{"stars":3},{"stars":0}]},{"levels":[]}]})", {{3, 0}, {}}, 0},
        {"a level of the wrong type", R"({"packs":[{"levels":[{"stars":"3"},{"stars":2},7]}]})", {{-1, 2, -1}}, 2},
        // What a level can award bounds the stored stars on both sides: -1 (never completed) to 3.
        {"stars at their edges", R"({"packs":[{"levels":[{"stars":-1},{"stars":3}]}]})", {{-1, 3}}, 0},
        {"stars past their edges",
         R"({"packs":[{"levels":[{"stars":4},{"stars":99},{"stars":2147483647},{"stars":2}]}]})",
         {{-1, -1, -1, 2}},
         3},
        {"stars out of range",
         R"({"packs":[{"levels":[{"stars":-2},{"stars":4294967296},{"stars":1}]}]})",
         {{-1, -1, 1}},
         2},
        {"a pack of the wrong type",
         R"({"packs":[{"levels":[{"stars":1}]},"x",{"levels":{"0":1}}]})",
         {{1}, {}, {}},
         2},
        // A newer game's members are passed over; what this game knows of the record is read.
        {"from a newer version", R"({"version":9,"packs":[{"levels":[{"stars":2,"time":31.5}],"best":4}]})", {{2}}, 0},
        {"cut short inside a level", R"({"packs":[{"levels":[{"stars":3},{"stars":2},{"sta)", {{3, 2}}, 1},
        {"cut short between packs", R"({"packs":[{"levels":[{"stars":1}]},{"levels":[{"stars":2})", {{1}, {2}}, 1},
    };
    for (const Case& c : cases) {
        Loom::Log::Capture log;
        // A replaced entry keeps its place as -1 or as an empty pack, so the entries after it keep
        // their index.
        EXPECT_EQ(ReadBack(c.text), c.stars) << c.name;
        EXPECT_EQ(log.Texts(Loom::LogLevel::Warning).size(), static_cast<std::size_t>(c.warnings)) << c.name;
    }
}

TEST_F(LevelPacksSaveTest, AnUnreadableRecordIsKeptAsideAndTheCleanedRecordWrittenBack) {
    const std::string text = R"({"packs":[{"levels":[{"stars":3},{"stars":"x"},{"stars":1}]}]})";
    DropModels();
    // Unlike the texts cut short above, nothing can be recovered from this one: the record starts
    // empty and the raw text survives under the second key.
    store.SetString(LevelPacksModel::SAVE_KEY, "{not json");
    MakeModels();
    EXPECT_EQ(store.GetString(std::string(LevelPacksModel::SAVE_KEY) + ".unreadable", ""), "{not json");
    EXPECT_EQ(packs->save.NumPacks(), 0);

    ReadBack(text);
    // The repaired record is looked for after 61 frames have run; nothing here expects loading
    // itself to store it.
    Run(61);
    EXPECT_EQ(store.GetString(LevelPacksModel::SAVE_KEY, ""),
              R"({"packs":[{"levels":[{"stars":3},{"stars":-1},{"stars":1}]}]})");
    // The star pack's record is read the same way.
    DropModels();
    store.SetString(StarPackModel::SAVE_KEY, R"({"levels":[{"stars":0},{"stars":null},{"stars":0}]})");
    MakeModels();
    // Levels 0 and 2 hold zero stars and count as completed; the null between them is damaged and
    // reads as not completed.
    EXPECT_TRUE(star->IsLevelCompleted(0));
    EXPECT_FALSE(star->IsLevelCompleted(1));
    EXPECT_TRUE(star->IsLevelCompleted(2));
}

} // namespace
