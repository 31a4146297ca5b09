/*
 * Queues actions on an AnimationManager, steps the engine in fixed frames and checks through
 * captured flags whether and when they ran. CallAfter counts game time and CallAfterNonScaled real
 * time. A tag names one pending call: calling again under it replaces that call, and StopCall or
 * destroying the manager drops it. The actions capture locals by reference, so the engine must not
 * be stepped once a test's body has ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/core/animation_manager.h"
#include "game/core/root_manager.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        // The object is active, so the manager wakes as it is added; the first test relies on this
        // and checks the registration without a step.
        manager = engine.CreateObject("Managers")->AddComponent<AnimationManager>();
    }
    // Steps until `flag` is set; returns the real time at which it was.
    double RunUntilSet(const bool& flag, float seconds) {
        // The cast rounds down, so two spare frames cover that and the frame in which the call
        // fires. If the flag is never set, the loop still ends.
        int frames = static_cast<int>(seconds / kFrame) + 2;
        for (int i = 0; i < frames && !flag; ++i) engine.Step(kFrame);
        return engine.time().unscaledTime;
    }
    engine::Engine engine;
    AnimationManager* manager = nullptr;
};

TEST_F(AnimationManagerTest, RegistersItselfInTheRoot) {
    EXPECT_EQ(RootManager::animManager.get(), manager);
}

TEST_F(AnimationManagerTest, ANewCallWithTheSameTagReplacesThePendingOne) {
    std::vector<std::string> ran;
    double secondAt = -1;
    // Due at 1.0 s but replaced at 0.2 s, so the second call is due at 0.2 + 1.0 = 1.2 s. The run
    // goes on to 1.7 s, past both times.
    manager->CallAfter([&] { ran.push_back("first"); }, 1.0f, 7);
    engine.Run(12, kFrame);  // 0.2 s
    manager->CallAfter(
        [&] {
            ran.push_back("second");
            secondAt = engine.time().unscaledTime;
        },
        1.0f, 7);
    engine.Run(90, kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_NEAR(secondAt, 1.2, kFrame + 1e-6);
}

TEST_F(AnimationManagerTest, GameTimeStretchesInSlowMotionRealTimeDoesNot) {
    // At a scale of 0.1, a delay of 1.5 s of game time takes 1.5 / 0.1 = 15 s of real time.
    engine.SetTimeScale(0.1f);
    bool game = false, real = false;
    manager->CallAfter([&] { game = true; }, 1.5f);
    manager->CallAfterNonScaled([&] { real = true; }, 1.5f);
    double realAt = RunUntilSet(real, 2.0f);
    EXPECT_NEAR(realAt, 1.5, kFrame + 1e-6);
    EXPECT_FALSE(game);
    double gameAt = RunUntilSet(game, 15.0f);
    EXPECT_NEAR(gameAt, 15.0, kFrame + 1e-6);
}

TEST_F(AnimationManagerTest, StopCallCancelsAtOnce) {
    bool ran = false;
    manager->CallAfterNonScaled([&] { ran = true; }, 0.5f, 505);
    engine.Run(10, kFrame);
    EXPECT_TRUE(manager->IsCallActive(505));
    manager->StopCall(505);
    EXPECT_FALSE(manager->IsCallActive(505));
    engine.Run(60, kFrame);
    EXPECT_FALSE(ran);
    manager->StopCall(12345);  // nothing entered: no effect
}

TEST_F(AnimationManagerTest, TagStaysActiveDuringItsOwnActionAndIsRemovedAfter) {
    bool activeInside = false;
    bool ran = false;
    manager->CallAfter(
        [&] {
            activeInside = manager->IsCallActive(118);
            ran = true;
        },
        0.1f, 118);
    RunUntilSet(ran, 1.0f);
    EXPECT_TRUE(activeInside);
    EXPECT_FALSE(manager->IsCallActive(118));
}

TEST_F(AnimationManagerTest, AnActionThatReschedulesItsOwnTagKeepsTheNewCall) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // The new call is entered while the old one is still running. Clean-up after the action
        // must therefore remove only the call that ran, or the chain would stop here.
        if (runs < 3) manager->CallAfter(again, 0.1f, 30504);
    };
    manager->CallAfter(again, 0.1f, 30504);
    // Nine frames are 0.15 s, after the first run at 0.1 s and before the second.
    engine.Run(9, kFrame);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(manager->IsCallActive(30504));
    engine.Run(30, kFrame);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(manager->IsCallActive(30504));
}

TEST_F(AnimationManagerTest, ZeroDelayRunsInsideTheCallAndCancelsThePendingTag) {
    bool pendingRan = false, nowRan = false;
    manager->CallAfter([&] { pendingRan = true; }, 1.0f, 133796);
    // The flag is checked without a step in between, so the action must have run inside CallAfter
    // itself.
    manager->CallAfter([&] { nowRan = true; }, 0.0f, 133796);
    EXPECT_TRUE(nowRan);
    EXPECT_FALSE(manager->IsCallActive(133796));
    engine.Run(90, kFrame);
    EXPECT_FALSE(pendingRan);
}

TEST_F(AnimationManagerTest, ThrowingActionsAreLoggedAndSwallowed) {
    const std::string expected = "<color=#EED202><b>AnimManager Safe Mode: </b></color> broken effect";
    bool laterRan = false;
    manager->CallAfter([] { throw std::runtime_error("broken effect"); }, 0.1f, 54);
    // Due after the throwing call, so it shows that an exception does not stop the manager from
    // serving later calls.
    manager->CallAfter([&] { laterRan = true; }, 0.2f);
    // A zero delay runs the action on the caller's stack, so the exception must be caught there
    // too. With the delayed one this makes the two log entries counted below.
    EXPECT_NO_THROW(manager->CallAfterNonScaled([] { throw std::runtime_error("broken effect"); }, 0));
    engine.Run(30, kFrame);
    EXPECT_TRUE(laterRan);
    EXPECT_FALSE(manager->IsCallActive(54));
    int count = 0;
    for (auto& e : engine::Log::Recent()) {
        if (e.text == expected) {
            ++count;
            EXPECT_EQ(e.level, engine::LogLevel::Info);
        }
    }
    EXPECT_EQ(count, 2);
}

TEST_F(AnimationManagerTest, PendingCallsEndWithTheManager) {
    bool ran = false;
    manager->CallAfter([&] { ran = true; }, 0.1f, 3);
    engine.Destroy(&manager->object());
    engine.Run(30, kFrame);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(RootManager::animManager);
}

}  // namespace
