/*
 * Feeds an Engine chosen frame lengths and checks what depends on its clocks: fixed steps,
 * routines and delayed calls by name. Game time is the frame length multiplied by the time scale,
 * while unscaled time ignores the scale. Nothing waits on a wall clock, so each expected moment
 * can be worked out from frame counts. Signals and the random generator are tested here as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

struct FixedCounter : Component {
    int fixed = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside FixedUpdate deltaTime holds the fixed step, not the length of the frame.
        lastFixedDelta = engine().time().deltaTime;
    }
};

TEST(TimeTest, FixedStepsFollowGameTime) {
    struct Case {
        float scale;
        int frames;
        float delta;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 60, 1.0f / 60, 50},  // one second: 50 steps of 0.02
        {0.1f, 60, 1.0f / 60, 5},   // a tenth of a second of game time
        {0.0f, 60, 1.0f / 60, 0},   // time stands still
        {1.0f, 1, 1.0f, 10},        // a long frame is capped at 10 steps
    };
    for (const auto& c : cases) {
        // A new engine for each case, so no time left over from the last one adds a step.
        Engine engine;
        engine.SetTimeScale(c.scale);
        auto* f = engine.CreateObject("f")->AddComponent<FixedCounter>();
        engine.Run(c.frames, c.delta);
        EXPECT_EQ(f->fixed, c.expectedSteps) << "scale " << c.scale;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(f->lastFixedDelta, 0.02f);
        }
        EXPECT_NEAR(engine.time().unscaledTime, c.frames * c.delta, 1e-4);
        // The cap limits steps, not the clock: in the last case a whole second passes although
        // only 10 * 0.02 = 0.2 s is stepped.
        EXPECT_NEAR(engine.time().deltaTime, c.delta * c.scale, 1e-6);
        EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, c.delta);
        EXPECT_EQ(engine.time().frameCount, c.frames);
    }
}

struct Host : Component {
    int calls = 0;
    void Blink() { ++calls; }
};
// The delayed-call test reaches this method through the string "Blink", so a new name has to be
// changed in both places.
RECOIL_METHOD(Host, Blink);

TEST(TimeTest, RoutinesOnGameAndRealTimeAtSlowMotion) {
    Engine engine;
    engine.SetTimeScale(0.1f);
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    double gameDone = -1, realDone = -1, fixedAt = -1;
    auto game = [&]() -> Routine {
        co_await WaitSeconds{1.5f};
        gameDone = engine.time().unscaledTime;
    };
    auto real = [&]() -> Routine {
        co_await WaitRealSeconds{1.5f};
        realDone = engine.time().unscaledTime;
    };
    auto fixed = [&]() -> Routine {
        co_await NextFixedStep{};
        fixedAt = engine.time().fixedTime;
    };
    host->StartRoutine(game());
    host->StartRoutine(real());
    host->StartRoutine(fixed());
    // 1200 frames make 20 s of real time but only 2 s of game time, enough for the 1.5 s game wait
    // to end at 15 s real.
    engine.Run(20 * 60, 1.0f / 60);
    // A wait can only end on a frame, so it may be late by up to one frame.
    EXPECT_NEAR(realDone, 1.5, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(gameDone, 15.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(fixedAt, 0.02, 1e-9);
}

TEST(TimeTest, NestedRoutinesAndConditionsAndStop) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    std::vector<std::string> trail;
    bool gate = false;
    auto inner = [&]() -> Routine {
        trail.push_back("inner-start");
        co_await NextFrame{};
        trail.push_back("inner-end");
    };
    auto outer = [&]() -> Routine {
        trail.push_back("outer-start");
        co_await inner();
        trail.push_back("after-inner");
        co_await WaitUntil{[&] { return gate; }};
        trail.push_back("gate");
    };
    RoutineHandle h = host->StartRoutine(outer());
    // Starting the outer routine runs straight into the inner one, as far as its first wait,
    // before StartRoutine returns.
    EXPECT_EQ(trail, (std::vector<std::string>{"outer-start", "inner-start"}));
    engine.Step(0.01f);
    // The step that finishes the inner routine also carries the outer one on to its next wait.
    EXPECT_EQ(trail.back(), "after-inner");
    engine.Run(3, 0.01f);
    EXPECT_EQ(trail.back(), "after-inner");
    EXPECT_TRUE(host->IsRoutineRunning(h));
    gate = true;
    engine.Step(0.01f);
    EXPECT_EQ(trail.back(), "gate");
    EXPECT_FALSE(host->IsRoutineRunning(h));

    int ticks = 0;
    auto forever = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    };
    RoutineHandle f = host->StartRoutine(forever());
    engine.Run(2, 0.01f);
    host->StopRoutine(f);
    engine.Run(2, 0.01f);
    // One tick at the start and one for each of the two frames; the frames after the stop add
    // none.
    EXPECT_EQ(ticks, 3);
}

TEST(TimeTest, RoutineExceptionEndsOnlyThatRoutine) {
    Log::SetQuiet(true);
    Log::Clear();
    Engine engine;
    auto* host = engine.CreateObject("Owner")->AddComponent<Host>();
    int other = 0;
    auto bad = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    auto good = [&]() -> Routine {
        for (;;) {
            ++other;
            co_await NextFrame{};
        }
    };
    host->StartRoutine(bad());
    host->StartRoutine(good());
    engine.Run(3, 0.01f);
    // One run at the start plus three frames: the exception in the other routine costs this one
    // nothing.
    EXPECT_EQ(other, 4);
    EXPECT_TRUE(Log::Contains("routine failed"));
    EXPECT_TRUE(Log::Contains("Owner"));
}

TEST(TimeTest, DelayedCallsByNameRepeatAndCancel) {
    Engine engine;
    auto* host = engine.CreateObject("h")->AddComponent<Host>();
    host->Invoke("Blink", 0.5f);
    EXPECT_TRUE(host->IsInvoking("Blink"));
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s.
    engine.Run(29, 1.0f / 60);
    EXPECT_EQ(host->calls, 0);
    engine.Run(2, 1.0f / 60);
    EXPECT_EQ(host->calls, 1);
    EXPECT_FALSE(host->IsInvoking("Blink"));

    host->calls = 0;
    host->InvokeRepeating("Blink", 0.1f, 0.2f);
    engine.Run(60, 1.0f / 60);  // calls at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(host->calls, 5);
    host->CancelInvoke("Blink");
    engine.Run(60, 1.0f / 60);
    EXPECT_EQ(host->calls, 5);
    EXPECT_FALSE(host->IsInvoking());

    // Pending calls end with their object.
    host->Invoke("Blink", 0.1f);
    Ref<Host> ref(host);
    engine.Destroy(&host->object());
    // 0.5 s, well past the moment the call was due.
    engine.Run(30, 1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST(TimeTest, SignalsSurviveChangesDuringEmitAndEndWithOwner) {
    Engine engine;
    Signal<int> signal;
    int a = 0, b = 0;
    // Declared ahead of both handlers because the first captures it by reference, before the
    // second connection gives it a value.
    int tokenB = 0;
    signal.Connect([&](int v) {
        a += v;
        signal.Disconnect(tokenB);
    });
    tokenB = signal.Connect([&](int v) { b += v; });
    signal.Emit(2);
    signal.Emit(3);
    EXPECT_EQ(a, 5);
    // The first handler drops the second during the first emission, so the second is not reached
    // even in that one. The next emission disconnects the same token again without harm.
    EXPECT_EQ(b, 0);
    auto* owner = engine.CreateObject("o");
    int c = 0;
    signal.Connect(owner, [&](int) { ++c; });
    signal.Emit(1);
    engine.Destroy(owner);
    engine.Step(0.01f);
    signal.Emit(1);
    // Only the emission made while the owner lived is counted; the connection ended with it.
    EXPECT_EQ(c, 1);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(42);
    std::set<int> seen;
    bool floatLow = false, floatHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // For integers the upper bound is left out; the float check below allows both ends.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        float u = Random::Value();
        floatLow |= u == 0.0f;
        floatHigh |= u == 1.0f;
        Vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-5f);
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    int first = Random::Range(0, 1000000);
    Random::Seed(7);
    // The same seed starts the same sequence again.
    EXPECT_EQ(Random::Range(0, 1000000), first);
    (void)floatLow;
    (void)floatHigh;
}

}  // namespace
