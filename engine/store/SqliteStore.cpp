/*
 * Keeps preferences in one SQLite table and falls back to a database in memory when the file
 * cannot take writes. The constructor opens and checks the file, moves a damaged one aside, and on
 * other failures reads what it can into memory. Lookups and writes run prepared statements on
 * whichever database is current. A failed write to the file switches the store to memory and is
 * made again there; nothing here switches back.
 */
#include "engine/store/SqliteStore.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sqlite3.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Loom {

namespace {

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, masked with
// 0xff gives 11, SQLITE_CORRUPT.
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

// SQLite's own code is tried first, and errno decides only when that code is too general.
// SQLITE_IOERR_WRITE, 778, masks to 10 and matches no case; with ENOSPC it then becomes DiskFull.
WriteFailure FailureOf(int code, int systemErrno) {
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return WriteFailure::ReadOnly;
    case SQLITE_FULL:
        return WriteFailure::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteFailure::InUse;
    default:
        break;
    }
    if (systemErrno == ENOSPC || systemErrno == EDQUOT || systemErrno == EFBIG)
        return WriteFailure::DiskFull;
    if (systemErrno == EACCES || systemErrno == EROFS || systemErrno == EPERM)
        return WriteFailure::ReadOnly;
    return WriteFailure::Other;
}

// The store's kinds by name, for the log and for readers of damaged rows.
std::string KindName(int kind, int type) {
    if (type == SQLITE_NULL)
        return "null";
    switch (kind) {
    case 0:
        return "int";
    case 1:
        return "float";
    case 2:
        return "string";
    default:
        return "kind " + std::to_string(kind);
    }
}

// The value column has no declared type, so SQLite keeps a value in the form it was bound and the
// string "12" stays text.
constexpr const char* TABLE = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                              "value) WITHOUT ROWID;";

// A lock held by another process is waited for this long before a write gives up.
constexpr int BUSY_TIMEOUT_MS = 1000;

} // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : file(std::move(path)) {
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);

    std::string error;
    OpenResult result = TryOpen(file.string(), error);
    // The connection is closed before the file is renamed. After the move the path is free, so the
    // second open creates a new store.
    if (result == OpenResult::Corrupt) {
        Close();
        std::string moveError;
        if (!MoveAside(moveError)) {
            Log::Error("[Store] " + file.string() + " is not a readable store (" + error +
                       ") and cannot be moved aside (" + moveError +
                       "); preferences are kept in memory for this run only");
            ContinueInMemory(WriteFailure::Damaged, nullptr);
            return;
        }
        Log::Error("[Store] " + file.string() + " is not a readable store (" + error + "); moved it to " +
                   movedAside->string() + " and started a fresh one");
        result = TryOpen(file.string(), error);
    }
    // The cause is worked out before Close, because errno and the read-only state are asked of the
    // open connection.
    if (result != OpenResult::Ok) {
        WriteFailure failure = result == OpenResult::Foreign ? WriteFailure::Foreign
                                                             : FailureOf(lastError, db ? sqlite3_system_errno(db) : 0);
        // SQLite opens a file it may not write read-only without a word; the first write then fails.
        if (failure == WriteFailure::Other &&
            ((db && sqlite3_db_readonly(db, "main") == 1) ||
             ::access(file.parent_path().empty() ? "." : file.parent_path().c_str(), W_OK) != 0))
            failure = WriteFailure::ReadOnly;
        // ContinueInMemory gets no source here and opens the file anew, read-only, so this
        // connection must let go of it first.
        Close();
        if (ContinueInMemory(failure, nullptr))
            Log::Error("[Store] cannot write " + file.string() + " (" + error +
                       "); what it holds is read, and this run's changes are kept in memory only");
        else
            Log::Error("[Store] cannot open " + file.string() + " (" + error +
                       "); preferences are kept in memory for this run only");
    }
}

SqliteStore::~SqliteStore() {
    Close();
}

// Stops at the first failing step and leaves db open, so that the caller can still ask it for the
// cause. The caller has to Close it before opening again.
SqliteStore::OpenResult SqliteStore::TryOpen(const std::string& target, std::string& error) {
    int code = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failed) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(failed);
        lastError = db ? sqlite3_extended_errcode(db) : failed;
        return IsCorruption(failed) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // A database of another program is left exactly as it is (not even its journal mode changes).
    int tables[2] = {0, 0};
    auto count = [](void* out, int columns, char** values, char**) {
        for (int i = 0; i < columns && i < 2; ++i)
            static_cast<int*>(out)[i] = values[i] ? std::atoi(values[i]) : 0;
        return 0;
    };
    // SQLite does not read the file when opening it, so a file that is no database usually shows
    // up at this first query.
    if ((code = sqlite3_exec(db,
                             "SELECT count(*), count(*) FILTER (WHERE name = 'prefs') FROM sqlite_master "
                             "WHERE type = 'table';",
                             count, tables, nullptr)) != SQLITE_OK)
        return fail(code);
    // A new file counts 0 and 0 and goes on to be set up; 3 tables with no prefs among them are
    // refused; 3 tables including prefs go on to the later checks.
    if (tables[0] > 0 && tables[1] == 0) {
        error = "not this game's store: it holds other tables";
        return OpenResult::Foreign;
    }
    // FULL makes a commit durable on the device as well, not only against a killed process;
    // writes are few (records are coalesced), so the cost of the sync does not matter.
    const std::string setup = std::string("PRAGMA journal_mode=WAL;PRAGMA synchronous=FULL;") + TABLE;
    if ((code = sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code);

    std::string check;
    // quick_check gives the single row "ok" for a sound file and otherwise a row per problem. The
    // rows are joined, so the text equals "ok" only when nothing was found.
    auto collect = [](void* out, int columns, char** values, char**) {
        if (columns > 0 && values[0])
            *static_cast<std::string*>(out) += values[0];
        return 0;
    };
    if ((code = sqlite3_exec(db, "PRAGMA quick_check;", collect, &check, nullptr)) != SQLITE_OK)
        return fail(code);
    if (check != "ok") {
        error = "integrity check: " + check;
        return OpenResult::Corrupt;
    }
    if (!PrepareStatements(error))
        return OpenResult::Foreign;
    return OpenResult::Ok;
}

// A table of the same name but other columns is another program's: its statements do not compile.
bool SqliteStore::PrepareStatements(std::string& error) {
    // Both arrays must keep the same order, and the loop limit must match their length. The upsert
    // replaces the kind too: SetInt and then SetString on one key leave one string row, which
    // FindInt no longer matches.
    const char* statements[] = {"SELECT kind, value FROM prefs WHERE key = ?1",
                                "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                "SELECT kind, CAST(value AS TEXT), typeof(value) FROM prefs WHERE key = ?1"};
    sqlite3_stmt** targets[] = {&selectStatement, &insertStatement, &anyStatement};
    for (int i = 0; i < 3; ++i) {
        if (sqlite3_prepare_v2(db, statements[i], -1, targets[i], nullptr) != SQLITE_OK) {
            error = std::string("not this game's store: ") + sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

// Switches to a memory database for the rest of the run. A given source is a connection still open
// on the file; without one the file is reopened read-only, unless it is damaged. Returns whether
// the file's content was taken over.
bool SqliteStore::ContinueInMemory(WriteFailure failure, sqlite3* source) {
    writeFailure = failure;
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("SqliteStore: cannot open an in-memory database");

    // What the file holds, copied page by page; a file that cannot even be read leaves nothing.
    bool copied = source && CopyInto(memory, source);
    if (source && !copied)
        Log::Error("[Store] cannot copy " + file.string() + " into memory; starting from no saved values");
    if (!source && failure != WriteFailure::Damaged) {
        // A write-ahead store in a folder that cannot be written may have no index file to share
        // and none can be made: it is then read as a file that nothing changes.
        std::string plain = "file:";
        // For example, /a/50%#1 becomes file:/a/50%25%231.
        for (const char c : file.string()) // a path's own '?', '#' and '%' are not the URI's
            plain += c == '?'   ? std::string("%3f")
                     : c == '#' ? std::string("%23")
                     : c == '%' ? std::string("%25")
                                : std::string(1, c);
        // The plain open comes first because it respects the locks of a store in use. immutable=1
        // skips locking and change detection, so it is tried only when the plain copy fails.
        for (const std::string& uri : {plain, plain + "?immutable=1"}) {
            sqlite3* opened = nullptr;
            if (sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
                copied = CopyInto(memory, opened);
            }
            // Closed even when opening failed, since SQLite may still have returned a connection;
            // a null one is ignored.
            sqlite3_close_v2(opened);
            if (copied)
                break;
        }
    }

    // The source may be db itself, so it is closed only after the copy and must not be used from
    // here on.
    Close();
    db = memory;
    std::string error;
    if (sqlite3_exec(db, TABLE, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements(error)) {
        // Another program's table: play on from an empty store rather than from its data.
        Close();
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, TABLE, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements(error))
            throw std::runtime_error("SqliteStore: cannot open an in-memory database: " + error);
        return false;
    }
    return copied;
}

// Overwrites the whole memory database. A step of -1 takes all pages in one go, and anything but
// SQLITE_DONE counts as no copy. The backup is finished either way, to release it.
bool SqliteStore::CopyInto(sqlite3* memory, sqlite3* source) {
    sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
    if (!backup)
        return false;
    const bool copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    sqlite3_backup_finish(backup);
    return copied;
}

// Statements go before their connection. Finalising null does nothing and the members are nulled
// afterwards, so calling Close repeatedly is harmless.
void SqliteStore::Close() {
    sqlite3_finalize(selectStatement);
    sqlite3_finalize(insertStatement);
    sqlite3_finalize(anyStatement);
    selectStatement = insertStatement = anyStatement = nullptr;
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
}

// The main file goes first; if that rename fails, the log and index stay as they were. The stamp
// counts whole seconds, so a name already taken gets the ending -2, then -3.
bool SqliteStore::MoveAside(std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    for (int n = 2; std::filesystem::exists(target); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code failed;
    std::filesystem::rename(file, target, failed);
    if (failed) {
        error = failed.message();
        return false;
    }
    // The log and shared-memory index belong to the broken file; a fresh store must not replay them.
    std::error_code ignored;
    const std::string wal = file.string() + "-wal";
    if (std::filesystem::exists(wal))
        std::filesystem::rename(wal, target.string() + "-wal", ignored);
    std::filesystem::remove(file.string() + "-shm", ignored);
    movedAside = target;
    return true;
}

// Runs the lookup behind the three typed Find methods and calls read while the row is still
// current. A row of another kind counts as not found, and so does a failed read, which is also
// logged.
template <typename Read> bool SqliteStore::Select(std::string_view key, Kind kind, Read&& read) const {
    // A null pointer would bind SQL NULL, which equals no key, so an empty view without data is
    // bound as empty text.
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
        // The text is fetched before its length, because fetching may convert the value. The byte
        // count keeps strings containing zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        value = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    });
    return value;
}

// Makes no check of the kind, so a row with an unknown one is still returned, for example as "kind
// 7". The cast leaves null as null, which KindName reports whatever the kind column says.
std::optional<StoredValue> SqliteStore::FindAny(std::string_view key) const {
    sqlite3_bind_text(anyStatement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<StoredValue> value;
    if (sqlite3_step(anyStatement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(anyStatement, 1));
        value =
            StoredValue{KindName(sqlite3_column_int(anyStatement, 0), sqlite3_column_type(anyStatement, 1)),
                        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(anyStatement, 1)))};
    }
    sqlite3_reset(anyStatement);
    return value;
}

// Allows one try on the file and one in memory. On a full disk the first step fails,
// ContinueInMemory records DiskFull and prepares new statements, and the second pass has to bind
// everything again to those.
template <typename Bind> void SqliteStore::Write(std::string_view key, Kind kind, Bind&& bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3_reset(insertStatement);
        sqlite3_bind_text(insertStatement, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insertStatement, 2, static_cast<int>(kind));
        bind(insertStatement);
        // Autocommit: the value is in the log, synced, when this returns.
        const int code = sqlite3_step(insertStatement);
        // The reset keeps the step's error on the connection, so the message and codes read below
        // still describe this write.
        sqlite3_reset(insertStatement);
        if (code == SQLITE_DONE)
            return;
        Log::Error("[Store] cannot write '" + std::string(key) + "': " + sqlite3_errmsg(db));
        if (writeFailure != WriteFailure::None)
            return; // already in memory: nothing more to fall back to
        // The file takes no more writes (its disk filled, another program took its lock…): the run
        // goes on from a copy in memory, where this write is made again.
        const WriteFailure failure = FailureOf(sqlite3_extended_errcode(db), sqlite3_system_errno(db));
        Log::Error("[Store] " + file.string() + " takes no more writes; this run's changes are kept in memory only");
        // The error codes are read before this, as later calls on the connection may replace them.
        // Nulling the members keeps Close, called by ContinueInMemory, from finalising the
        // statements twice.
        sqlite3_finalize(selectStatement);
        sqlite3_finalize(insertStatement);
        sqlite3_finalize(anyStatement);
        selectStatement = insertStatement = anyStatement = nullptr;
        ContinueInMemory(failure, db);
    }
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Write(key, Kind::Int, [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

// Widening to double loses nothing, so FindFloat narrows the stored number back to the same float.
void SqliteStore::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float,
          [&](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, static_cast<double>(value)); });
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::String, [&](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 3, value.data() ? value.data() : "", static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
    });
}

} // namespace Loom
