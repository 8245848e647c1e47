/*
 * Keeps preferences as rows of key, kind and value in SQLite, through one connection and two
 * prepared statements reused by the reads and writes. The constructor opens and checks the file,
 * retries once after moving a corrupt one aside, and otherwise falls back to a database in memory.
 * Finds go through Select; sets go through PrepareInsert, a bind of the value, then RunInsert.
 * Both paths reset their statement when done, so calls on one store must not overlap. Read and
 * write errors are logged, not thrown.
 */
#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"

#include <chrono>
#include <ctime>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>

namespace Loom {

namespace {

// SQLite may return extended codes that carry the primary code in the low byte: 267 & 0xff is 11,
// SQLITE_CORRUPT.
bool IsCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : file(std::move(path)) {
    // A folder that cannot be created is not reported here; the open below then fails and leads to
    // the in-memory fallback.
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);

    std::string error;
    OpenResult result = TryOpen(file.string(), error);
    // Only corruption moves the file. Other failures, such as a lock or a missing permission, say
    // nothing about its content, so it stays where it is.
    if (result == OpenResult::Corrupt) {
        Close();
        MoveAside();
        Log::Error("[Store] " + file.string() + " is not a readable store (" + error + "); moved it to " +
                   movedAside->string() + " and started a fresh one");
        result = TryOpen(file.string(), error);
    }
    // Reached by a first open that failed and by a retry that did not succeed. Close drops
    // whatever the failed attempt left open before db is used again.
    if (result != OpenResult::Ok) {
        Close();
        Log::Error("[Store] cannot open " + file.string() + " (" + error +
                   "); preferences are kept in memory for this run only");
        persistent = false;
        if (TryOpen(":memory:", error) != OpenResult::Ok)
            throw std::runtime_error("SqliteStore: cannot open an in-memory database: " + error);
    }
}

SqliteStore::~SqliteStore() {
    Close();
}

// Opens the target and leaves db and both statements ready. On any result but Ok they may be
// partly set, so the caller must Close before trying again.
SqliteStore::OpenResult SqliteStore::TryOpen(const std::string& target, std::string& error) {
    int code = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failed) {
        // SQLite can leave the handle null when it has no memory for it; the text then comes from
        // the code alone.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(failed);
        return IsCorruption(failed) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    if (code != SQLITE_OK)
        return fail(code);
    // Waits up to 2000 ms for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(db, 2000);
    // FULL makes a commit durable on the device as well, not only against a killed process;
    // writes are few (records are coalesced), so the cost of the sync does not matter.
    const char* setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                        "value) WITHOUT ROWID;";
    // SQLite reads the file lazily, so one that is not a database is often noticed here rather
    // than at the open.
    if ((code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code);

    std::string check;
    // Joins the first column of the result rows; returning non-zero would abort the query.
    auto collect = [](void* out, int columns, char** values, char**) {
        if (columns > 0 && values[0])
            *static_cast<std::string*>(out) += values[0];
        return 0;
    };
    if ((code = sqlite3_exec(db, "PRAGMA quick_check;", collect, &check, nullptr)) != SQLITE_OK)
        return fail(code);
    // A sound database yields the single row "ok"; otherwise the rows describe the problems. The
    // query itself succeeds in both cases, so its return code is not enough.
    if (check != "ok") {
        error = "integrity check: " + check;
        return OpenResult::Corrupt;
    }

    if ((code = sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &selectStatement,
                                   nullptr)) != SQLITE_OK)
        return fail(code);
    if ((code = sqlite3_prepare_v2(db,
                                   "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                   -1, &insertStatement, nullptr)) != SQLITE_OK)
        return fail(code);
    return OpenResult::Ok;
}

// Works after a partial open too, since finalizing a null statement does nothing. Statements go
// first: sqlite3_close_v2 keeps the connection alive while any remain, and the file would still be
// open when MoveAside renames it. Clearing the pointers allows a new TryOpen or a second Close.
void SqliteStore::Close() {
    sqlite3_finalize(selectStatement);
    sqlite3_finalize(insertStatement);
    selectStatement = insertStatement = nullptr;
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
}

void SqliteStore::MoveAside() {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    // The stamp has a resolution of one second, so a name already taken gets -2, then -3 and so
    // on, which keeps earlier corrupt files.
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target);
    // The log and shared-memory index belong to the broken file; a fresh store must not replay them.
    std::error_code ignored;
    // The log takes the moved file's full name plus "-wal", the name SQLite looks for, so the pair
    // can still be opened together. The -shm file is only an index SQLite can rebuild from the
    // log, so it is deleted.
    const std::string wal = file.string() + "-wal";
    if (std::filesystem::exists(wal))
        std::filesystem::rename(wal, target.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    movedAside = target;
}

// Runs read on the row while the statement is still positioned on it, because column data is gone
// after the reset. A missing key or another kind returns false silently; only a failed step is
// logged.
template <typename Read> bool SqliteStore::Select(std::string_view key, Kind kind, Read&& read) const {
    // A null pointer would bind SQL NULL, which equals no key, so an empty view binds "" instead.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
    sqlite3_bind_text(selectStatement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(selectStatement);
    const bool found = code == SQLITE_ROW && sqlite3_column_int(selectStatement, 0) == static_cast<int>(kind);
    if (found)
        read(selectStatement);
    else if (code != SQLITE_ROW && code != SQLITE_DONE)
        Log::Error("[Store] cannot read '" + std::string(key) + "': " + sqlite3_errmsg(db));
    // Resetting at once ends the read transaction, so the log can be checkpointed.
    sqlite3_reset(selectStatement);
    return found;
}

std::optional<int> SqliteStore::FindInt(std::string_view key) const {
    std::optional<int> value;
    Select(key, Kind::Int, [&](sqlite3_stmt* row) { value = sqlite3_column_int(row, 1); });
    return value;
}

std::optional<float> SqliteStore::FindFloat(std::string_view key) const {
    std::optional<float> value;
    Select(key, Kind::Float, [&](sqlite3_stmt* row) { value = static_cast<float>(sqlite3_column_double(row, 1)); });
    return value;
}

std::optional<std::string> SqliteStore::FindString(std::string_view key) const {
    std::optional<std::string> value;
    Select(key, Kind::String, [&](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        // The byte count is read after the text, so it describes that same UTF-8 form, and it
        // keeps zero bytes inside the value.
        value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
    return value;
}

// Binds key and kind, leaving parameter 3 to the caller, which must bind it before RunInsert;
// otherwise the previous call's value would be written again. The reset comes first because SQLite
// refuses to bind on a statement still in progress.
sqlite3_stmt* SqliteStore::PrepareInsert(std::string_view key, Kind kind) {
    sqlite3_reset(insertStatement);
    sqlite3_bind_text(insertStatement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insertStatement, 2, static_cast<int>(kind));
    return insertStatement;
}

void SqliteStore::RunInsert(sqlite3_stmt* statement, std::string_view key) {
    // Autocommit: the value is in the log, synced, when this returns.
    const int code = sqlite3_step(statement);
    // The setters return nothing, so the log is the only sign that a value was not stored.
    if (code != SQLITE_DONE)
        Log::Error("[Store] cannot write '" + std::string(key) + "': " + sqlite3_errmsg(db));
    sqlite3_reset(statement);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* statement = PrepareInsert(key, Kind::Int);
    sqlite3_bind_int(statement, 3, value);
    RunInsert(statement, key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* statement = PrepareInsert(key, Kind::Float);
    // Widening to double is exact, so FindFloat narrows back to the same float.
    sqlite3_bind_double(statement, 3, static_cast<double>(value));
    RunInsert(statement, key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = PrepareInsert(key, Kind::String);
    sqlite3_bind_text(statement, 3, value.data() ? value.data() : "", static_cast<int>(value.size()), SQLITE_TRANSIENT);
    RunInsert(statement, key);
}

} // namespace Loom
