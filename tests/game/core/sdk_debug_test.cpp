/*
 * Checks a bounded queue under contention and a debug screen that keeps recent log messages behind
 * the same kind of snapshot call. The first test races four writers and a clearing thread against
 * snapshots, then checks trimming on one thread. The second drives a real engine: log calls are
 * captured at once, while an injected key takes effect through a step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/core/sdk/fixed_sized_queue.h"
#include "game/core/sdk/sdk_debug_screen.h"

using namespace game;

namespace {

TEST(FixedSizedQueueTest, ConcurrentEnqueueTrimAndClearNeverDuplicateOrOverfill) {
    FixedSizedQueue<int> queue(50);
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            // Since i stays below 20000, the writers' ranges never meet: writer 2 produces 200000
            // to 219999. A repeated value in a snapshot can therefore only come from the queue.
            for (int i = 0; i < 20000; ++i) queue.Enqueue(w * 100000 + i);
        });
    }
    std::thread clearer([&] {
        while (!stop) queue.Clear();
    });
    // Failures are collected here because a fatal assertion in the loop would return with joinable
    // threads, and destroying those ends the process.
    bool ok = true;
    for (int r = 0; r < 2000; ++r) {
        auto snapshot = queue.GetReadOnlyCollection();
        std::set<int> unique(snapshot.begin(), snapshot.end());
        ok = ok && snapshot.size() <= 50 && unique.size() == snapshot.size();
        // Each writer's values stay in order within a snapshot.
        int last[4] = {-1, -1, -1, -1};
        for (int v : snapshot) {
            int w = v / 100000;
            ok = ok && v > last[w];
            last[w] = v;
        }
    }
    for (auto& t : writers) t.join();
    // Must precede the join, or the clearer would loop forever.
    stop = true;
    clearer.join();
    EXPECT_TRUE(ok);
    EXPECT_LE(queue.Count(), 50);
    queue.Clear();
    for (int i = 0; i < 60; ++i) queue.Enqueue(i);
    auto last = queue.GetReadOnlyCollection();
    ASSERT_EQ(last.size(), 50u);
    EXPECT_EQ(last.front(), 10);  // the oldest ten were dropped
    EXPECT_EQ(last.back(), 59);
}

TEST(SdkDebugScreenTest, CapturesRecentMessagesAndTogglesWithTheKey) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    auto* screen = engine.CreateObject("SdkDebug")->AddComponent<SdkDebugScreen>();
    // With the error below, this logs six messages more than the limit, so trimming has to happen.
    for (int i = 0; i < SdkDebugScreen::MESSAGE_LIMIT + 5; ++i)
        engine::Log::Info("message " + std::to_string(i));
    engine::Log::Error("something broke");
    auto messages = screen->messages().GetReadOnlyCollection();
    ASSERT_EQ(messages.size(), static_cast<std::size_t>(SdkDebugScreen::MESSAGE_LIMIT));
    EXPECT_EQ(messages.back().Condition, "something broke");
    EXPECT_EQ(messages.back().LogType, engine::LogLevel::Error);

    EXPECT_FALSE(screen->visible());
    engine.Get<engine::Input>().InjectKey(SdkDebugScreen::TOGGLE_KEY);
    engine.Step(0.01f);
    EXPECT_TRUE(screen->visible());
    engine::SceneObject* canvas = engine.FindByName("SdkDebugLog");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_NE(screen->Text().find("error: something broke"), std::string::npos);
    engine.Get<engine::Input>().InjectKey(SdkDebugScreen::TOGGLE_KEY);
    engine.Step(0.01f);
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(canvas->activeSelf());

    // The capture ends with the screen.
    engine.Destroy(&screen->object());
    engine.Step(0.01f);
    EXPECT_EQ(engine.FindByName("SdkDebugLog"), nullptr);
    engine::Log::Info("after");
}

}  // namespace
