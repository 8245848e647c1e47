/*
 * Checks that a key-value store in an SQLite file keeps its values, and that it goes on working
 * when the file is damaged, locked, foreign or cannot be opened. The fixture gives each test an
 * empty folder; a test brings the file into some state through a store, raw bytes or a second
 * SQLite connection, then opens the store and looks at its values, its write state, the files
 * moved aside and the captured log. A log capture has to start before the step whose messages it
 * counts.
 */
#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

using namespace Loom;
namespace fs = std::filesystem;

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folders.
    // It is declared before the file path, which is built from it.
    fs::path folder = fs::temp_directory_path() / ("loom-sqlite-" + std::to_string(::getpid()));
    fs::path file = folder / "prefs.sqlite3";
    void SetUp() override {
        // Clears what an earlier run with the same process id may have left, and what the previous
        // case left when a test calls this again.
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
        // The inner scope closes this store before the file is opened again, so the values below
        // come from disk.
        SqliteStore store(file);
        store.SetInt("Rater.TryCount", 3);
        store.SetFloat("volume", 0.75f);
        store.SetString("LevelPacks.Save", R"({"packs":[]})");
    }
    SqliteStore reopened(file);
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("Rater.TryCount", 0), 3);
    // Exact comparison works because 0.75 has an exact binary form.
    EXPECT_EQ(reopened.GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(reopened.GetString("LevelPacks.Save", ""), R"({"packs":[]})");
}

TEST_F(SqliteStoreTest, CreatesMissingFolders) {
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
                 SqliteStore store(path);
                 // 400 values of 200 characters make at least 80,000 bytes, so the overwritten
                 // range lies well inside the file.
                 for (int i = 0; i < 400; ++i)
                     store.SetString("key." + std::to_string(i), std::string(200, 'x'));
             }
             // Opening for both reading and writing keeps the content; writing alone would
             // truncate the file.
             std::fstream bytes(path, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites bytes 4096 to 12287. The SQLite header at the start stays whole, so the
             // file still looks like a database and the damage shows only further in.
             bytes.seekp(4096);
             const std::string garbage(8192, '\x5a');
             bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder again for each case. Otherwise the file moved aside by the first case
        // would still be there, and the second would find two where exactly one is expected.
        SetUp();
        c.damage(file);
        Log::Capture log;
        SqliteStore store(file);
        ASSERT_TRUE(store.MovedAside().has_value());
        EXPECT_EQ(AsideFiles(), std::vector<fs::path>{*store.MovedAside()});
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("moved it to " + store.MovedAside()->string()), std::string::npos);
        EXPECT_TRUE(store.IsPersistent());
        // The damaged-pages case did store this key, so getting the default shows that nothing was
        // carried over into the fresh store.
        EXPECT_EQ(store.GetString("key.1", "fresh"), "fresh");
        store.SetInt("after", 1);
        // A second store reads the file while the first is still open, which shows that the value
        // reached the disk and not just memory.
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

// A connection of another program to the same file, with the SQL it runs.
class OtherConnection {
public:
    // A constructor cannot use the ASSERT macros, since they return a value-less statement from
    // the function, so a failed open is only recorded here.
    explicit OtherConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK); }
    ~OtherConnection() { sqlite3_close(db); }
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

private:
    sqlite3* db = nullptr;
};

TEST_F(SqliteStoreTest, FindAnyTellsEveryKindOfStoredValue) {
    {
        SqliteStore store(file);
        store.SetInt("i", 6);
        store.SetString("s", "text");
        store.SetString("empty", "");
    }
    // Plain SQL makes rows the setters above did not: a NULL value and an unknown kind. The
    // temporary connection closes at the end of this statement, before the store opens.
    OtherConnection(file).Exec("INSERT INTO prefs VALUES ('null', 2, NULL), ('odd', 7, 'x')");
    SqliteStore store(file);
    EXPECT_EQ(store.FindAny("i")->kind, "int");
    EXPECT_EQ(store.FindAny("i")->text, "6");
    EXPECT_EQ(store.FindAny("s")->kind, "string");
    EXPECT_EQ(store.FindAny("empty")->text, "");
    // The row has kind 2, under which a later test stores a string, but the NULL value decides
    // what is reported.
    EXPECT_EQ(store.FindAny("null")->kind, "null");
    EXPECT_EQ(store.FindAny("odd")->kind, "kind 7");
    EXPECT_FALSE(store.FindAny("never").has_value());
}

// A file that cannot take writes is still read: the player goes on from what it holds, the run's
// changes live in memory, the file is left exactly as it was, and the store says why.
TEST_F(SqliteStoreTest, AFileThatCannotBeWrittenIsReadAndLeftAlone) {
    {
        // Another program's lock that lets readers in but keeps the journal mode from changing.
        OtherConnection other(file);
        other.Exec("PRAGMA journal_mode=DELETE; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                   "NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('progress', 2, 'six levels')");
        // BEGIN IMMEDIATE takes the write lock at once and holds it until the rollback, while
        // readers can still see the last committed rows.
        other.Exec("BEGIN IMMEDIATE; INSERT INTO prefs VALUES ('other', 0, 1)");
        Log::Capture log;
        SqliteStore store(file);
        EXPECT_EQ(store.WriteState(), WriteFailure::InUse);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetString("progress", ""), "six levels");
        store.SetString("progress", "seven levels");
        EXPECT_EQ(store.GetString("progress", ""), "seven levels");
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        // Drops the uncommitted row along with the lock, so the file again holds just what was
        // committed before.
        other.Exec("ROLLBACK");
    }
    // The new value lived only in the first store's memory, so a store opened afterwards reads the
    // old one.
    EXPECT_EQ(SqliteStore(file).GetString("progress", ""), "six levels");
}

TEST_F(SqliteStoreTest, AnotherProgramsDatabaseIsNeitherReadNorChanged) {
    OtherConnection(file).Exec("CREATE TABLE notes (text); INSERT INTO notes VALUES ('keep me')");
    // Taken after the other connection has closed, so the size is final before the store sees the
    // file.
    const auto before = fs::file_size(file);
    {
        Log::Capture log;
        SqliteStore store(file);
        EXPECT_EQ(store.WriteState(), WriteFailure::Foreign);
        store.SetInt("GDPR.isAccepted", 1);
        EXPECT_EQ(store.GetInt("GDPR.isAccepted", 0), 1);
    }
    EXPECT_EQ(fs::file_size(file), before);
    // A sound database that belongs to another program is not treated as damaged, so it stays in
    // place.
    EXPECT_TRUE(AsideFiles().empty());
}

// A write that fails later in the run (the disk filled, another program took the lock) moves the
// run into memory from what the file holds; the failed write and every later one are kept there.
TEST_F(SqliteStoreTest, AWriteThatFailsMidRunGoesOnInMemory) {
    SqliteStore store(file);
    store.SetString("progress", "six levels");
    OtherConnection other(file);
    // The store opened and saved its first value before this lock, so the next write is the first
    // to fail.
    other.Exec("BEGIN EXCLUSIVE");
    Log::Capture log;
    store.SetInt("GDPR.isAccepted", 1);
    EXPECT_EQ(store.WriteState(), WriteFailure::InUse);
    EXPECT_EQ(store.GetInt("GDPR.isAccepted", 0), 1);
    // Read after the switch to memory, so the value saved earlier must have come along from the
    // file.
    EXPECT_EQ(store.GetString("progress", ""), "six levels");
    store.SetString("progress", "seven levels");
    EXPECT_EQ(store.GetString("progress", ""), "seven levels");
    // The second write after the switch adds no further error, so the count stays at two.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u) << "the failed write and the switch, once";
}

} // namespace
