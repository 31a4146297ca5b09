#pragma once
// BackgroundJobs: one worker thread for the process that runs posted jobs in order, for work that can be
// done ahead of need off the main thread (decoding sounds and images while a loading screen shows). A
// job must not touch the engine, its objects or its services: those belong to the main thread. The
// worker starts with the first job and is stopped at exit (a job still queued then is dropped).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundJobs {
public:
    static BackgroundJobs& Shared();
    ~BackgroundJobs();

    void Post(std::function<void()> job);
    // Returns once every job posted so far has run (tests, benchmarks).
    void WaitIdle();

private:
    BackgroundJobs() = default;
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
