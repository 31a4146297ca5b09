#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// A component whose value tweens write; the tests make it the tween's target.
struct Box : Component {
    float value = 0;
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() { Log::SetQuiet(true); }
    ~TweenTest() override { Log::SetQuiet(false); }

    // A tween of the fixture's `value`.
    Tween& ValueTo(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    Box* MakeBox(const char* name) { return engine.CreateObject(name)->AddComponent<Box>(); }
    Tween& BoxTo(Box* box, float end, float duration) {
        return tweens
            .To<float>([box] { return box->value; }, [box](float v) { box->value = v; }, end, duration)
            .SetTarget(box);
    }

    Engine engine;
    Tweens& tweens = Tweens::Of(engine);
    float value = 0;
};

TEST_F(TweenTest, EachClockFollowsItsOwnTime) {
    struct Case {
        Clock clock;
        float timeScale;
        float expected;  // after 10 frames of 0.2 s real time; 0 -> 10 over 4 s, linear
    };
    const Case cases[] = {
        {Clock::Game, 0.1f, 0.5f},       // 0.2 s of game time
        {Clock::Real, 0.1f, 5.0f},       // 2 s of real time
        {Clock::FixedStep, 0.1f, 0.5f},  // 10 fixed steps of 0.02 s
        {Clock::Game, 0.0f, 0.0f},      {Clock::Real, 0.0f, 5.0f}, {Clock::FixedStep, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "clock " << static_cast<int>(c.clock) << " scale " << c.timeScale);
        Engine local;
        float v = 0;
        int updates = 0;
        Tweens::Of(local)
            .To<float>([&] { return v; }, [&](float x) { v = x; }, 10.0f, 4.0f)
            .SetEase(Ease::Linear)
            .SetClock(c.clock)
            .OnUpdate([&] { ++updates; });
        local.SetTimeScale(c.timeScale);
        local.Run(10, 0.2f);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        if (c.expected == 0) {
            EXPECT_EQ(updates, 0);
        }
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsWithTheDefaultEase) {
    ValueTo(10, 1).SetDelay(0.5f);
    engine.Run(3, 0.125f);
    EXPECT_EQ(value, 0);
    value = 2;                                 // changed during the delay: the tween starts from here
    engine.Run(5, 0.125f);                     // 0.5 s into the tween
    EXPECT_NEAR(value, 2 + 8 * 0.75f, 1e-4f);  // out-quad at half way
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, FromAndRelativeValues) {
    struct Case {
        const char* name;
        float current;
        std::function<void(Tween&)> configure;  // on a linear tween to 4 over 1 s
        float atOnce, half, end;
    };
    const Case cases[] = {
        {"From(value) jumps there and runs to the end", 10, [](Tween& t) { t.From(6.0f); }, 6, 5, 4},
        {"From() runs from the end to the current value", 10, [](Tween& t) { t.From(); }, 4, 7, 10},
        {"relative end is added to the start", 10, [](Tween& t) { t.SetRelative(); }, 10, 12, 14},
        {"plain", 10, [](Tween&) {}, 10, 7, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = c.current;
        Tween& t = ValueTo(4, 1).SetEase(Ease::Linear);
        c.configure(t);
        EXPECT_FLOAT_EQ(value, c.atOnce);
        engine.Run(4, 0.125f);
        EXPECT_FLOAT_EQ(value, c.half);
        engine.Run(4, 0.125f);
        EXPECT_FLOAT_EQ(value, c.end);
    }
}

// A running tween aimed at a new end keeps its id, handle and callbacks. Without a snap it stays where
// it is in time and follows the new curve; with one it leaves from the value it has now, from its start.
TEST_F(TweenTest, ChangeEndValueRetargetsARunningTween) {
    struct Case {
        const char* name;
        float newEnd, newDuration;
        bool snap;
        float atOnce;     // one frame after the change (0.625 s in, or 0.125 s after a snap)
        float doneAfter;  // seconds after the change until it completes
    };
    const Case cases[] = {
        {"in place: the rest of the curve to the new end", 20, -1, false, 12.5f, 0.5f},
        {"in place with a longer duration", 20, 2, false, 6.25f, 1.5f},
        {"snapped: from the value now, over the whole duration", 1, -1, true, 4.5f, 1.0f},
        {"snapped with a new duration", 13, 0.5f, true, 7, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        int starts = 0, completes = 0;
        TweenHandle h =
            ValueTo(10, 1).SetEase(Ease::Linear).SetId("Bar").OnStart([&] { ++starts; }).OnComplete([&] {
                ++completes;
            });
        engine.Run(4, 0.125f);
        ASSERT_FLOAT_EQ(value, 5);
        h.ChangeEndValue(c.newEnd, c.newDuration, c.snap);
        engine.Run(1, 0.125f);
        EXPECT_NEAR(value, c.atOnce, 1e-4f);
        int frames = static_cast<int>(std::lround(c.doneAfter / 0.125f));
        engine.Run(frames - 2, 0.125f);
        EXPECT_TRUE(h.IsActive()) << "not before its time";
        engine.Run(1, 0.125f);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FLOAT_EQ(value, c.newEnd);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, 1);
    }

    // Before it starts: the new end is absolute, even on a relative tween, and the start is read as usual.
    value = 3;
    TweenHandle relative = ValueTo(4, 1).SetEase(Ease::Linear).SetRelative().SetDelay(0.25f);
    relative.ChangeEndValue(5.0f);
    engine.Run(4, 0.125f);  // half a second: 0.25 s into the tween
    EXPECT_FLOAT_EQ(value, 3.5f);
    relative.Kill();

    // A value of another type, or a tween that is not a plain value tween, is left alone.
    value = 0;
    TweenHandle wrong = ValueTo(10, 1).SetEase(Ease::Linear);
    wrong.ChangeEndValue(Vec3{1, 2, 3});
    TweenHandle sequence = tweens.NewSequence().AppendInterval(2);
    sequence.ChangeEndValue(1.0f);
    engine.Run(8, 0.125f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_TRUE(sequence.IsActive());
}

TEST_F(TweenTest, YoyoLoopsCountAndReportTheirFractions) {
    int steps = 0, loops = 0, completes = 0;
    TweenHandle h = ValueTo(1, 1)
                        .SetEase(Ease::Linear)
                        .SetLoops(4, LoopType::Yoyo)
                        .OnStepComplete([&] { ++steps; })
                        .OnLoop([&] { ++loops; })
                        .OnComplete([&] { ++completes; });
    struct Sample {
        int frames;  // of 0.25 s since the previous sample
        float value, loopFraction, directional, whole;
        int completedLoops;
    };
    const Sample samples[] = {
        {1, 0.25f, 0.25f, 0.25f, 0.0625f, 0},  // t = 0.25, forward
        {3, 1.0f, 0.0f, 1.0f, 0.25f, 1},       // t = 1, turning back
        {1, 0.75f, 0.25f, 0.75f, 0.3125f, 1},  // t = 1.25, backward
        {5, 0.5f, 0.5f, 0.5f, 0.625f, 2},      // t = 2.5, forward again
        {5, 0.25f, 0.75f, 0.25f, 0.9375f, 3},  // t = 3.75, backward
    };
    float t = 0;
    for (const auto& s : samples) {
        engine.Run(s.frames, 0.25f);
        t += s.frames * 0.25f;
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(value, s.value);
        EXPECT_FLOAT_EQ(h.ElapsedLoopFraction(), s.loopFraction);
        EXPECT_FLOAT_EQ(h.ElapsedDirectionalFraction(), s.directional);
        EXPECT_FLOAT_EQ(h.ElapsedFraction(), s.whole);
        EXPECT_EQ(h.CompletedLoops(), s.completedLoops);
        EXPECT_EQ(steps, s.completedLoops);
    }
    engine.Step(0.25f);  // t = 4: the fourth loop ends back at the start
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, LoopTypes) {
    struct Case {
        LoopType type;
        float at1_5, end;  // relative +1 per loop, 3 loops of 1 s, linear
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 1.0f},
        {LoopType::Incremental, 1.5f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        ValueTo(1, 1).SetRelative().SetEase(Ease::Linear).SetLoops(3, c.type);
        engine.Run(6, 0.25f);
        EXPECT_FLOAT_EQ(value, c.at1_5);
        engine.Run(6, 0.25f);
        EXPECT_FLOAT_EQ(value, c.end);
    }
    // Endless loops keep going.
    value = 0;
    TweenHandle endless = ValueTo(1, 0.5f).SetLoops(-1);
    engine.Run(40, 0.25f);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    value = 2;
    TweenHandle h = ValueTo(12, 5).SetSpeedBased().SetEase(Ease::Linear);  // 10 units at 5 per second
    engine.Run(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 7);
    engine.Run(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 12);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, KillCompleteRewindByHandleIdAndTarget) {
    struct Case {
        const char* name;
        std::function<int(Tweens&, Box*, TweenHandle&)> op;
        float afterOp, afterNextFrame;
        int completes, kills;
        bool active;
    };
    const Case cases[] = {
        {"kill by id", [](Tweens& t, Box*, TweenHandle&) { return t.Kill("Fade"); }, 5, 5, 0, 1, false},
        {"kill by target", [](Tweens& t, Box* b, TweenHandle&) { return t.KillTarget(b); }, 5, 5, 0, 1,
         false},
        {"kill by handle",
         [](Tweens&, Box*, TweenHandle& h) {
             h.Kill();
             return 1;
         },
         5, 5, 0, 1, false},
        {"complete by id", [](Tweens& t, Box*, TweenHandle&) { return t.Complete("Fade"); }, 10, 10, 1, 1,
         false},
        {"complete by target", [](Tweens& t, Box* b, TweenHandle&) { return t.CompleteTarget(b); }, 10, 10, 1,
         1, false},
        {"kill and complete by target", [](Tweens& t, Box* b, TweenHandle&) { return t.KillTarget(b, true); },
         10, 10, 1, 1, false},
        {"complete by handle",
         [](Tweens&, Box*, TweenHandle& h) {
             h.Complete();
             return 1;
         },
         10, 10, 1, 1, false},
        {"rewind by id", [](Tweens& t, Box*, TweenHandle&) { return t.Rewind("Fade"); }, 0, 0, 0, 0, true},
        {"rewind by target", [](Tweens& t, Box* b, TweenHandle&) { return t.RewindTarget(b); }, 0, 0, 0, 0,
         true},
        {"restart by id", [](Tweens& t, Box*, TweenHandle&) { return t.Restart("Fade"); }, 0, 2.5f, 0, 0,
         true},
        {"restart by target", [](Tweens& t, Box* b, TweenHandle&) { return t.RestartTarget(b); }, 0, 2.5f, 0,
         0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Box* box = MakeBox("Box");
        Box* other = MakeBox("Other");
        int completes = 0, kills = 0;
        TweenHandle h = BoxTo(box, 10, 1)
                            .SetEase(Ease::Linear)
                            .SetId("Fade")
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        TweenHandle bystander = BoxTo(other, 10, 1).SetEase(Ease::Linear).SetId("Other");
        engine.Run(2, 0.25f);
        ASSERT_FLOAT_EQ(box->value, 5);
        EXPECT_EQ(c.op(tweens, box, h), 1);
        EXPECT_FLOAT_EQ(box->value, c.afterOp);
        engine.Step(0.25f);
        EXPECT_FLOAT_EQ(box->value, c.afterNextFrame);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, c.kills);
        EXPECT_EQ(h.IsActive(), c.active);
        EXPECT_EQ(tweens.IsTweening("Fade"), c.active);
        EXPECT_FLOAT_EQ(other->value, 7.5f);  // untouched by the operation
        tweens.KillAll();
        Destroy(&box->object());
        Destroy(&other->object());
        engine.Step(0);
    }
    EXPECT_EQ(tweens.Kill("Nothing"), 0);
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

TEST_F(TweenTest, CompletingAnEndlessOrWaitingTween) {
    // Endless: ends at the end of the loop it is in. Waiting in its delay: starts, then ends.
    int starts = 0, completes = 0;
    ValueTo(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetRelative().SetId("A");
    engine.Run(5, 0.25f);  // in the second loop
    EXPECT_EQ(tweens.Complete("A"), 1);
    EXPECT_FLOAT_EQ(value, 2);
    TweenHandle waiting =
        ValueTo(-3, 1).SetDelay(5).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; });
    waiting.Complete();
    EXPECT_FLOAT_EQ(value, -3);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    Box* box = MakeBox("Doomed");
    SceneObject* obj = &box->object();
    int writes = 0, callbacks = 0;
    TweenHandle plain = tweens
                            .To<float>([box] { return box->value; },
                                       [box, &writes](float v) {
                                           box->value = v;
                                           ++writes;
                                       },
                                       10.0f, 1.0f)
                            .SetTarget(box)
                            .OnComplete([&] { ++callbacks; })
                            .OnKill([&] { ++callbacks; });
    // A sequence takes the target of its first tween that has one.
    Tween& seq = tweens.NewSequence();
    seq.Append(BoxTo(box, 3, 0.5f)).SetLoops(-1).SetId("Seq").OnKill([&] { ++callbacks; });
    TweenHandle sequence = seq;
    engine.Run(3, 0.1f);
    Destroy(obj);
    engine.Step(0.1f);  // destruction happens at the end of this frame
    int writesBefore = writes;
    engine.Run(5, 0.1f);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(tweens.Complete("Seq"), 0);
    plain.Complete();  // harmless
}

TEST_F(TweenTest, TweenMadeAfterTargetDiesDoesNothing) {
    Box* box = MakeBox("Gone");
    Ref<Box> ref(box);
    Destroy(&box->object());
    engine.Step(0.1f);
    ASSERT_FALSE(ref);
    EXPECT_EQ(tweens.CompleteTarget(box), 0);  // a dead target matches nothing
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
    // A zoom in then out: the second tween starts when the first completes (and updates from the next frame).
    float zoom = 1;
    auto zoomTo = [&](float to) -> Tween& {
        return tweens.To<float>([&] { return zoom; }, [&](float z) { zoom = z; }, to, 0.5f)
            .SetEase(Ease::Linear);
    };
    zoomTo(2).SetId("In").OnComplete([&] { zoomTo(1).SetId("Out"); });
    // A tween that kills itself half way, and one that completes itself at once.
    TweenHandle self;
    self = ValueTo(10, 1).SetEase(Ease::Linear).OnUpdate([&] {
        if (value >= 5) self.Kill();
    });
    float other = 0;
    TweenHandle quick;
    quick = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 7.0f, 10.0f).OnUpdate([&] {
        quick.Complete();
    });
    engine.Run(4, 0.125f);
    EXPECT_FLOAT_EQ(zoom, 2);
    EXPECT_TRUE(tweens.IsTweening("Out"));
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(other, 7);
    EXPECT_FALSE(quick.IsActive());
    engine.Run(5, 0.125f);
    EXPECT_FLOAT_EQ(zoom, 1);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, StaleHandleDoesNotReachARecycledTween) {
    TweenHandle old = ValueTo(1, 0.25f);
    engine.Step(0.5f);  // completes; its object goes back to the pool
    EXPECT_FALSE(old.IsActive());
    float v = 0;
    TweenHandle fresh = tweens.To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_EQ(tweens.pooledCount(), 1u);  // the same object, reused
    old.Kill();
    old.Complete();
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(v, 0);
}

TEST_F(TweenTest, ExceptionInATweenIsLoggedAndEndsOnlyThatTween) {
    Box* box = MakeBox("Thrower");
    int calls = 0;
    TweenHandle bad = tweens
                          .To<float>([] { return 0.0f; },
                                     [&](float) {
                                         if (++calls == 2) throw std::runtime_error("broken setter");
                                     },
                                     1.0f, 1.0f)
                          .SetId("Boom")
                          .SetTarget(box);
    TweenHandle good = ValueTo(1, 1).SetEase(Ease::Linear);
    Log::Clear();
    engine.Run(4, 0.125f);
    EXPECT_TRUE(Log::Contains("tween 'Boom' of Thrower"));
    EXPECT_TRUE(Log::Contains("broken setter"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace engine
