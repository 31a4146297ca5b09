/*
 * Builds sequences out of small linear tweens on local floats, steps the engine by fixed amounts
 * and checks values and callbacks at known times. The tweens reach the floats through references,
 * so those variables must outlive the tweens that use them. Step lengths are powers of two, which
 * keeps the summed times exact. The tests cover the layout of a timeline, its loops, and
 * restarting, completing or killing it by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // The getter and setter hold a reference to v. The start value is read through the getter
    // rather than passed in, which lets a later tween in a sequence begin where an earlier one
    // stopped.
    Tween& Linear(float& v, float end, float duration) {
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    double Now() const { return engine.time().unscaledTime; }

    Engine engine;
    // Must stay below engine, because members are initialized in the order of their declaration.
    Tweens& tweens = Tweens::Of(engine);
};

TEST_F(SequenceTest, AppendJoinIntervalInsertAndStartDelay) {
    float a = 0, b = 0, c = 0;
    int cWrites = 0;
    std::vector<std::pair<std::string, double>> events;
    // The inner lambda copies what, since the parameter is gone when the callback runs; events is
    // held by reference.
    auto mark = [&](const char* what) { return [&, what] { events.emplace_back(what, Now()); }; };

    Tween& seq = tweens.NewSequence();
    seq.Append(Linear(a, 1, 0.5f))  // 0 .. 0.5
        .Join(Linear(b, 1, 0.25f))  // 0 .. 0.25
        .AppendInterval(0.25f)      // to 0.75
        .Append(tweens
                    .To<float>([&] { return c; },
                               [&](float x) {
                                   c = x;
                                   ++cWrites;
                               },
                               1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetDelay(0.125f))  // plays 0.875 .. 1.375
        .InsertCallback(0.125f, mark("inserted"))
        .AppendCallback(mark("appended"))
        .SetDelay(0.25f)
        .OnStart(mark("start"))
        .OnComplete(mark("complete"));
    // 0.5 + 0.25 + 0.125 + 0.5 = 1.375. The sequence's own start delay of 0.25 is not part of its
    // duration.
    EXPECT_FLOAT_EQ(seq.duration(), 1.375f);

    // Times are engine times and so include the start delay of 0.25. At 0.375 the sequence is
    // 0.125 in, so a is 0.25 and b is 0.5. The setter of c first runs at 1.125 with the value 0;
    // four more steps make 5 writes at 1.375 and another four make 9 at 1.625.
    struct Check {
        double t;
        float a, b, c;
        int cWrites;
    };
    const Check checks[] = {
        {0.25, 0, 0, 0, 0},  {0.375, 0.25f, 0.5f, 0, 0}, {0.5, 0.5f, 1, 0, 0},
        {0.75, 1, 1, 0, 0},  {1.0, 1, 1, 0, 0},  // the last tween waits out its own delay
        {1.125, 1, 1, 0, 1}, {1.375, 1, 1, 0.5f, 5},     {1.625, 1, 1, 1, 9},
    };
    double t = 0;
    for (const auto& k : checks) {
        while (t < k.t) {
            engine.Step(0.0625f);
            t += 0.0625;
        }
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(a, k.a);
        EXPECT_FLOAT_EQ(b, k.b);
        EXPECT_FLOAT_EQ(c, k.c);
        EXPECT_EQ(cWrites, k.cWrites);
    }
    // Engine times again: 0.25 + 0.125 = 0.375 and 0.25 + 1.375 = 1.625. The appended callback and
    // the completion share a time, and the callback must come first.
    const std::vector<std::pair<std::string, double>> expected = {
        {"start", 0.25}, {"inserted", 0.375}, {"appended", 1.625}, {"complete", 1.625}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, LoopsChainTweensOnOneValue) {
    // Two moves of the same value: the second starts where the first ended.
    struct Case {
        // One loop lasts 1 s. At 0.75 the second tween is half way from 1 to 3, so p is 2. At 1.25
        // a restarted loop is half way from 0 to 1, while a yoyo has run 0.25 s back from 3 and is
        // at 2 again. After 2 s the yoyo is back at 0.
        LoopType type;
        float at0_75, at1_25, end;
    };
    const Case cases[] = {
        {LoopType::Restart, 2.0f, 0.5f, 3.0f},
        {LoopType::Yoyo, 2.0f, 2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float p = 0;
        int stepCompletes = 0;
        Tween& seq = tweens.NewSequence();
        seq.Append(Linear(p, 1, 0.5f)).Append(Linear(p, 3, 0.5f)).SetLoops(2, c.type).OnStepComplete([&] {
            ++stepCompletes;
        });
        engine.Run(6, 0.125f);
        EXPECT_FLOAT_EQ(p, c.at0_75);
        engine.Run(4, 0.125f);
        EXPECT_FLOAT_EQ(p, c.at1_25);
        engine.Run(6, 0.125f);
        EXPECT_FLOAT_EQ(p, c.end);
        EXPECT_EQ(stepCompletes, 2);
    }
}

TEST_F(SequenceTest, RestartThenKillByIdPutsStartValuesBack) {
    // An endless real-time hint loop that is stopped by id while the game is paused.
    float y = 0, angle = 0, fade = 0;
    // With scaled time standing still, only the real clock set on the sequence can move it.
    engine.SetTimeScale(0);
    Tween& seq = tweens.NewSequence();
    seq.Append(Linear(y, -60, 0.25f))
        .Join(Linear(angle, -30, 0.25f).SetDelay(0.125f))
        .Join(Linear(fade, 0.75f, 0.5f))
        .Append(Linear(angle, 0, 0.25f))
        .Join(Linear(y, -40, 0.25f))
        .SetDelay(0.125f)
        .SetLoops(-1)
        .SetClock(Clock::Real)
        .SetId("HintLoop");
    // A loop lasts 0.5 for the joined group plus 0.25, so 0.75 s. The 11 steps make 1.375 s, of
    // which 0.125 is the delay.
    engine.Run(11, 0.125f);  // well into the second loop
    EXPECT_TRUE(tweens.IsTweening("HintLoop"));
    EXPECT_NE(y, 0);
    // The start values are checked without another step, so Restart has to write them at once. It
    // returns the number of tweens it found.
    EXPECT_EQ(tweens.Restart("HintLoop"), 1);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(angle, 0);
    EXPECT_FLOAT_EQ(fade, 0);
    EXPECT_EQ(tweens.Kill("HintLoop"), 1);
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FALSE(tweens.IsTweening("HintLoop"));
}

TEST_F(SequenceTest, CompleteRunsInnerCallbacksAndEndsEveryTween) {
    float a = 0, b = 0;
    int inner = 0, calls = 0, completes = 0;
    Tween& seq = tweens.NewSequence();
    seq.Append(Linear(a, 1, 1).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++calls; })
        .Append(Linear(b, 2, 1))
        .SetId("Outro")
        .OnComplete([&] { ++completes; });
    engine.Step(0.25f);
    // Called 0.25 s into a 2 s sequence: both tweens must reach their ends, including the one that
    // has not started, and each callback must run once.
    EXPECT_EQ(tweens.Complete("Outro"), 1);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    // Kill without completing: nothing more happens.
    Tween& other = tweens.NewSequence();
    other.Append(Linear(a, 5, 1)).OnComplete([&] { ++completes; }).SetId("Other");
    // Moves a a quarter of the way from 1 to 5, which gives 2. The kill leaves it there, and 2 s
    // of further steps change nothing.
    engine.Step(0.25f);
    tweens.Kill("Other");
    engine.Run(8, 0.25f);
    EXPECT_FLOAT_EQ(a, 2);
    EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace engine
