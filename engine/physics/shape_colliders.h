#pragma once
// The primitive colliders: box, sphere and capsule (along the object's y axis). Sizes are in the
// object's local space and follow its scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    void SetSize(Vec3 s);

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) override;
    float Volume(Vec3 scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    void SetRadius(float r);

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) override;
    float Volume(Vec3 scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  // end to end, caps included
    void SetRadius(float r);
    void SetHeight(float h);

protected:
    ShapeParams Params() const override;
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale, bool partOfBody) override;
    float Volume(Vec3 scale) const override;
};

}  // namespace engine
