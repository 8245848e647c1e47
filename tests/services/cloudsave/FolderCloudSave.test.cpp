// The save kept in a shared folder: two installs that share it end with the union of their
// progress, an older copy changes nothing, and a file that is not a whole save of ours is left
// alone and merged in no part.
#include "engine/base/Log.h"
#include "engine/store/MemoryStore.h"
#include "services/cloudsave/FolderCloudSaveProvider.h"
#include "tests/engine/support/EngineFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Brightmoor::CloudSave;

namespace {

// One install: its own store and records, merging as the models do (best stars, union of skins,
// the larger balance).
struct Install {
    // What the install keeps in its store between runs.
    std::optional<std::string> lastSync, device;
    CloudSaveData state;
    int fetched = 0;
};

class FolderCloudSaveTest : public Loom::Testing::EngineFixture {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("loom-sync-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Install a, b;
    CloudSaveManager* manager = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::remove_all(folder);
        manager = CloudSaveManager::Instance();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    // Runs `install`'s start-up sync on its own store.
    bool SyncAs(Install& install) {
        Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
        if (install.lastSync)
            shared.Store().SetString(FolderCloudSaveProvider::LAST_SYNC_KEY, *install.lastSync);
        if (install.device)
            shared.Store().SetString(FolderCloudSaveProvider::DEVICE_KEY, *install.device);
        const auto merged = manager->MergeDataEvent.Add([&install](const CloudSaveData& data) {
            auto& mine = install.state;
            for (int p = 0; p < data.levelSaveData.NumPacks(); ++p)
                for (int l = 0; l < const_cast<CloudSaveData&>(data).levelSaveData.GetPack(p)->NumLevels(); ++l) {
                    auto& stars = mine.levelSaveData.GetPack(p)->GetLevel(l)->stars;
                    stars =
                        std::max(stars, const_cast<CloudSaveData&>(data).levelSaveData.GetPack(p)->GetLevel(l)->stars);
                }
            for (const auto& skin : data.economySaveData.skinItems)
                mine.economySaveData.UnlockSkin(skin);
            mine.economySaveData.hints = std::max(mine.economySaveData.hints, data.economySaveData.hints);
        });
        const auto fetched = manager->OnDataFetched.Add([&install] { ++install.fetched; });
        bool ok = false;
        {
            FolderCloudSaveProvider provider(folder, *manager, [&install] { return install.state; });
            ok = provider.Sync();
        }
        install.lastSync = shared.Store().FindString(FolderCloudSaveProvider::LAST_SYNC_KEY);
        install.device = shared.Store().FindString(FolderCloudSaveProvider::DEVICE_KEY);
        return ok;
    }
    std::string FileText() {
        std::ifstream in(folder / "Game.save", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Game.save", std::ios::binary) << text;
    }
    static void Stars(Install& install, int pack, int level, int stars) {
        install.state.levelSaveData.GetPack(pack)->GetLevel(level)->stars = stars;
    }
    static int StarsOf(Install& install, int pack, int level) {
        return install.state.levelSaveData.GetPack(pack)->GetLevel(level)->stars;
    }
};

TEST_F(FolderCloudSaveTest, TwoInstallsSharingTheFolderEndWithTheUnionOfTheirProgress) {
    Stars(a, 0, 0, 3);
    Stars(a, 0, 1, 1);
    a.state.economySaveData.hints = 4;
    a.state.economySaveData.UnlockSkin("forest");
    Stars(b, 0, 1, 2);
    Stars(b, 1, 0, 3);
    b.state.economySaveData.hints = 1;
    b.state.economySaveData.UnlockSkin("ocean");

    ASSERT_TRUE(SyncAs(a)); // the first: nothing to merge, its state written
    EXPECT_EQ(a.fetched, 0);
    ASSERT_TRUE(SyncAs(b)); // merges a's copy, writes the union
    EXPECT_EQ(b.fetched, 1);
    ASSERT_TRUE(SyncAs(a)); // and a takes the union back
    EXPECT_EQ(a.fetched, 1);
    for (Install* install : {&a, &b}) {
        EXPECT_EQ(StarsOf(*install, 0, 0), 3);
        EXPECT_EQ(StarsOf(*install, 0, 1), 2);
        EXPECT_EQ(StarsOf(*install, 1, 0), 3);
        EXPECT_EQ(install->state.economySaveData.hints, 4);
        EXPECT_TRUE(install->state.economySaveData.IsSkinUnlocked("forest"));
        EXPECT_TRUE(install->state.economySaveData.IsSkinUnlocked("ocean"));
    }
    // The copy a wrote last is its own: a further start of a merges nothing.
    ASSERT_TRUE(SyncAs(a));
    EXPECT_EQ(a.fetched, 1);
    // Only the save itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(FolderCloudSaveTest, AFileThatIsNoWholeSaveOfOursIsLeftAloneAndMergedInNoPart) {
    Stars(a, 0, 0, 1);
    ASSERT_TRUE(SyncAs(a));
    const std::string good = FileText();
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "\x01\x02 garbage"},
        {"another program's", R"({"format":"other","version":1,"savedAt":99999999999999,"data":{}})"},
        {"another version", R"({"format":"loom-save","version":2,"savedAt":99999999999999,"data":{}})"},
        {"data of the wrong shape",
         R"({"format":"loom-save","version":1,"savedAt":99999999999999,"data":{"levelSaveData":[]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        Stars(b, 0, 0, -1);
        b.state.economySaveData.hints = 0;
        Loom::Log::Capture capture;
        EXPECT_FALSE(SyncAs(b));
        EXPECT_EQ(b.fetched, 0);
        EXPECT_EQ(StarsOf(b, 0, 0), -1);
        EXPECT_EQ(FileText(), c.text); // untouched
        ASSERT_EQ(capture.Texts(Loom::LogLevel::Warning).size(), 1u);
        EXPECT_NE(capture.Texts(Loom::LogLevel::Warning)[0].find("the file is left as it is"), std::string::npos);
    }
}

TEST_F(FolderCloudSaveTest, AnOlderCopyChangesNothing) {
    Stars(a, 0, 0, 1);
    ASSERT_TRUE(SyncAs(a));
    std::string older = FileText();
    // The same copy with an earlier time than a's last write: seen already, not merged again.
    const auto at = older.find("\"savedAt\":") + 10;
    older.replace(at, older.find(',', at) - at, "1");
    older.replace(older.find("\"stars\":1"), 9, "\"stars\":3");
    WriteFile(older);
    ASSERT_TRUE(SyncAs(a));
    EXPECT_EQ(a.fetched, 0);
    EXPECT_EQ(StarsOf(a, 0, 0), 1);
}

} // namespace
