#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>

struct sqlite3;
struct sqlite3_stmt;

namespace Loom {

// The key-value store kept in one SQLite file (write-ahead log, every set its own committed
// transaction), so a process killed at any moment loses nothing that was already set.
// A file that is corrupt or not a database at all is moved aside as
// "<file>.corrupt-<timestamp>" with a logged error, and a fresh store is started in its place.
// A file that cannot be opened at all (no permission, no space) leaves an error in the log and
// a store that lives in memory only, so the game still starts.
class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    const std::filesystem::path& File() const { return file; }
    // Where a corrupt file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }
    // False when the file could not be opened and values live in memory only.
    bool IsPersistent() const { return persistent; }

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    enum class OpenResult { Ok, Corrupt, Failed };

    OpenResult TryOpen(const std::string& target, std::string& error);
    void Close();
    void MoveAside();
    template <typename Read> bool Select(std::string_view key, Kind kind, Read&& read) const;
    sqlite3_stmt* PrepareInsert(std::string_view key, Kind kind);
    void RunInsert(sqlite3_stmt* statement, std::string_view key);

    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    bool persistent = true;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* insertStatement = nullptr;
};

} // namespace Loom
