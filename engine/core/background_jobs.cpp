/*
 * Post queues jobs and Run takes them off the front, one at a time, on a single worker thread. One
 * mutex guards the queue and both flags. wake_ signals work or shutdown to the worker, idle_
 * signals an empty queue to WaitIdle.
 */
#include "engine/core/background_jobs.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

BackgroundJobs& BackgroundJobs::Shared() {
    static BackgroundJobs jobs;
    return jobs;
}

BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A job already running finishes first, since Run checks stop_ only between jobs.
    if (worker_.joinable()) worker_.join();
}

void BackgroundJobs::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) return;
        queue_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

void BackgroundJobs::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    // busy_ covers the job already taken off the queue, so calling this from inside a job would
    // wait forever.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BackgroundJobs::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so Post works meanwhile, even from the job itself.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("background job failed: ") + e.what());
        }
        job = nullptr;  // its captures go here, not under the lock
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
