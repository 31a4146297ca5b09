#pragma once
// Preferences: the game's durable key-value store of integers and strings, kept in one SQLite file.
//
// Every Set/Delete is committed before it returns (write-ahead log, so a process killed right after
// a write keeps it); callers never flush. Reads return the caller's default when the key is absent
// or holds the other kind of value.
//
// Only real damage retires a save. When SQLite finds the file corrupt (not a database, malformed, or
// failing its integrity check), the values it can still read are copied into a fresh store and the
// damaged file is moved aside with a timestamp in its name. Any other fault (the file or its folder
// is read-only or unreadable, the disk is full, a directory or pipe lies in its place) leaves the
// file exactly as it is: the store runs in memory for this session, holding a copy of whatever could
// be read, and says once in the log that progress will not be saved; a write that fails that way
// later in a session does the same from then on. Saves of an older layout (a table without its
// primary key) are migrated in place.
//
// A service of the engine so game code finds the one store with engine.Get<Preferences>(); the
// default-constructed store lives in memory (tests, headless runs without a data directory).
// Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/service.h"

namespace engine {

class Preferences : public Service {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // In memory: nothing survives the object.
    Preferences();
    // The database at `file`, created with its folders when missing.
    explicit Preferences(const std::filesystem::path& file);
    ~Preferences() override;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Whether the store lives in memory (asked for, or the file could not be used for writing).
    bool inMemory() const;
    // The database file asked for; empty for a store made in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    class Database;

    void OpenFile();
    void OpenMemory() const;
    // The file cannot be written for a reason other than damage: it stays untouched and the session
    // runs on an in-memory copy of what can be read from it.
    void UseCopyInMemory(const std::string& reason) const;
    // Copies the readable values of the damaged file into a fresh store and moves the file aside;
    // falls back to memory when that fails. Reads may find the damage too, hence const.
    void Recover(const std::string& reason) const;
    // True when `rc` on the first attempt of an operation was damage and the store was recovered.
    bool RecoveredFrom(int rc, int attempt, const char* what) const;
    // After a failed write: true when the store was recovered or moved to memory and the write should be
    // tried again.
    bool WriteFaultHandled(int rc, int attempt, std::string_view key, const char* what);
    // Logs a failed write, once until a write succeeds again.
    void WriteFailed(std::string_view key, const char* what) const;

    std::filesystem::path file_;
    mutable std::unique_ptr<Database> db_;
    mutable bool writeFailureLogged_ = false;
};

}  // namespace engine
