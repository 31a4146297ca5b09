#pragma once
// The built-in meshes and a helper that makes an object showing one. Sizes: cube 1 m on each side;
// sphere 1 m across; capsule and cylinder 2 m tall and 1 m across along y; quad 1 x 1 m in the xy
// plane facing -z; plane 10 x 10 m in the xz plane facing +y. All centred on their origin.
#include <memory>
#include <string>

#include "engine/render/mesh.h"

namespace engine {

class SceneObject;

enum class PrimitiveType { None = -1, Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// One shared, read-only mesh per type (null for None).
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);
// The type whose shared mesh this is, or None (any other mesh).
PrimitiveType PrimitiveTypeOf(const Mesh* mesh);
// A fresh, editable copy.
std::shared_ptr<Mesh> CreatePrimitiveMesh(PrimitiveType type);

// An object named `name` with a MeshFilter of the primitive and a MeshRenderer with the default lit
// material. Colliders belong to the physics module; callers add them.
SceneObject* CreatePrimitive(PrimitiveType type, std::string name = {}, SceneObject* parent = nullptr);

}  // namespace engine
