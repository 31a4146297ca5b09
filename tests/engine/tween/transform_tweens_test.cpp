/*
 * Runs movement, rotation, scale, shake, jump and path tweens on scene objects and compares the
 * resulting transforms with positions worked out by hand. Each test creates its objects in the
 * fixture's engine and advances it in fixed steps. Most tweens are made linear, so that a given
 * time maps directly to a share of the way. Tests with several cases use a new object for each
 * one, so that no case starts from the pose another left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTweensTest : public ::testing::Test {
protected:
    SceneObject* Make(Vec3 position = Vec3(0)) {
        SceneObject* o = engine.CreateObject("Thing");
        o->transform().SetPosition(position);
        return o;
    }
    Engine engine;
};

TEST_F(TransformTweensTest, ShakesEndAtTheirOrigin) {
    struct Case {
        bool rotation;
        bool fadeOut;
    };
    const Case cases[] = {{false, true}, {false, false}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rotation " << c.rotation << " fadeOut " << c.fadeOut);
        // Shakes draw random numbers; the same seed for each case keeps the run repeatable.
        Random::Seed(7);
        SceneObject* o = Make({1, 2, 3});
        o->transform().SetLocalEulerAngles({0, 30, 0});
        const Vec3 origin = o->transform().localPosition();
        const Quat originRotation = o->transform().localRotation();
        // The rotation strength is in the unit that AngleBetween returns, since the two are
        // compared below. The position strength has no z part, so z must hold still during the
        // whole shake.
        const Vec3 strength = c.rotation ? Vec3(0, 0, 15) : Vec3(0.5f, 0.5f, 0);
        TweenHandle h = c.rotation ? ShakeRotation(*o, 1.0f, strength, 15, 90, c.fadeOut)
                                   : ShakePosition(*o, 1.0f, strength, 15, 90, c.fadeOut);
        float early = 0, late = 0, most = 0;
        // 70 frames of 1/60 s are about 1.17 s, so the shake of 1 s is over before the loop ends
        // and the checks after it see the resting state.
        for (int frame = 1; frame <= 70; ++frame) {
            engine.Step(1.0f / 60);
            float off = c.rotation ? AngleBetween(o->transform().localRotation(), originRotation)
                                   : glm::length(o->transform().localPosition() - origin);
            // Compares frames 1 to 20 with frames 41 to 60, the first and last third of the shake.
            // Frames after 60 are left out because the object is at rest by then.
            if (frame <= 20) {
                early = std::max(early, off);
            } else if (frame > 40 && frame <= 60) {
                late = std::max(late, off);
            }
            most = std::max(most, off);
            if (!c.rotation) {
                EXPECT_FLOAT_EQ(o->transform().localPosition().z, 3);  // no strength along z
            }
        }
        EXPECT_FALSE(h.IsActive());
        EXPECT_GT(most, 0.1f * glm::length(strength));
        // For the position shake the strength has length 0.707, so the largest offset must lie
        // between about 0.071 and 0.708.
        EXPECT_LE(most, glm::length(strength) + 1e-3f);
        if (c.fadeOut) {
            EXPECT_LT(late, early);  // the last third swings less than the first
        }
        if (c.rotation) {
            EXPECT_LT(AngleBetween(o->transform().localRotation(), originRotation), 1e-2f);
        } else {
            // The position must return exactly, while the rotation above may differ by a small
            // rounding error.
            EXPECT_EQ(o->transform().localPosition(), origin);
        }
    }
}

TEST_F(TransformTweensTest, JumpsRiseToTheirHeight) {
    struct Case {
        int jumps;
        float t;
        Vec3 expected;  // from the origin to (4, 1, 0), height 2, over 1 s, linear
    };
    // The height is the straight line plus an arc of 4 * 2 * u * (1 - u), where u is the progress
    // within one jump. One jump at 0.25 adds 4 * 2 * 0.25 * 0.75 = 1.5. With two jumps, 0.25 is
    // the middle of the first, which adds 2, and at 0.5 the object touches the line again.
    const Case cases[] = {
        {1, 0.25f, {1, 0.25f + 1.5f, 0}}, {1, 0.5f, {2, 0.5f + 2, 0}}, {1, 1.0f, {4, 1, 0}},
        {2, 0.25f, {1, 0.25f + 2, 0}},    {2, 0.5f, {2, 0.5f, 0}},     {2, 1.0f, {4, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.jumps << " jumps at " << c.t);
        SceneObject* o = Make();
        JumpTo(*o, {4, 1, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
        // The times in the table are multiples of 0.125, so the division gives a whole number of
        // steps and the cast loses nothing.
        engine.Run(static_cast<int>(c.t / 0.125f), 0.125f);
        ExpectNear(o->transform().position(), c.expected);
        Destroy(o);
        // Runs one frame without moving time after the object is destroyed and before the next
        // case creates its own.
        engine.Step(0);
    }
}

TEST_F(TransformTweensTest, PathsGoThroughTheirPoints) {
    // Linear: even speed along the polyline (total length 2).
    SceneObject* o = Make();
    // The path begins at the object's position, which is not in the list. Half the time covers
    // length 1 and reaches the corner; three quarters cover 1.5 and end half way up the second
    // part.
    MovePath(*o, {{1, 0, 0}, {1, 1, 0}}, 1, PathType::Linear).SetEase(Ease::Linear);
    engine.Run(4, 0.125f);
    ExpectNear(o->transform().position(), {1, 0, 0});
    engine.Run(2, 0.125f);
    ExpectNear(o->transform().position(), {1, 0.5f, 0});
    engine.Run(2, 0.125f);
    ExpectNear(o->transform().position(), {1, 1, 0});

    // Catmull-Rom, back and forth on local points: passes the middle point and ends on the last one.
    SceneObject* parent = Make({10, 0, 0});
    // The parent sits at x = 10, so a path followed in world space would miss the local positions
    // checked below.
    SceneObject* arrow = engine.CreateObject("Arrow", parent);
    arrow->transform().SetLocalPosition({0, 0, 0});
    TweenHandle h = MovePath(*arrow, {{0, -45, 0}, {-168, -68, 0}}, 0.64f, PathType::CatmullRom, 10, true)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo);
    // The path is at least 45 + 170 = 215 units long and takes 64 frames, so a frame covers about
    // 3.4 units. Some frame should therefore come within about half of that of the middle point.
    float closest = 1e9f;
    for (int i = 0; i < 64; ++i) {
        engine.Step(0.01f);
        closest = std::min(closest, glm::length(arrow->transform().localPosition() - Vec3(0, -45, 0)));
    }
    EXPECT_LT(closest, 3.0f);  // within one frame's travel of it
    // The 64 steps of 0.01 add up to 0.64 with a little rounding, hence the wider tolerance here.
    ExpectNear(arrow->transform().localPosition(), {-168, -68, 0}, 1e-2f);
    engine.Run(64, 0.01f);  // and back
    ExpectNear(arrow->transform().localPosition(), {0, 0, 0}, 1e-2f);
    EXPECT_TRUE(h.IsActive());
}

TEST_F(TransformTweensTest, Rotations) {
    struct Case {
        const char* name;
        Tween& (*make)(SceneObject&);
        // A time beyond the end of the tween checks the pose it leaves behind. Without rotation
        // forward is +z, and a turn of 90 about y makes it +x.
        float t;
        Vec3 forward;  // of the object, starting with no rotation
    };
    const Case cases[] = {
        {"relative turn goes beyond 180",
         [](SceneObject& o) -> Tween& {
             // Three quarters of 360 is 270, which faces -x. Going by the shortest way would not
             // move at all, since 360 ends where it began.
             return RotateBy(o, {0, 360, 0}, 1);
         },
         0.75f,
         {-1, 0, 0}},
        {"relative turn half way",
         [](SceneObject& o) -> Tween& {
             return RotateBy(o, {0, 360, 0}, 1);
         },
         0.5f,
         {0, 0, -1}},
        {"incremental loops add up",
         [](SceneObject& o) -> Tween& {
             // Each loop starts from the end of the one before, so 3 * 90 = 270 and the object
             // faces -x.
             return RotateBy(o, {0, 90, 0}, 0.25f).SetLoops(3, LoopType::Incremental);
         },
         1.0f,
         {-1, 0, 0}},
        {"restart loops do not",
         [](SceneObject& o) -> Tween& {
             // Each loop starts again from the original rotation, so the end is a single turn of
             // 90, facing +x.
             return RotateBy(o, {0, 90, 0}, 0.25f).SetLoops(3, LoopType::Restart);
         },
         1.0f,
         {1, 0, 0}},
        {"to a value takes the short way",
         [](SceneObject& o) -> Tween& {
             // 270 is the same direction as -90, so half way is -45, between +z and -x.
             return RotateTo(o, {0, 270, 0}, 1);
         },
         0.5f,
         {-0.70710677f, 0, 0.70710677f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = Make();
        c.make(*o).SetEase(Ease::Linear);
        engine.Run(static_cast<int>(c.t / 0.125f), 0.125f);
        ExpectNear(o->transform().forward(), c.forward);
        Destroy(o);
        engine.Step(0);
    }
}

TEST_F(TransformTweensTest, LocalAxisTurnsAndSingleAxisMovesAddUp) {
    SceneObject* o = Make();
    o->transform().SetLocalEulerAngles({0, 90, 0});
    const Quat start = o->transform().localRotation();
    // Two turns about the local z axis at once, plus independent moves of two position axes.
    RotateAroundLocalAxes(*o, {0, 0, 10}, 0.5f);
    // Overlaps the turn above for its first half second. Both must add their own share and not
    // overwrite the rotation, for 10 + 20 = 30 in total.
    RotateAroundLocalAxes(*o, {0, 0, 20}, 1.0f);
    MoveLocalX(*o, 3, 1);
    MoveLocalY(*o, -2, 0.5f);
    ScaleY(*o, 0.5f, 1);
    // 1.25 s is longer than the longest of these tweens, so all of them have ended.
    engine.Run(10, 0.125f);
    // Multiplying on the right applies the turn about the object's own axes, after the starting
    // yaw of 90.
    EXPECT_LT(AngleBetween(o->transform().localRotation(), start * EulerToQuat({0, 0, 30})), 1e-2f);
    ExpectNear(o->transform().localPosition(), {3, -2, 0});
    ExpectNear(o->transform().localScale(), {1, 0.5f, 1});

    // A move along the object's own axes: facing +x, "forward 2" goes to x = 5.
    MoveBy(*o, {0, 0, 2}, 0.5f, Space::Self);
    // The turns about local z were rolls around the forward axis, so the object still faces +x and
    // the move goes from x = 3 to 5.
    engine.Run(5, 0.125f);
    ExpectNear(o->transform().position(), {5, -2, 0});
}

}  // namespace
}  // namespace engine
