// Bodies and colliders as template components.
#include "engine/assets/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"

// Single axes are separate bits, so the combined names are sums: Position is 1 + 2 + 4 = 7,
// Rotation is 8 + 16 + 32 = 56, and All is 7 + 56 = 63. A changed axis value must be carried into
// the sums by hand.
RECOIL_ENUM(engine::Freeze, {{"None", 0},
                             {"PositionX", 1},
                             {"PositionY", 2},
                             {"PositionZ", 4},
                             {"RotationX", 8},
                             {"RotationY", 16},
                             {"RotationZ", 32},
                             {"Position", 7},
                             {"Rotation", 56},
                             {"All", 63}});

RECOIL_COMPONENT(engine::Body, "Body", t) {
    t.Field("mass", &engine::Body::mass);
    t.Field("drag", &engine::Body::drag);
    t.Field("angularDrag", &engine::Body::angularDrag);
    t.Field("useGravity", &engine::Body::useGravity);
    t.Field("isKinematic", &engine::Body::isKinematic);
    // Holds a Freeze value, whose names are the ones registered above.
    t.Field("constraints", &engine::Body::constraints);
    t.Field("interpolate", &engine::Body::interpolate);
    t.Field("continuousCollision", &engine::Body::continuousCollision);
    t.Field("maxAngularVelocity", &engine::Body::maxAngularVelocity);
}

RECOIL_COMPONENT(engine::Collider, "Collider", t) {
    t.Field("center", &engine::Collider::center);
    t.Field("isTrigger", &engine::Collider::isTrigger);
}

RECOIL_COMPONENT(engine::BoxCollider, "BoxCollider", t) {
    // Center and isTrigger belong to Collider, so they are registered there once and not repeated
    // in the derived colliders.
    t.Base<engine::Collider>();
    t.Field("size", &engine::BoxCollider::size);
}

RECOIL_COMPONENT(engine::SphereCollider, "SphereCollider", t) {
    t.Base<engine::Collider>();
    t.Field("radius", &engine::SphereCollider::radius);
}

RECOIL_COMPONENT(engine::CapsuleCollider, "CapsuleCollider", t) {
    t.Base<engine::Collider>();
    t.Field("radius", &engine::CapsuleCollider::radius);
    t.Field("height", &engine::CapsuleCollider::height);
}

RECOIL_COMPONENT(engine::MeshCollider, "MeshCollider", t) {
    t.Base<engine::Collider>();
    t.Field("convex", &engine::MeshCollider::convex);
    // The registered name differs from the member: templates say "mesh" while the code says
    // sharedMesh. Renaming the member leaves templates alone; renaming the string does not.
    t.Field("mesh", &engine::MeshCollider::sharedMesh);
    t.Field("vertices", &engine::MeshCollider::vertices);
    t.Field("triangles", &engine::MeshCollider::triangles);
}
