/*
 * Turns moves, rotations, scales, jumps, paths and shakes of a scene object into tweens of its
 * Transform. The public functions choose a value type, a space and an end value, and pass through
 * Make, which registers a getter and setter with the engine's tween service and sets the object as
 * target. Jumps, paths and shakes first create an ordinary tween and then reshape it with a
 * Make... call on the tween itself. Rotations use three forms: quaternions toward an orientation,
 * Euler angles for counted turns, and LocalTurn for offsets that stack.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tweens.h"

// Every adapter captures the Transform by pointer: the tween's target is the object, and the service never
// runs a tween whose target has been destroyed.

namespace engine {
namespace {

Tweens& Service(SceneObject& object) {
    return Tweens::Of(object.engine());
}

template <class T, class G, class S>
Tween& Make(SceneObject& object, G get, S set, T end, float duration) {
    return Service(object).To<T>(std::move(get), std::move(set), end, duration).SetTarget(&object);
}

// Axis 0 is x, 1 is y and 2 is z, used as an index into Vec3, so other values are out of range.
Tween& MoveAxis(SceneObject& object, int axis, bool local, float to, float duration) {
    Transform* t = &object.transform();
    if (local) {
        return Make<float>(
            object, [t, axis] { return t->localPosition()[axis]; },
            [t, axis](float v) {
                // The whole vector is read again on each update and only one component replaced.
                // Capturing it once would undo what other tweens or code did to the other two axes
                // in the meantime.
                Vec3 p = t->localPosition();
                p[axis] = v;
                t->SetLocalPosition(p);
            },
            to, duration);
    }
    return Make<float>(
        object, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            Vec3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        to, duration);
}

// Same read, replace and write back as MoveAxis, so ScaleX and ScaleY can run together on one
// object.
Tween& ScaleAxis(SceneObject& object, int axis, float to, float duration) {
    Transform* t = &object.transform();
    return Make<float>(
        object, [t, axis] { return t->localScale()[axis]; },
        [t, axis](float v) {
            Vec3 s = t->localScale();
            s[axis] = v;
            t->SetLocalScale(s);
        },
        to, duration);
}

Tween& PositionTween(SceneObject& object, Vec3 to, float duration, bool local) {
    Transform* t = &object.transform();
    if (local) {
        return Make<Vec3>(
            object, [t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, to,
            duration);
    }
    return Make<Vec3>(
        object, [t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, duration);
}

// Turns the local rotation by the change of `offset` since the last call, so it adds to other turns.
struct LocalTurn {
    // A setter with memory: each tween owns its own copy, and `last` holds the offset that copy
    // has already applied. It starts at zero, so the first undo is the identity.
    Transform* t;
    Vec3 last{0};
    void operator()(Vec3 offset) {
        // If the rotation is B * E(last), multiplying by the inverse leaves B, and the new offset
        // then goes on top. Going from 30 to 40 degrees about one axis therefore adds 10, and an
        // offset back at zero takes the whole turn away.
        Quat undo = glm::inverse(EulerToQuat(last));
        // Each update multiplies onto the previous result, so rounding errors would build up;
        // normalizing keeps the quaternion at unit length.
        t->SetLocalRotation(glm::normalize(t->localRotation() * undo * EulerToQuat(offset)));
        last = offset;
    }
};

}  // namespace

Tween& MoveTo(SceneObject& object, Vec3 to, float duration) {
    return PositionTween(object, to, duration, false);
}
Tween& MoveLocalTo(SceneObject& object, Vec3 to, float duration) {
    return PositionTween(object, to, duration, true);
}
Tween& MoveX(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 0, false, to, duration);
}
Tween& MoveY(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 1, false, to, duration);
}
Tween& MoveZ(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 2, false, to, duration);
}
Tween& MoveLocalX(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 0, true, to, duration);
}
Tween& MoveLocalY(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 1, true, to, duration);
}
Tween& MoveLocalZ(SceneObject& object, float to, float duration) {
    return MoveAxis(object, 2, true, to, duration);
}

Tween& MoveBy(SceneObject& object, Vec3 delta, float duration, Space space) {
    // The direction is converted once, here, so turning the object during the move does not bend
    // its course.
    Vec3 world = space == Space::Self ? object.transform().TransformDirection(delta) : delta;
    // SetRelative makes the end value count as a distance from the start rather than as a place in
    // the world.
    return PositionTween(object, world, duration, false).SetRelative();
}

// The angles become a quaternion at once, which keeps the orientation but not the number of turns:
// 370 degrees ends up like 10. RotateBy is the one for counted turns.
Tween& RotateTo(SceneObject& object, Vec3 eulerDegrees, float duration) {
    Transform* t = &object.transform();
    return Make<Quat>(
        object, [t] { return t->rotation(); }, [t](Quat q) { t->SetRotation(q); }, EulerToQuat(eulerDegrees),
        duration);
}

Tween& RotateLocalTo(SceneObject& object, Vec3 eulerDegrees, float duration) {
    Transform* t = &object.transform();
    return Make<Quat>(
        object, [t] { return t->localRotation(); }, [t](Quat q) { t->SetLocalRotation(q); },
        EulerToQuat(eulerDegrees), duration);
}

// Tweens the three angles as plain numbers, so a delta of 720 stays 720 instead of collapsing to
// no turn.
Tween& RotateBy(SceneObject& object, Vec3 deltaDegrees, float duration) {
    Transform* t = &object.transform();
    return Make<Vec3>(
               object, [t] { return t->localEulerAngles(); }, [t](Vec3 e) { t->SetLocalEulerAngles(e); },
               deltaDegrees, duration)
        .SetRelative();
}

// The tweened value is an offset, not the object's rotation: the getter reports zero, and
// LocalTurn applies each change in offset to whatever local rotation it finds.
Tween& RotateAroundLocalAxes(SceneObject& object, Vec3 deltaDegrees, float duration) {
    Transform* t = &object.transform();
    return Make<Vec3>(
        object, [] { return Vec3(0); }, LocalTurn{t}, deltaDegrees, duration);
}

Tween& ScaleTo(SceneObject& object, float uniform, float duration) {
    return ScaleTo(object, Vec3(uniform), duration);
}

Tween& ScaleTo(SceneObject& object, Vec3 scale, float duration) {
    Transform* t = &object.transform();
    return Make<Vec3>(
        object, [t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, scale, duration);
}

Tween& ScaleX(SceneObject& object, float to, float duration) {
    return ScaleAxis(object, 0, to, duration);
}
Tween& ScaleY(SceneObject& object, float to, float duration) {
    return ScaleAxis(object, 1, to, duration);
}
Tween& ScaleZ(SceneObject& object, float to, float duration) {
    return ScaleAxis(object, 2, to, duration);
}

Tween& JumpTo(SceneObject& object, Vec3 end, float height, int jumps, float duration, bool local) {
    Tween& tween = PositionTween(object, end, duration, local);
    tween.MakeJump(height, jumps);
    return tween;
}

Tween& MovePath(SceneObject& object, std::vector<Vec3> points, float duration, PathType type, int resolution,
                bool local) {
    // The last point is copied as the end value before the next statement moves the vector away;
    // an empty list gives zero instead of reading back() of nothing.
    Tween& tween = PositionTween(object, points.empty() ? Vec3(0) : points.back(), duration, local);
    tween.MakePath(std::move(points), type, resolution);
    return tween;
}

Tween& ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                     bool fadeOut) {
    // Zero is no destination here: MakeShake swings the local position about its starting place.
    // Working in local space lets the object keep following a moving parent while it shakes.
    Tween& tween = PositionTween(object, Vec3(0), duration, true);
    tween.MakeShake(strength, vibrato, randomness, fadeOut);
    return tween;
}

// Uses the same strength on x, y and z.
Tween& ShakePosition(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
    return ShakePosition(object, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween& ShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness,
                     bool fadeOut) {
    Transform* t = &object.transform();
    // Start and end are both zero because the shake is an offset; through LocalTurn it adds to the
    // current rotation rather than overwriting it.
    Tween& tween = Make<Vec3>(
        object, [] { return Vec3(0); }, LocalTurn{t}, Vec3(0), duration);
    tween.MakeShake(strength, vibrato, randomness, fadeOut);
    return tween;
}

Tween& ShakeRotation(SceneObject& object, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
    return ShakeRotation(object, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

}  // namespace engine
