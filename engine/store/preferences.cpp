#include "engine/store/preferences.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <stdexcept>
#include <system_error>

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
// How long a write waits for another connection's lock before it gives up.
constexpr int BUSY_TIMEOUT_MS = 1000;

// Faults that mean the file itself is bad (as opposed to busy, locked or out of memory).
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// At open time anything but contention or memory means the file cannot be used as it is.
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
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(s, 0);
                result = text ? reinterpret_cast<const char*>(text) : "";
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK && rc != SQLITE_DONE) error = sqlite3_errmsg(db);
        sqlite3_finalize(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Prepare(std::string& error) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        if (!memory) {
            std::string mode;
            if (int rc = Pragma("PRAGMA journal_mode = WAL", mode, error); rc != SQLITE_OK) return rc;
            if (mode != "wal")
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
    std::string error;
    int code = 0;
    db_ = Database::Open(file_.string(), false, error, code);
    if (db_) return;
    bool exists = std::filesystem::exists(file_, ec);
    if (!exists || IsTransient(code)) {
        Log::Error("prefs: cannot open " + file_.string() + ": " + error +
                   "; preferences are kept in memory for this run");
        OpenMemory();
        return;
    }
    Recover("cannot open " + file_.string() + ": " + error);
}

void Preferences::Recover(const std::string& reason) const {
    db_.reset();  // closes the connection before the file moves
    std::filesystem::path moved = MoveAside(file_);
    if (moved.empty()) {
        Log::Error("prefs: " + reason +
                   "; the damaged database could not be moved aside, so preferences are kept in "
                   "memory for this run");
        OpenMemory();
        return;
    }
    Log::Error("prefs: " + reason + "; moved the damaged database to " + moved.string() +
               " and started a fresh store");
    std::string error;
    int code = 0;
    db_ = Database::Open(file_.string(), false, error, code);
    if (!db_) {
        Log::Error("prefs: cannot create a fresh " + file_.string() + ": " + error +
                   "; preferences are kept in memory for this run");
        OpenMemory();
    }
}

namespace {

// Steps a lookup; returns SQLITE_ROW with the row ready, SQLITE_DONE when absent, or the fault.
int StepLookup(sqlite3_stmt* s, std::string_view key) {
    int rc = BindText(s, 1, key);
    return rc == SQLITE_OK ? sqlite3_step(s) : rc;
}

}  // namespace

bool Preferences::RecoveredFrom(int rc, int attempt, const char* what) const {
    // A damaged file is moved aside once per operation and the operation tried again on a fresh one.
    if (attempt != 0 || !IsDamage(rc) || db_->memory) return false;
    Recover(std::string(what) + " failed: " + sqlite3_errstr(rc));
    return true;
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
        if (rc == SQLITE_DONE) return;
        if (RecoveredFrom(rc, attempt, "write")) continue;
        Log::Error("prefs: cannot store key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        return;
    }
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = RunWrite(db_->set, key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
        if (rc == SQLITE_DONE) return;
        if (RecoveredFrom(rc, attempt, "write")) continue;
        Log::Error("prefs: cannot store key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        return;
    }
}

void Preferences::DeleteKey(std::string_view key) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = RunWrite(db_->del, key, [](sqlite3_stmt*) { return SQLITE_OK; });
        if (rc == SQLITE_DONE) return;
        if (RecoveredFrom(rc, attempt, "delete")) continue;
        Log::Error("prefs: cannot delete key " + Quoted(key) + ": " + sqlite3_errmsg(db_->db));
        return;
    }
}

}  // namespace engine
