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
// A file that can be read but not written (a read-only folder, no space, another program's lock,
// another program's table) is copied into memory, so the player goes on from what it holds; the
// run's writes stay in that copy and the file is left as it was. WriteState() says why. The same
// happens when a write fails later in the run. Nothing readable at all (or a damaged file that
// cannot be moved aside) leaves a fresh store in memory; the game starts either way.
class SqliteStore final : public KeyValueStore {
public:
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<float> FindFloat(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    std::optional<StoredValue> FindAny(std::string_view key) const override;
    WriteFailure WriteState() const override { return writeFailure; }

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    const std::filesystem::path& File() const { return file; }
    // Where a corrupt file found at opening was moved, if one was.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }
    // False when writes do not reach the file and values live in memory only.
    bool IsPersistent() const { return writeFailure == WriteFailure::None; }

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };
    enum class OpenResult { Ok, Corrupt, Failed, Foreign };

    OpenResult TryOpen(const std::string& target, std::string& error);
    bool PrepareStatements(std::string& error);
    void Close();
    bool MoveAside(std::string& error);
    // Goes on in memory from a copy of what `source` (an open database, or the file) holds;
    // false when nothing could be read.
    bool ContinueInMemory(WriteFailure failure, sqlite3* source);
    static bool CopyInto(sqlite3* memory, sqlite3* source);
    template <typename Bind> void Write(std::string_view key, Kind kind, Bind&& bind);
    template <typename Read> bool Select(std::string_view key, Kind kind, Read&& read) const;

    std::filesystem::path file;
    std::optional<std::filesystem::path> movedAside;
    WriteFailure writeFailure = WriteFailure::None;
    int lastError = 0; // the extended result code of the last failed step
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* insertStatement = nullptr;
    sqlite3_stmt* anyStatement = nullptr;
};

} // namespace Loom
