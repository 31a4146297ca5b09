#pragma once
// The stand-in's analytics: every event is kept in memory (tests and the headless harness read it)
// and, when a file is given, appended to it as one JSON object per line by a background writer, so
// reporting never waits for the disk. Report from the main thread; the writer is internal.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AnalyticsKind { LevelStarted, LevelFinished, Custom };

const char* AnalyticsKindName(AnalyticsKind kind);  // "level_started", "level_finished", "custom"

struct AnalyticsEvent {
    AnalyticsKind kind = AnalyticsKind::Custom;
    std::string name;                  // custom events: the event's name
    std::string level;                 // level events: the level number as the game passed it
    bool complete = false;             // level finished: whether the level was won
    float score = 0;                   // level finished
    nlohmann::json properties;         // null when none was given
    nlohmann::json contextProperties;  // null when none was given
    double realTime = 0;               // seconds since the engine started

    // The line written to the file.
    nlohmann::json ToJson() const;
};

class Analytics {
public:
    // Records in memory only.
    Analytics();
    // Also appends to `file` (created with its folder when missing).
    explicit Analytics(std::filesystem::path file);
    ~Analytics();  // writes what is still queued
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Record(AnalyticsEvent event);

    const std::vector<AnalyticsEvent>& recorded() const { return recorded_; }
    void ClearRecorded() { recorded_.clear(); }
    // Waits until every line recorded so far is in the file.
    void Flush();
    const std::filesystem::path& file() const { return file_; }

private:
    void StartWriter();
    void WriterLoop();

    std::filesystem::path file_;
    std::vector<AnalyticsEvent> recorded_;

    // Shared with the writer thread.
    std::mutex mutex_;
    std::condition_variable wake_;      // lines queued or stop asked
    std::condition_variable progress_;  // lines written
    std::vector<std::string> queue_;
    std::uint64_t queued_ = 0;
    std::uint64_t written_ = 0;
    bool stop_ = false;
    std::thread writer_;
};

}  // namespace engine
