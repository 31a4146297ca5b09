#pragma once
// Preferences: the game's durable key-value store of integers and strings, kept in one SQLite file.
//
// Every Set/Delete is committed before it returns (write-ahead log, so a process killed right after
// a write keeps it); callers never flush. Reads return the caller's default when the key is absent
// or holds the other kind of value. A damaged or unreadable file is moved aside with a timestamp in
// its name and a fresh store is started, so the game starts from defaults instead of failing; the
// event is logged. If no file can be used at all the store runs in memory (also logged).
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

    // Whether the store lives in memory (asked for, or no file could be opened).
    bool inMemory() const;
    // The database file asked for; empty for a store made in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    class Database;

    void OpenFile();
    void OpenMemory() const;
    // Moves the damaged file aside and starts a fresh one; falls back to memory when that fails. Reads
    // may find the damage too, hence const.
    void Recover(const std::string& reason) const;
    // True when `rc` on the first attempt of an operation was damage and the store was recovered.
    bool RecoveredFrom(int rc, int attempt, const char* what) const;

    std::filesystem::path file_;
    mutable std::unique_ptr<Database> db_;
};

}  // namespace engine
