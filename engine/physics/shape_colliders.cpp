/*
 * Turns the sizes of box, sphere and capsule colliders into Bullet shapes and volumes. Setters
 * store the new value before calling ShapeChanged, and Params packs the unscaled sizes. BuildShape
 * and Volume reduce the object's scale in the same way, so the volume matches the shape that is
 * built. Negative sizes and scales count by their absolute value, and BuildShape returns null when
 * a dimension it needs is under kMinSize.
 */
#include "engine/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_util.h"

namespace engine {
namespace {
constexpr float kMinSize = 1e-4f;
constexpr float kPi = 3.14159265358979f;
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

// ---------------------------------------------------------------- box

void BoxCollider::SetSize(Vec3 s) {
    size = s;
    ShapeChanged();
}

Collider::ShapeParams BoxCollider::Params() const {
    return {{size.x, size.y, size.z, 0}, 0};
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vec3 scale, bool) {
    Vec3 half = Abs(size * scale) * 0.5f;
    if (half.x < kMinSize || half.y < kMinSize || half.z < kMinSize) return nullptr;
    // Bullet takes half extents with the margin inside them. A smallest half extent of 0.02 gives
    // a margin of 0.01; from 0.08 up it stays at 0.04.
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Keep the margin inside thin boxes.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

float BoxCollider::Volume(Vec3 scale) const {
    Vec3 s = Abs(size * scale);
    return s.x * s.y * s.z;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

Collider::ShapeParams SphereCollider::Params() const {
    return {{radius, 0, 0, 0}, 0};
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale, bool) {
    Vec3 s = Abs(scale);
    // A sphere has one radius, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
    if (r < kMinSize) return nullptr;
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider::Volume(Vec3 scale) const {
    Vec3 s = Abs(scale);
    float r = std::fabs(radius) * std::max({s.x, s.y, s.z});
    return 4.0f / 3.0f * kPi * r * r * r;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

Collider::ShapeParams CapsuleCollider::Params() const {
    return {{radius, height, 0, 0}, 0};
}

namespace {
// btCapsuleShape wants the height without the caps. Radius 0.5 and height 2 leave a cylinder of 1;
// at scale (3, 1, 1) r is 1.5 and the cylinder stops at 0, leaving a sphere 3 high.
void CapsuleDims(float radius, float height, Vec3 scale, float& r, float& cylinder) {
    Vec3 s = Abs(scale);
    r = std::fabs(radius) * std::max(s.x, s.z);
    float h = std::fabs(height) * s.y;
    cylinder = std::max(0.0f, h - 2 * r);
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale, bool) {
    float r, cylinder;
    CapsuleDims(radius, height, scale, r, cylinder);
    if (r < kMinSize) return nullptr;
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

float CapsuleCollider::Volume(Vec3 scale) const {
    float r, cylinder;
    CapsuleDims(radius, height, scale, r, cylinder);
    return kPi * r * r * (cylinder + 4.0f / 3.0f * r);
}

}  // namespace engine
