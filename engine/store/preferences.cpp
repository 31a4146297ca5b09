#include "engine/store/preferences.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* SQL_GET = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* SQL_HAS = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* SQL_SET =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* SQL_DELETE = "DELETE FROM prefs WHERE key = ?1";
// Saves written before the key became the primary key: the rows move to a table of today's layout, the
// latest row of a key winning as it did when those saves were read.
constexpr const char* SQL_MIGRATE =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs_migrated (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "INSERT OR REPLACE INTO prefs_migrated (key, value)"
    "  SELECT key, value FROM prefs WHERE key IS NOT NULL AND value IS NOT NULL ORDER BY rowid;"
    "DROP TABLE prefs;"
    "ALTER TABLE prefs_migrated RENAME TO prefs;"
    "COMMIT;";
// How long a write waits for another connection's lock before it gives up.
constexpr int BUSY_TIMEOUT_MS = 1000;

// Faults that mean the file itself is bad, as opposed to one that cannot be reached or written.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Contention and memory: worth trying again later, no reason to give the file up.
bool IsTransient(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty view may have a null data pointer, which would bind NULL instead of "".
    return sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// Resets a statement when a call is done with it, so the next call starts clean.
struct StatementUse {
    sqlite3_stmt* s;
    ~StatementUse() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

struct Finalizer {
    sqlite3_stmt* s = nullptr;
    ~Finalizer() { sqlite3_finalize(s); }
};

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// Renames the database (and its write-ahead log, which holds committed data too) to a free name with
// a timestamp; returns the new name, or empty when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = file.string() + ".damaged-" + TimeStamp();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    return target;
}

// One stored value read out of a database that is about to be left behind.
struct Row {
    std::string key;
    std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)> value{nullptr, &sqlite3_value_free};
};

// Reads rows with `sql` (key, value) into `rows`, a later row of a key replacing an earlier one unless
// the key is in `keep`. Returns SQLITE_DONE when every row was read, else the fault that stopped it.
int ScanRows(sqlite3* db, const char* sql, std::map<std::string, Row>& rows, std::set<std::string>* keep,
             std::set<std::string>* seen) {
    Finalizer f;
    int rc = sqlite3_prepare_v2(db, sql, -1, &f.s, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(f.s)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(f.s, 0);
        sqlite3_value* value = sqlite3_column_value(f.s, 1);
        if (!key || sqlite3_value_type(value) == SQLITE_NULL) continue;
        std::string k(reinterpret_cast<const char*>(key),
                      static_cast<std::size_t>(sqlite3_column_bytes(f.s, 0)));
        if (keep && keep->count(k)) continue;
        Row row;
        row.key = k;
        row.value.reset(sqlite3_value_dup(value));
        if (!row.value) return SQLITE_NOMEM;
        rows[k] = std::move(row);
        if (seen) seen->insert(k);
    }
    return rc;
}

// Everything a dump can still read from `db`: a forward scan, and when damage stops it, a backward
// scan that reaches the rows beyond the damage (later rows win, as they did when they were written).
std::vector<Row> ReadRows(sqlite3* db) {
    std::map<std::string, Row> rows;
    int rc = ScanRows(db, "SELECT key, value FROM prefs", rows, nullptr, nullptr);
    if (rc != SQLITE_DONE && rc != SQLITE_ERROR) {
        std::set<std::string> backward;
        // Tables of the older layout have rowids; today's are ordered by key.
        if (ScanRows(db, "SELECT key, value FROM prefs ORDER BY rowid DESC", rows, &backward, &backward) ==
            SQLITE_ERROR)
            ScanRows(db, "SELECT key, value FROM prefs ORDER BY key DESC", rows, &backward, &backward);
    }
    std::vector<Row> out;
    for (auto& [key, row] : rows) out.push_back(std::move(row));
    return out;
}

// Opens `file` only for reading: normally, else as an unchangeable file (a read-only folder where the
// write-ahead log's index cannot be made). Null when neither works.
sqlite3* OpenForReading(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        Finalizer probe;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe.s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(probe.s) == SQLITE_ROW)
            return db;
    }
    sqlite3_close(db);
    db = nullptr;
    char* uri = sqlite3_mprintf("file:%s?immutable=1", file.c_str());
    int rc = uri ? sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) : SQLITE_NOMEM;
    sqlite3_free(uri);
    if (rc == SQLITE_OK) return db;
    sqlite3_close(db);
    return nullptr;
}

// The readable rows of the file at `file`; `readable` false when it could not be opened at all.
std::vector<Row> ReadRowsOf(const std::filesystem::path& file, bool& readable) {
    sqlite3* db = OpenForReading(file);
    readable = db != nullptr;
    if (!db) return {};
    std::vector<Row> rows = ReadRows(db);
    sqlite3_close(db);
    return rows;
}

}  // namespace

// One open connection with its prepared statements.
class Preferences::Database {
public:
    // Opens and checks the database; on failure returns null with the reason and SQLite's code.
    static std::unique_ptr<Database> Open(const std::string& name, bool memory, std::string& error,
                                          int& code) {
        auto d = std::unique_ptr<Database>(new Database());
        d->memory = memory;
        code = sqlite3_open_v2(name.c_str(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK)
            code = d->Prepare(error);
        else
            error = d->db ? sqlite3_errmsg(d->db) : sqlite3_errstr(code);
        if (code != SQLITE_OK) return nullptr;
        return d;
    }

    ~Database() {
        for (sqlite3_stmt* s : {get, has, set, del}) sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // Whether SQLite opened the file without write access (a read-only file).
    bool readOnly() const { return sqlite3_db_readonly(db, "main") == 1; }

    // Stores `rows` in one transaction; returns how many were stored.
    int Insert(const std::vector<Row>& rows) {
        int stored = 0;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Row& row : rows) {
            StatementUse use{set};
            if (BindText(set, 1, row.key) == SQLITE_OK &&
                sqlite3_bind_value(set, 2, row.value.get()) == SQLITE_OK && sqlite3_step(set) == SQLITE_DONE)
                ++stored;
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return 0;
        }
        return stored;
    }

    bool memory = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* del = nullptr;

private:
    Database() = default;

    int Fail(std::string& error, int code) {
        error = sqlite3_errmsg(db);
        return code;
    }

    // Runs a one-row pragma and returns its first column as text.
    int Pragma(const char* sql, std::string& result, std::string& error) {
        Finalizer f;
        int rc = sqlite3_prepare_v2(db, sql, -1, &f.s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(f.s);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(f.s, 0);
                result = text ? reinterpret_cast<const char*>(text) : "";
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Brings a table of the older layout (no primary key) to today's, keeping every row.
    int MigrateOldLayout(std::string& error) {
        Finalizer f;
        int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &f.s, nullptr);
        if (rc != SQLITE_OK) return Fail(error, rc);
        bool exists = false, hasKey = false, hasValue = false, keyIsPrimary = false;
        int primaryColumns = 0;
        while ((rc = sqlite3_step(f.s)) == SQLITE_ROW) {
            exists = true;
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(f.s, 1));
            std::string column = name ? name : "";
            bool primary = sqlite3_column_int(f.s, 5) > 0;
            primaryColumns += primary ? 1 : 0;
            if (column == "key") hasKey = true, keyIsPrimary = primary;
            if (column == "value") hasValue = true;
        }
        if (rc != SQLITE_DONE) return Fail(error, rc);
        if (!exists || (keyIsPrimary && primaryColumns == 1)) return SQLITE_OK;
        if (!hasKey || !hasValue) {
            error = "the prefs table has columns this game does not know";
            return SQLITE_ERROR;
        }
        rc = sqlite3_exec(db, SQL_MIGRATE, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return rc;
        }
        Log::Info("prefs: moved the saved values of an older layout to the current one");
        return SQLITE_OK;
    }

    int Prepare(std::string& error) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        if (!memory) {
            std::string mode;
            if (int rc = Pragma("PRAGMA journal_mode = WAL", mode, error); rc != SQLITE_OK) return rc;
            if (mode != "wal" && !readOnly())
                Log::Warning("prefs: the database refused the write-ahead log (journal mode " + mode + ")");
            // With the write-ahead log, NORMAL makes every commit survive a killed process; only a power
            // cut can lose the last commits, and the file stays consistent even then.
            std::string ignored;
            if (int rc = Pragma("PRAGMA synchronous = NORMAL", ignored, error); rc != SQLITE_OK) return rc;
            std::string check;
            if (int rc = Pragma("PRAGMA quick_check", check, error); rc != SQLITE_OK) return rc;
            if (check != "ok") {
                error = "integrity check failed: " + check;
                return SQLITE_CORRUPT;
            }
            if (int rc = MigrateOldLayout(error); rc != SQLITE_OK) return rc;
        }
        if (int rc = sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return Fail(error, rc);
        const std::pair<const char*, sqlite3_stmt**> statements[] = {
            {SQL_GET, &get}, {SQL_HAS, &has}, {SQL_SET, &set}, {SQL_DELETE, &del}};
        for (auto [sql, out] : statements) {
            if (int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
                rc != SQLITE_OK)
                return Fail(error, rc);
        }
        return SQLITE_OK;
    }
};

Preferences::Preferences() {
    OpenMemory();
}

Preferences::Preferences(const std::filesystem::path& file) : file_(file) {
    OpenFile();
}

Preferences::~Preferences() = default;

bool Preferences::inMemory() const {
    return db_->memory;
}

void Preferences::OpenMemory() const {
    std::string error;
    int code = 0;
    db_ = Database::Open(":memory:", true, error, code);
    if (!db_) {
        // Only an exhausted process gets here; nothing sensible is left to fall back to.
        Log::Error("prefs: cannot create an in-memory store: " + error);
        throw std::runtime_error("prefs: cannot create an in-memory store: " + error);
    }
}

void Preferences::OpenFile() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Something other than a file in its place (a folder, a pipe, a device) is never opened: a pipe
    // would block the read for ever.
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                           : S_ISFIFO(st.st_mode) ? "a pipe"
                                                  : "not a regular file";
        Log::Error("prefs: cannot open " + file_.string() + ": it is " + what +
                   "; it is left untouched, preferences are kept in memory for this session and progress "
                   "will not be saved");
        OpenMemory();
        return;
    }
    std::string error;
    int code = 0;
    db_ = Database::Open(file_.string(), false, error, code);
    if (db_ && db_->readOnly()) {
        db_.reset();
        UseCopyInMemory("the file is read-only");
        return;
    }
    if (db_) return;
    if (IsDamage(code)) {
        Recover("cannot open " + file_.string() + ": " + error);
        return;
    }
    UseCopyInMemory(error);
}

void Preferences::UseCopyInMemory(const std::string& reason) const {
    std::error_code ec;
    bool exists = std::filesystem::exists(file_, ec);
    bool readable = false;
    std::vector<Row> rows = exists ? ReadRowsOf(file_, readable) : std::vector<Row>{};
    OpenMemory();
    int copied = db_->Insert(rows);
    if (readable) {
        Log::Error("prefs: cannot save to " + file_.string() + " (" + reason +
                   "); it is left untouched, its " + std::to_string(copied) +
                   " values are kept in memory for this session and progress will not be saved");
    } else {
        Log::Error("prefs: cannot open " + file_.string() + " (" + reason + ")" +
                   (exists ? "; it is left untouched" : "") +
                   ", preferences are kept in memory for this session and progress will not be saved");
    }
}

void Preferences::Recover(const std::string& reason) const {
    db_.reset();  // closes the connection before the file moves
    bool readable = false;
    std::vector<Row> rows = ReadRowsOf(file_, readable);
    std::filesystem::path moved = MoveAside(file_);
    if (moved.empty()) {
        OpenMemory();
        int copied = db_->Insert(rows);
        Log::Error("prefs: " + reason + "; the damaged database could not be moved aside, so its " +
                   std::to_string(copied) +
                   " readable values are kept in memory for this session and progress will not be saved");
        return;
    }
    std::string error;
    int code = 0;
    db_ = Database::Open(file_.string(), false, error, code);
    if (!db_) {
        OpenMemory();
        int copied = db_->Insert(rows);
        Log::Error("prefs: " + reason + "; moved the damaged database to " + moved.string() +
                   " but cannot create a fresh " + file_.string() + ": " + error + "; its " +
                   std::to_string(copied) +
                   " readable values are kept in memory for this session and progress will not be saved");
        return;
    }
    int copied = db_->Insert(rows);
    Log::Error("prefs: " + reason + "; moved the damaged database to " + moved.string() +
               " and started a fresh store with the " + std::to_string(copied) +
               " values it could still read");
}

namespace {

// Steps a lookup; returns SQLITE_ROW with the row ready, SQLITE_DONE when absent, or the fault.
int StepLookup(sqlite3_stmt* s, std::string_view key) {
    int rc = BindText(s, 1, key);
    return rc == SQLITE_OK ? sqlite3_step(s) : rc;
}

}  // namespace

bool Preferences::RecoveredFrom(int rc, int attempt, const char* what) const {
    // A damaged file is set aside once per operation and the operation tried again on the fresh one.
    if (attempt != 0 || !IsDamage(rc) || db_->memory) return false;
    Recover(std::string(what) + " failed: " + sqlite3_errstr(rc));
    return true;
}

bool Preferences::WriteFaultHandled(int rc, int attempt, std::string_view key, const char* what) {
    if (RecoveredFrom(rc, attempt, what)) return true;
    // The disk filled up or the file became read-only: the session goes on with a copy in memory so it
    // keeps reading back what it writes; the file keeps what it had.
    if (attempt == 0 && !db_->memory && !IsTransient(rc)) {
        std::string reason =
            std::string(what) + " of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_->db);
        db_.reset();
        UseCopyInMemory(reason);
        return true;
    }
    WriteFailed(key, what);
    return false;
}

void Preferences::WriteFailed(std::string_view key, const char* what) const {
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    Log::Error("prefs: cannot " + std::string(what) + " key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db) +
               "; further failures are not logged until a write succeeds");
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatementUse use{db_->get};
        int rc = StepLookup(db_->get, key);
        if (rc == SQLITE_DONE) return defaultValue;
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_type(db_->get, 0) != SQLITE_INTEGER) {
                Log::Warning("prefs: key " + Quoted(key) + " does not hold an integer; reading the default");
                return defaultValue;
            }
            sqlite3_int64 v = sqlite3_column_int64(db_->get, 0);
            if (v < INT_MIN || v > INT_MAX) {
                Log::Warning("prefs: key " + Quoted(key) + " holds " + std::to_string(v) +
                             ", out of range; reading the default");
                return defaultValue;
            }
            return static_cast<int>(v);
        }
        if (RecoveredFrom(rc, attempt, "read")) continue;
        Log::Error("prefs: cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        break;
    }
    return defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatementUse use{db_->get};
        int rc = StepLookup(db_->get, key);
        if (rc == SQLITE_DONE) break;
        if (rc == SQLITE_ROW) {
            if (sqlite3_column_type(db_->get, 0) != SQLITE_TEXT) {
                Log::Warning("prefs: key " + Quoted(key) + " does not hold a string; reading the default");
                break;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(db_->get, 0));
            int bytes = sqlite3_column_bytes(db_->get, 0);
            return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
        }
        if (RecoveredFrom(rc, attempt, "read")) continue;
        Log::Error("prefs: cannot read key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        break;
    }
    return std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    for (int attempt = 0; attempt < 2; ++attempt) {
        StatementUse use{db_->has};
        int rc = StepLookup(db_->has, key);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        if (RecoveredFrom(rc, attempt, "read")) continue;
        Log::Error("prefs: cannot look up key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        break;
    }
    return false;
}

namespace {

// Binds the key and the value and steps the statement to completion (one autocommitted transaction).
template <class BindValue>
int RunWrite(sqlite3_stmt* s, std::string_view key, BindValue bindValue) {
    StatementUse use{s};
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK) rc = bindValue(s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    return rc;
}

}  // namespace

void Preferences::SetInt(std::string_view key, int value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc =
            RunWrite(db_->set, key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
        if (rc == SQLITE_DONE) {
            writeFailureLogged_ = false;
            return;
        }
        if (WriteFaultHandled(rc, attempt, key, "store")) continue;
        return;
    }
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = RunWrite(db_->set, key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
        if (rc == SQLITE_DONE) {
            writeFailureLogged_ = false;
            return;
        }
        if (WriteFaultHandled(rc, attempt, key, "store")) continue;
        return;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = RunWrite(db_->del, key, [](sqlite3_stmt*) { return SQLITE_OK; });
        if (rc == SQLITE_DONE) {
            writeFailureLogged_ = false;
            return;
        }
        if (WriteFaultHandled(rc, attempt, key, "delete")) continue;
        return;
    }
}

}  // namespace engine
