#pragma once
// Meshes of the weapon parts at their true size: boxes and cylinders with chamfered edges (the edges
// catch the light and give the outline shell something to push out from the side), and ellipsoids.
// Texture coordinates run one tile per half metre on every face, so a skin's pattern has the same scale
// on every part of every gun.
#include <memory>

#include "engine/render/mesh.h"

namespace weaponart {

// Chamfer width for a part of this size: a fraction of its smallest side.
float ChamferFor(engine::Vec3 size);

std::shared_ptr<engine::Mesh> ChamferedBox(engine::Vec3 size, float chamfer);
// Along z: size.x and size.y the two diameters, size.z the length.
std::shared_ptr<engine::Mesh> ChamferedCylinder(engine::Vec3 size, float chamfer, int segments);
std::shared_ptr<engine::Mesh> Ellipsoid(engine::Vec3 size, int segments, int stacks);

}  // namespace weaponart
