/*
 * Tests what the SQLite store does with the file beneath it: values outlive the object, missing
 * folders are created, damaged files are renamed and replaced, and a path that cannot be opened
 * leaves a working store without persistence. Each test gets an emptied folder from SetUp. The log
 * is captured before the store is opened, since opening is where damage is noticed and reported.
 */
#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Loom;
namespace fs = std::filesystem;

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("loom-sqlite-" + std::to_string(::getpid()));
    fs::path file = folder / "prefs.sqlite3";
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-"))
                found.push_back(entry.path());
        return found;
    }
};

TEST_F(SqliteStoreTest, ValuesSurviveClosingAndReopening) {
    {
        // The inner scope destroys this store, so the values read below come from the file and not
        // from an object still in memory.
        SqliteStore store(file);
        store.SetInt("Rater.TryCount", 3);
        store.SetFloat("volume", 0.75f);
        store.SetString("LevelPacks.Save", R"({"packs":[]})");
    }
    SqliteStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("Rater.TryCount", 0), 3);
    EXPECT_EQ(reopened.GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(reopened.GetString("LevelPacks.Save", ""), R"({"packs":[]})");
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
    // SetUp creates only the outer folder, so "a" and "b" have to come from the store.
    const fs::path nested = folder / "a" / "b" / "prefs.sqlite3";
    SqliteStore store(nested);
    store.SetInt("x", 1);
    EXPECT_TRUE(fs::exists(nested));
}

// A damaged file must never stop the game: it is kept aside for inspection and play goes on.
TEST_F(SqliteStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"text file", [](const fs::path& path) { std::ofstream(path) << "this is not a database at all\n"; }},
        {"damaged pages",
         [](const fs::path& path) {
             {
                 // Closed at the end of its block, so the garbage goes into a file that no
                 // connection is still writing.
                 SqliteStore store(path);
                 // 400 values of 200 characters make about 80,000 bytes, so the file reaches well
                 // past the range overwritten below.
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key." + std::to_string(i), std::string(200, 'x'));
             }
             std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites bytes 4096 to 12287. The start of the file, with the SQLite header,
             // stays intact, so looking at the header alone would not reveal the damage.
             bytes.seekp(4096);
             const std::string garbage(8192, '\x5a');
             bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder again for each case; otherwise the file moved aside by the first case
        // would be counted in the second.
        SetUp();
        c.damage(file);
        Log::Capture log;
        SqliteStore store(file);
        ASSERT_TRUE(store.MovedAside().has_value());
        EXPECT_EQ(AsideFiles(), std::vector<fs::path>{*store.MovedAside()});
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("moved it to " + store.MovedAside()->string()), std::string::npos);
        EXPECT_TRUE(store.IsPersistent());
        // The second case did write "key.1", so getting the default back shows that the new store
        // starts empty.
        EXPECT_EQ(store.GetString("key.1", "fresh"), "fresh");
        store.SetInt("after", 1);
        // Opens the file a second time while the first store is still open: the value must be
        // readable by others as soon as SetInt returns.
        EXPECT_EQ(SqliteStore(file).GetInt("after", 0), 1);
    }
}

TEST_F(SqliteStoreTest, HealthyAndEmptyFilesAreKept) {
    std::ofstream(file).close(); // an empty file is an empty database
    Log::Capture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.MovedAside().has_value());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqliteStoreTest, AnUnopenablePathFallsBackToMemoryWithAnError) {
    fs::create_directories(file); // a folder where the file should be
    Log::Capture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    store.SetInt("still works", 9);
    EXPECT_EQ(store.GetInt("still works", 0), 9);
}

} // namespace
