#pragma once
// The SDK debug screen's memory of recent log messages: a bounded queue safe to use from several
// threads. Enqueue, trim and clear all happen under one lock, so no message is lost or duplicated by a
// clear racing a trim, and readers get a snapshot rather than the live queue.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {

struct LogMessage {
    const engine::LogLevel LogType;
    const std::string Time;
    const std::string Condition;
    const std::string Trace;
};

template <class T>
class FixedSizedQueue {
public:
    explicit FixedSizedQueue(int limit = 100) : Limit(limit) {}

    void Enqueue(T item) {
        std::lock_guard lock(lock_);
        queue_.push_back(std::move(item));
        while (static_cast<int>(queue_.size()) > (Limit < 0 ? 0 : Limit)) queue_.pop_front();
    }
    void Clear() {
        std::lock_guard lock(lock_);
        queue_.clear();
    }
    std::vector<T> GetReadOnlyCollection() const {
        std::lock_guard lock(lock_);
        return std::vector<T>(queue_.begin(), queue_.end());
    }
    int Count() const {
        std::lock_guard lock(lock_);
        return static_cast<int>(queue_.size());
    }

    int Limit;

private:
    mutable std::mutex lock_;
    std::deque<T> queue_;
};

}  // namespace game
