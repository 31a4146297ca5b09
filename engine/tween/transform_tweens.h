#pragma once
// Tweens of a scene object's transform. Each tween has the object as its target: it dies with the object
// and is found by Tweens::KillTarget(&object) and friends. Positions and rotations in world space unless
// the name says Local; angles in degrees. Options (ease, loops, delay, relative, ...) chain on the result.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

// ---- Position
Tween& MoveTo(SceneObject& object, Vec3 to, float duration);
Tween& MoveLocalTo(SceneObject& object, Vec3 to, float duration);
// One axis; the other two stay free for other tweens or code.
Tween& MoveX(SceneObject& object, float to, float duration);
Tween& MoveY(SceneObject& object, float to, float duration);
Tween& MoveZ(SceneObject& object, float to, float duration);
Tween& MoveLocalX(SceneObject& object, float to, float duration);
Tween& MoveLocalY(SceneObject& object, float to, float duration);
Tween& MoveLocalZ(SceneObject& object, float to, float duration);
// Relative move of the world position; Space::Self reads `delta` along the object's own axes (as they
// are when the tween is made).
Tween& MoveBy(SceneObject& object, Vec3 delta, float duration, Space space = Space::World);

// ---- Rotation
// To a rotation, the shortest way round.
Tween& RotateTo(SceneObject& object, Vec3 eulerDegrees, float duration);
Tween& RotateLocalTo(SceneObject& object, Vec3 eulerDegrees, float duration);
// Adds `deltaDegrees` to the local Euler angles, as far as it says (360 is a full turn, no shortest-way
// wrap). With LoopType::Incremental each loop continues from where the last ended.
Tween& RotateBy(SceneObject& object, Vec3 deltaDegrees, float duration);
// Turns about the object's own axes by `deltaDegrees` (z, then x, then y), on top of whatever else turns
// it at the same time.
Tween& RotateAroundLocalAxes(SceneObject& object, Vec3 deltaDegrees, float duration);

// ---- Scale (local)
Tween& ScaleTo(SceneObject& object, float uniform, float duration);
Tween& ScaleTo(SceneObject& object, Vec3 scale, float duration);
Tween& ScaleX(SceneObject& object, float to, float duration);
Tween& ScaleY(SceneObject& object, float to, float duration);
Tween& ScaleZ(SceneObject& object, float to, float duration);

// ---- Jumps, paths, shakes
// Moves to `end` in `jumps` hops, each rising `height` above the straight line (y up of the space used).
Tween& JumpTo(SceneObject& object, Vec3 end, float height, int jumps, float duration, bool local = false);
// Through `points` starting from where the object is when the tween starts, at an even speed along the
// curve; Catmull-Rom curves are sampled `resolution` times per segment.
Tween& MovePath(SceneObject& object, std::vector<Vec3> points, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10, bool local = false);
// Shakes around the local position (or local rotation, in degrees) it starts from: `vibrato` direction
// changes per second, each turned up to `randomness` degrees (0..180) away from straight back. The shake
// ends where it started; with fadeOut the swings shrink toward the end. Linear ease unless set.
Tween& ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
Tween& ShakePosition(SceneObject& object, float duration, float strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
Tween& ShakeRotation(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
Tween& ShakeRotation(SceneObject& object, float duration, float strength, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

}  // namespace engine
