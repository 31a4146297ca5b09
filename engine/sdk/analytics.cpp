/*
 * Keeps recorded events in memory and, when given a file, appends each as a line of JSON from a
 * background thread. Record serialises the event on the caller's thread, queues the line and wakes
 * WriterLoop, which writes in batches. The mutex guards the queue, the stop flag and the two
 * counters; Flush waits until the written count catches up with the queued one.
 */
#include "engine/sdk/analytics.h"

#include <cstdio>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

const char* AnalyticsKindName(AnalyticsKind kind) {
    switch (kind) {
        case AnalyticsKind::LevelStarted:
            return "level_started";
        case AnalyticsKind::LevelFinished:
            return "level_finished";
        case AnalyticsKind::Custom:
            // Shares the return below with values outside the enum.
            break;
    }
    return "custom";
}

nlohmann::json AnalyticsEvent::ToJson() const {
    nlohmann::json j;
    j["kind"] = AnalyticsKindName(kind);
    if (kind == AnalyticsKind::Custom) {
        j["name"] = name;
    } else {
        j["level"] = level;
    }
    if (kind == AnalyticsKind::LevelFinished) {
        j["complete"] = complete;
        j["score"] = score;
    }
    if (!properties.is_null()) j["properties"] = properties;
    if (!contextProperties.is_null()) j["contextProperties"] = contextProperties;
    j["time"] = realTime;
    return j;
}

Analytics::Analytics() = default;

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {}

Analytics::~Analytics() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the writer cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void Analytics::Record(AnalyticsEvent event) {
    if (!file_.empty()) {
        // A property that is not valid UTF-8 is replaced rather than failing the whole line.
        std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // The thread starts with the first event, so an Analytics that records nothing creates no
        // file.
        if (!writer_.joinable()) StartWriter();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(line));
            ++queued_;
        }
        wake_.notify_one();
    }
    // The move comes last, since ToJson above still needs the event.
    recorded_.push_back(std::move(event));
}

void Analytics::Flush() {
    if (!writer_.joinable()) return;
    std::unique_lock lock(mutex_);
    // Lines count as written once their batch is handled, even if the file could not be opened or
    // written, so a failed file does not leave Flush waiting.
    progress_.wait(lock, [this] { return written_ == queued_; });
}

void Analytics::StartWriter() {
    writer_ = std::thread([this] { WriterLoop(); });
}

void Analytics::WriterLoop() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::FILE* out = std::fopen(file_.c_str(), "ab");
    if (!out)
        Log::Error("sdk: cannot open the analytics file " + file_.string() +
                   "; events are kept in memory only");
    bool reportedWriteError = false;
    std::vector<std::string> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        // Stopping waits for an empty queue, so lines queued before destruction are still handled.
        if (queue_.empty() && stop_) break;
        // batch is empty here, so the swap takes all lines and empties the queue in one step;
        // writing then runs unlocked and does not hold up Record.
        batch.swap(queue_);
        lock.unlock();
        bool ok = true;
        if (out) {
            for (const std::string& line : batch) {
                // After a failure the rest of this batch is skipped, but the next batch tries
                // again; the error is logged once.
                ok = ok && std::fwrite(line.data(), 1, line.size(), out) == line.size() &&
                     std::fputc('\n', out) != EOF;
            }
            ok = ok && std::fflush(out) == 0;
            if (!ok && !reportedWriteError) {
                Log::Error("sdk: cannot write to the analytics file " + file_.string());
                reportedWriteError = true;
            }
        }
        std::uint64_t done = batch.size();
        batch.clear();
        lock.lock();
        written_ += done;
        progress_.notify_all();
    }
    lock.unlock();
    if (out) std::fclose(out);
}

}  // namespace engine
