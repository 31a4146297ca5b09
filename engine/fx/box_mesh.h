#pragma once
// A box mesh cut into slices along one axis, so deformers have vertices to move along its length.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

// A box of `size` centred on `center` whose four sides along local axis `axis` (0 x, 1 y, 2 z) are cut
// into `segments` strips (at least 1). Same winding, normals and uv layout as the cube primitive.
std::shared_ptr<Mesh> CreateSlicedBoxMesh(Vec3 size, Vec3 center, int axis, int segments);

}  // namespace engine
