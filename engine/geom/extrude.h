#pragma once
// Extrusion of flat shapes into slabs: a level outline is the area left of a block once its corridors
// are cut out (polygon.h), made solid between two depths.
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/polygon.h"
#include "engine/render/mesh.h"

namespace engine::geom {

// A closed mesh of `shapes` between z = zMin and z = zMax: a cap facing +z at zMax, one facing -z at
// zMin, and walls around every outer boundary and hole facing away from the solid. Faces are flat
// (each has its own corners and normal); one sub-mesh. UVs: the caps use (x, y), the walls the
// distance along their boundary and z, so a texture tiles at one repeat per metre everywhere. Null,
// with the reason in `error`, when a shape cannot be triangulated.
std::shared_ptr<Mesh> ExtrudeSlab(const std::vector<Shape>& shapes, float zMin, float zMax,
                                  std::string* error = nullptr);

}  // namespace engine::geom
